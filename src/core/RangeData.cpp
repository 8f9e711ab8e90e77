/*
 * Bounds are clamped lazily: IsFixed calls Clamp, and GetRand goes through IsFixed, so a random
 * draw is made only from a clamped range whose bounds differ.
 */
#include "core/RangeData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Random.h"

namespace Velmora {

void RangeData::Clamp() {
    if (m_hasClamped) return;
    m_min = std::clamp(m_min, 0.0f, 1000.0f);
    // Uses the already clamped m_min as its floor, so a range of 5 to 2 becomes 5 to 5.
    m_max = std::clamp(m_max, m_min, 1000.0f);
    m_hasClamped = true;
}

bool RangeData::IsFixed(float& value) {
    Clamp();
    // With both bounds 0 the relative term is 0; the tiny floor keeps eps above the difference, so
    // 0 to 0 counts as fixed.
    const float eps = std::max(1e-6f * std::max(std::fabs(m_min), std::fabs(m_max)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    value = m_max;
    return std::fabs(m_max - m_min) < eps;
}

float RangeData::GetRand() {
    float fixed = 0.0f;
    if (IsFixed(fixed)) return fixed;
    const double r = Host::Random::Shared().NextDouble();
    return m_min + (m_max - m_min) * static_cast<float>(r);
}

}  // namespace Velmora
