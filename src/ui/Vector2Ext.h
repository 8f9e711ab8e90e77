/*
 * Converts a vector to an array, x first, and clamps one axis by axis, so x and y never influence
 * each other.
 */
#pragma once
#include <array>

#include "platform/Math.h"
#include "ui/MathExtensions.h"

namespace Velmora::Vector2Ext {

inline std::array<float, 2> ToFloats(Host::Vector2 v) {
    return {v.x, v.y};
}
// Component-wise MathExtensions::Clamp.
inline Host::Vector2 ClampVec2(Host::Vector2 v, Host::Vector2 min, Host::Vector2 max) {
    return {MathExtensions::Clamp(v.x, min.x, max.x), MathExtensions::Clamp(v.y, min.y, max.y)};
}

}  // namespace Velmora::Vector2Ext
