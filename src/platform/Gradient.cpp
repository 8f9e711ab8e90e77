/*
 * Mixes a two-colour ramp into an image's colour and names the settings for a field visitor.
 */
#include "platform/Gradient.h"

#include <algorithm>

namespace Host {

Color Gradient::Apply(const Color& base, float t) const {
    // Color::Lerp would extrapolate; clamping makes t = 1.5 yield m_colorB.
    const Color g = Color::Lerp(m_colorA, m_colorB, std::clamp(t, 0.0f, 1.0f));
    switch (m_blend) {
        case GradientBlend::Override:
            return {g.r, g.g, g.b, g.a * base.a};
        case GradientBlend::Add:
            // Only the colour channels add, capped at 1 (0.7 + 0.6 gives 1); alpha still
            // multiplies.
            return {std::min(1.0f, base.r + g.r), std::min(1.0f, base.g + g.g), std::min(1.0f, base.b + g.b),
                    base.a * g.a};
        case GradientBlend::Multiply:
        default:
            return {base.r * g.r, base.g * g.g, base.b * g.b, base.a * g.a};
    }
}

void Gradient::Fields(FieldVisitor& v) {
    v("m_colorA", m_colorA);
    v("m_colorB", m_colorB);
    v("m_vertical", m_vertical);
    v("m_blend", m_blend);
    v("m_enabled", m_enabled);
}

}  // namespace Host
