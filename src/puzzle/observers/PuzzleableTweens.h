#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Puzzle {

// Tween feedback for a puzzle, by tween id: an idle look while unsolved, a shake when tried
// unsolved, the opening when solved (the solving pause lasts as long as it runs) and the
// opened look, jumped to its end, for a puzzle solved in an earlier run.
class PuzzleableTweens : public Host::Component, public IPuzzleableStateObserver {
public:
    PuzzleableTweens();
    ~PuzzleableTweens() override;

    void SetupStateObserver(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) override;
    void OnPuzzleableUnsolved() override;
    void OnPuzzleableStartSolved() override;
    bool OnPuzzleableSolving() override;
    void OnPuzzleableDoneSolving() override {}
    void OnPuzzleableIncomplete() override;
    void OnPuzzleableComplete() override;
    void UpdatePuzzleableStateObserver(float dt) override;

    void Fields(Host::FieldVisitor& v) override;

    bool IsPlaying() const { return m_tweener && m_tweener->IsPlaying(); }

    // Only the tweens on these objects themselves are used, not those of their children.
    std::vector<Host::SceneObject*> m_tweenObjs;
    std::string m_unsolveTweenId = "onunsolve";
    std::string m_solveTweenId = "onsolve";
    std::string m_incompleteTweenId = "onincomplete";
    std::string m_completeTweenId = "oncomplete";

protected:
    void PlayTween(const std::string& tweenId);

    std::unique_ptr<Tween::CTweenChainer> m_tweener;
};

}  // namespace Velmora::Puzzle
