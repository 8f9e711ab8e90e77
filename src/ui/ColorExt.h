#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace Velmora::ColorExt {

// "RRGGBBAA", upper-case.
std::string ColorToHex(Host::Color32 color);
// "#RRGGBB", "0xRRGGBB" or with a fourth byte "RRGGBBAA" (exactly eight digits). A string
// that is too short or has a non-hex digit where a byte is read gives opaque white, the
// colour that leaves a tinted image as drawn, and an error line.
Host::Color HexToColor(std::string_view hex);
// The colour of `hex` with its alpha replaced, as "RRGGBBAA".
std::string ColorWithNewAlpha(std::string_view hex, float alpha);
std::array<float, 4> ToFloats(const Host::Color& color);

// Each component clamped to [0, 1], times 255, rounded to the nearest byte (halves to even).
Host::Color32 ToColor32(const Host::Color& color);
Host::Color FromColor32(Host::Color32 color);
// Component i of `color` = rgba[i] (r, g, b, a); missing ones stay. More than four values is
// a caller's mistake: reported, and the colour is left alone.
void SetComponents(Host::Color& color, std::span<const float> rgba);

}  // namespace Velmora::ColorExt
