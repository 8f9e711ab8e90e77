#pragma once
// A tween as the chainer holds it: a plain pointer, plus the liveness token when the tween
// is a scene component, so that a tween whose object was destroyed is skipped rather than
// touched after it is freed.
#include <memory>

#include "platform/SceneObject.h"
#include "tween/ITween.h"

namespace Velmora::Tween {

struct TweenRef {
    ITween* tween = nullptr;
    std::weak_ptr<Host::Component*> life;
    bool isComponent = false;

    static TweenRef Of(ITween* tween) {
        TweenRef ref;
        ref.tween = tween;
        if (auto* component = dynamic_cast<Host::Component*>(tween)) {
            ref.life = component->Handle();
            ref.isComponent = true;
        }
        return ref;
    }
    bool Alive() const { return tween && (!isComponent || !life.expired()); }
};

}  // namespace Velmora::Tween
