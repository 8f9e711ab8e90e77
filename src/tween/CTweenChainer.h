#pragma once
// Plays tweens together or one after another with one per-frame call, and keeps a registry
// of known tweens so they can be started later by id. It neither creates nor destroys tweens.
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "tween/ITweenerStep.h"
#include "tween/TweenRef.h"

namespace Velmora::Tween {

class CTweenChainer {
public:
    explicit CTweenChainer(TweenerType type);

    // Sets the tween up with the listener (which may be null) and registers it; does not play.
    CTweenChainer& AddTween(ITween* node, ITweenListener* listener);
    CTweenChainer& AddTween(const std::vector<ITween*>& nodes, ITweenListener* listener);
    // Every tween component of the object; with includeChildren also those of every
    // descendant, inactive ones included, in hierarchy order.
    CTweenChainer& AddTween(Host::SceneObject* object, ITweenListener* listener, bool includeChildren);
    CTweenChainer& AddTween(const std::vector<Host::SceneObject*>& objects, ITweenListener* listener);

    // Plays the tween and runs it here, without registering or setting it up.
    void AddAndPlay(ITween* tween);
    void AddAndPlay(const std::vector<ITween*>& tweens);

    // Plays every registered tween with this id, in registration order.
    void PlayTween(const std::string& tweenId, bool stopAllFirst);
    void PlayAll();

    // True while something runs.
    bool Update(float dt) { return m_container->UpdateContainer(dt); }
    void FastForward() { m_container->FastForward(); }
    void Stop() { m_container->Stop(); }
    void Clear() { m_container->Clear(); }
    bool IsPlaying() const { return m_container->Count() > 0; }

    std::size_t RegisteredCount() const { return m_tweens.size(); }

private:
    void PlayAndAdd(ITween* tween);

    std::unique_ptr<ITweenerStep> m_container;
    std::vector<TweenRef> m_tweens;
};

}  // namespace Velmora::Tween
