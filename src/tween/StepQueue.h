#pragma once
#include <deque>

#include "tween/TweenStep.h"

namespace Velmora::Tween {

// Only the head gets frame time; the next one's first update comes the frame after the head
// ended, and the container reports done one update after the last tween ended.
class StepQueue : public TweenStep<std::deque<TweenRef>> {
public:
    bool UpdateContainer(float dt) override;
};

}  // namespace Velmora::Tween
