/*
 * Rewinds a count-up timer and reports its progress as a fraction.
 */
#include "core/Timer.h"

#include <algorithm>

namespace Velmora::Chrono {

void Timer::AddTime(float time) {
    // With Cur 3 and Max 5, giving back 4 yields 0, not -1. The inner max keeps the clamp's bounds
    // in order if Max is negative.
    m_data.Cur = std::clamp(m_data.Cur - time, 0.0f, std::max(m_data.Max, 0.0f));
}

float Timer::GetPercentage() const {
    if (m_data.Max == 0.0f) return m_data.Cur > 0.0f ? 1.0f : 0.0f;
    return m_data.Cur / m_data.Max;
}

}  // namespace Velmora::Chrono
