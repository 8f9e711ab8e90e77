#include "puzzle/observers/PuzzleableTweens.h"

namespace Velmora::Puzzle {

PuzzleableTweens::PuzzleableTweens() = default;
PuzzleableTweens::~PuzzleableTweens() = default;

void PuzzleableTweens::SetupStateObserver(ISceneStarter&, IPuzzleEntity&) {
    m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
    m_tweener->AddTween(m_tweenObjs, nullptr);
}

void PuzzleableTweens::PlayTween(const std::string& tweenId) {
    if (m_tweener) m_tweener->PlayTween(tweenId, false);
}

void PuzzleableTweens::OnPuzzleableIncomplete() {
    PlayTween(m_incompleteTweenId);
}

void PuzzleableTweens::OnPuzzleableComplete() {
    PlayTween(m_completeTweenId);
    if (m_tweener) m_tweener->FastForward();
}

void PuzzleableTweens::OnPuzzleableUnsolved() {
    // A shake already under way runs to its end rather than starting over on every tap.
    if (!IsPlaying()) PlayTween(m_unsolveTweenId);
}

void PuzzleableTweens::OnPuzzleableStartSolved() {
    // Stopped even when there is no solve tween: a looping idle tween would otherwise hold
    // the solving pause for ever.
    if (m_tweener) m_tweener->Stop();
    PlayTween(m_solveTweenId);
}

bool PuzzleableTweens::OnPuzzleableSolving() {
    return !IsPlaying();
}

void PuzzleableTweens::UpdatePuzzleableStateObserver(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void PuzzleableTweens::Fields(Host::FieldVisitor& v) {
    v("m_tweenObjs", m_tweenObjs);
    v("m_unsolveTweenId", m_unsolveTweenId);
    v("m_solveTweenId", m_solveTweenId);
    v("m_incompleteTweenId", m_incompleteTweenId);
    v("m_completeTweenId", m_completeTweenId);
}

}  // namespace Velmora::Puzzle
