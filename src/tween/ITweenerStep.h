#pragma once
#include <cstdint>

#include "tween/ITween.h"

namespace Velmora::Tween {

enum class TweenerType : std::int32_t { Simultaneous = 0, StepByStep = 1 };

// The running tweens of a chainer. It neither owns nor plays them: tweens arrive started.
class ITweenerStep {
public:
    virtual ~ITweenerStep() = default;
    virtual int Count() const = 0;
    // A tween already in the container is not added again.
    virtual void Add(ITween* node) = 0;
    virtual bool UpdateContainer(float dt) = 0;
    virtual void FastForward() = 0;
    virtual void Stop() = 0;
    // Forgets the tweens without touching them.
    virtual void Clear() = 0;
};

}  // namespace Velmora::Tween
