#include "tween/StepParallel.h"

#include <algorithm>

namespace Velmora::Tween {

bool StepParallel::UpdateContainer(float dt) {
    std::size_t i = 0;
    // The index moves on only past a tween that keeps running. With A, B, C and A ending at index
    // 0, B slides into 0 and still gets this frame's time.
    while (i < m_nodes.size()) {
        if (!m_nodes[i].Alive()) {
            m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ITween* tween = m_nodes[i].tween;
        const bool running = tween->UpdateTween(dt);
        // A listener may have stopped, cleared or refilled this container meanwhile; find the
        // tween again rather than trusting the index.
        if (i >= m_nodes.size() || m_nodes[i].tween != tween) {
            auto it = std::find_if(m_nodes.begin(), m_nodes.end(),
                                   [&](const TweenRef& r) { return r.tween == tween; });
            if (it == m_nodes.end()) continue;
            i = static_cast<std::size_t>(it - m_nodes.begin());
        }
        if (running) {
            ++i;
        } else {
            m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return !m_nodes.empty();
}

}  // namespace Velmora::Tween
