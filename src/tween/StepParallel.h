#pragma once
#include <vector>

#include "tween/TweenStep.h"

namespace Velmora::Tween {

// Every tween gets every frame; the container is done when the last one ends.
class StepParallel : public TweenStep<std::vector<TweenRef>> {
public:
    bool UpdateContainer(float dt) override;
};

}  // namespace Velmora::Tween
