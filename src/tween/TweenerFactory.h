#pragma once
#include <array>
#include <memory>

#include "tween/ITweenerStep.h"

namespace Velmora::Tween {

class TweenerFactory {
public:
    using CreateTweenContainer = std::unique_ptr<ITweenerStep> (*)();

    TweenerFactory();
    // A new container each call. An unknown type is reported and gets a parallel container,
    // so the chainer that asked still works.
    std::unique_ptr<ITweenerStep> Create(TweenerType type) const;
    static std::unique_ptr<ITweenerStep> CreateTweenParallel();
    static std::unique_ptr<ITweenerStep> CreateTweenQueue();

private:
    std::array<CreateTweenContainer, 2> m_containers{};
};

}  // namespace Velmora::Tween
