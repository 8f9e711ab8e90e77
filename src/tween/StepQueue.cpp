/*
 * Runs tweens one after another in the order they were added: the front one gets the update and is
 * popped when that returns false.
 */
#include "tween/StepQueue.h"

namespace Velmora::Tween {

void StepQueue::Add(ITween* node) {
    if (!node) return;
    for (const auto& ref : m_nodes)
        if (ref.tween == node) return;
    m_nodes.push_back(TweenRef::Of(node));
}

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

void StepQueue::FastForward() {
    while (!m_nodes.empty()) {
        const TweenRef ref = m_nodes.front();
        m_nodes.pop_front();
        if (ref.Alive()) ref.tween->FastForward();
    }
}

void StepQueue::Stop() {
    while (!m_nodes.empty()) {
        // Copied before the pop, which destroys the queue's own entry.
        const TweenRef ref = m_nodes.front();
        m_nodes.pop_front();
        if (ref.Alive()) ref.tween->Stop();
    }
}

}  // namespace Velmora::Tween
