#pragma once
#include <deque>

#include "tween/ITweenerStep.h"
#include "tween/TweenRef.h"

namespace Velmora::Tween {

// Only the head gets frame time; the next one's first update comes the frame after the head
// ended, and the container reports done one update after the last tween ended.
class StepQueue : public ITweenerStep {
public:
    int Count() const override { return static_cast<int>(m_nodes.size()); }
    void Add(ITween* node) override;
    bool UpdateContainer(float dt) override;
    void FastForward() override;
    void Stop() override;
    void Clear() override { m_nodes.clear(); }

private:
    std::deque<TweenRef> m_nodes;
};

}  // namespace Velmora::Tween
