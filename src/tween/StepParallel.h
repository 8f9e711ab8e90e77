#pragma once
#include <vector>

#include "tween/ITweenerStep.h"
#include "tween/TweenRef.h"

namespace Velmora::Tween {

// Every tween gets every frame; the container is done when the last one ends.
class StepParallel : public ITweenerStep {
public:
    int Count() const override { return static_cast<int>(m_nodes.size()); }
    void Add(ITween* node) override;
    bool UpdateContainer(float dt) override;
    void FastForward() override;
    void Stop() override;
    void Clear() override { m_nodes.clear(); }

private:
    std::vector<TweenRef> m_nodes;
};

}  // namespace Velmora::Tween
