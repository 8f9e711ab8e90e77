#include "tween/StepQueue.h"

namespace Velmora::Tween {

bool StepQueue::UpdateContainer(float dt) {
    if (m_nodes.empty()) return false;
    // A dead head uses up the whole update, so with two dead refs in front the third tween waits
    // until the third call.
    if (!m_nodes.front().Alive()) {
        m_nodes.pop_front();
        return true;
    }
    ITween* head = m_nodes.front().tween;
    if (!head->UpdateTween(dt)) {
        // A listener may have emptied or reordered the queue meanwhile.
        if (!m_nodes.empty() && m_nodes.front().tween == head) m_nodes.pop_front();
    }
    return true;
}

}  // namespace Velmora::Tween
