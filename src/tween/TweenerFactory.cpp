/*
 * Builds tween step containers through a table of creator functions indexed by the numeric value
 * of TweenerType. The constructor fills the table and Create only looks up and calls, so a new
 * type needs both an enum value inside the table's size and an entry here.
 */
#include "tween/TweenerFactory.h"

#include <string>

#include "platform/Log.h"
#include "tween/StepParallel.h"
#include "tween/StepQueue.h"

namespace Velmora::Tween {

TweenerFactory::TweenerFactory() {
    m_containers[static_cast<std::size_t>(TweenerType::Simultaneous)] = &CreateTweenParallel;
    m_containers[static_cast<std::size_t>(TweenerType::StepByStep)] = &CreateTweenQueue;
}

std::unique_ptr<ITweenerStep> TweenerFactory::Create(TweenerType type) const {
    const auto index = static_cast<int>(type);
    // Must come before the lookup, because operator[] on std::array does not check its index.
    if (index < 0 || index >= static_cast<int>(m_containers.size())) {
        Host::Log::Error("unknown tweener type " + std::to_string(index) + "; playing simultaneously");
        return CreateTweenParallel();
    }
    return m_containers[static_cast<std::size_t>(index)]();
}

std::unique_ptr<ITweenerStep> TweenerFactory::CreateTweenParallel() {
    return std::make_unique<StepParallel>();
}
std::unique_ptr<ITweenerStep> TweenerFactory::CreateTweenQueue() {
    return std::make_unique<StepQueue>();
}

}  // namespace Velmora::Tween
