#pragma once
// A chainer placed on a scene object: it registers every tween on its object and below, plays
// the ids listed in m_playOnCreate when it starts, and drives them every frame by itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "tween/CTweenChainer.h"
#include "tween/ITween.h"

namespace Velmora::Tween {

class TweenChainer : public Host::Component, public ITweenListener {
public:
    void OnStart() override;
    void OnUpdate(float dt) override;

    void Play(const std::string& tweenId);
    void Stop();
    void FastForward();
    // Jumps whatever runs to its end, then plays the m_playOnCreate ids from there.
    void Replay();

    void WillPlayTween(const std::string&) override {}
    void DidPlayTween(const std::string&) override {}

    void Fields(Host::FieldVisitor& v) override;

    CTweenChainer* Tweener() const { return m_tweener.get(); }

    TweenerType m_tweenerType = TweenerType::Simultaneous;
    std::vector<std::string> m_playOnCreate;

private:
    std::unique_ptr<CTweenChainer> m_tweener;
};

}  // namespace Velmora::Tween
