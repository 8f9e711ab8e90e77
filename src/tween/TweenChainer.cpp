#include "tween/TweenChainer.h"

namespace Velmora::Tween {

void TweenChainer::OnStart() {
    m_tweener = std::make_unique<CTweenChainer>(m_tweenerType);
    m_tweener->AddTween(&Object(), this, true);
    Replay();
}

void TweenChainer::OnUpdate(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

// Calls that arrive before the component has started (bound calls in the same frame) have
// nothing to play yet and are dropped.
void TweenChainer::Play(const std::string& tweenId) {
    if (m_tweener) m_tweener->PlayTween(tweenId, false);
}

void TweenChainer::Stop() {
    if (m_tweener) m_tweener->Stop();
}

void TweenChainer::FastForward() {
    if (m_tweener) m_tweener->FastForward();
}

void TweenChainer::Replay() {
    if (!m_tweener) return;
    m_tweener->FastForward();
    for (const auto& id : m_playOnCreate) m_tweener->PlayTween(id, false);
}

void TweenChainer::Fields(Host::FieldVisitor& v) {
    v("m_tweenerType", m_tweenerType);
    v("m_playOnCreate", m_playOnCreate);
}

}  // namespace Velmora::Tween
