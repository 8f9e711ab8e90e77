#pragma once
#include <span>

#include "platform/Math.h"

namespace Velmora::FloatExt {

// (a[0], a[1]); missing values are 0 and reported.
Host::Vector2 ToVector2(std::span<const float> a);
// (a[0], a[1], a[2], a[3]); missing values stay as in opaque white and are reported.
Host::Color ToColor(std::span<const float> a);

}  // namespace Velmora::FloatExt
