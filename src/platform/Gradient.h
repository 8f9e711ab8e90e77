#pragma once
// A colour gradient over an image on the same object: from m_colorA (bottom, or left) to
// m_colorB (top, or right), blended with the image's colour by override, add or multiply.
#include "platform/SceneObject.h"

namespace Host {

enum class GradientBlend { Override = 0, Add = 1, Multiply = 2 };

class Gradient : public Component {
public:
    Color m_colorA{1, 1, 1, 1};
    Color m_colorB{1, 1, 1, 1};
    bool m_vertical = true;
    GradientBlend m_blend = GradientBlend::Multiply;
    bool m_enabled = true;

    // The image colour `base` at a fraction t (0..1) along the gradient.
    Color Apply(const Color& base, float t) const;
    void Fields(FieldVisitor& v) override;
};

}  // namespace Host
