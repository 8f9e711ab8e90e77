/*
 * Converts between records and the fields of a rectangle or colour. The read functions replace the
 * record's values with the current ones, and the write functions check the value count before they
 * index, so a record that is too short does no harm to the object.
 */
#include "tween/TargetOps.h"

#include <cmath>

#include "platform/Log.h"

namespace Velmora::Tween::TargetOps {

void ReadMove(const Host::LayoutRect& rect, ITweenTargetData& data) {
    data.TargetData = {rect.anchoredPosition.x, rect.anchoredPosition.y};
}

float RoundedRotation(float degrees) {
    // fmod keeps the sign of its input, so a negative angle needs a full turn added: -90 stays -90
    // here and becomes 270 below.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a = 0.0f;  // -tiny + 360 rounds up to 360 in float
    // So 12.5 gives 12 and 13.5 gives 14.
    return std::nearbyint(a);   // the default rounding mode: halves to even
}

void ReadRotation(const Host::LayoutRect& rect, ITweenTargetData& data) {
    data.TargetData = {RoundedRotation(rect.localEulerAngles.z)};
}

void WriteRotation(Host::LayoutRect& rect, const ITweenTargetData& data) {
    if (data.TargetData.empty()) return;
    // Replaces all three angles, so an x or y rotation set elsewhere is reset to 0.
    rect.localEulerAngles = {0.0f, 0.0f, data.TargetData[0]};
}

void ReadScale(const Host::LayoutRect& rect, ITweenTargetData& data) {
    data.TargetData = {rect.localScale.x, rect.localScale.y};
}

void WriteScale(Host::LayoutRect& rect, const ITweenTargetData& data) {
    // One value is not enough: the scale is then left alone and not applied to x only.
    if (data.TargetData.size() < 2) return;
    rect.localScale = {data.TargetData[0], data.TargetData[1], 0.0f};
}

void ReadColor(const Host::Color& color, ITweenTargetData& data) {
    data.TargetData = {color.r, color.g, color.b, color.a};
}

void WriteColor(Host::Color& color, const ITweenTargetData& data, bool& reported) {
    const std::size_t n = data.TargetData.size();
    // A colour has four channels, so a longer record would index past them. The caller keeps the
    // flag between calls.
    if (n > 4) {
        if (!reported) {
            Host::Log::Error("colour tween with " + std::to_string(n) +
                             " values; the colour is left unchanged");
            reported = true;
        }
        return;
    }
    // Three values change the first three channels and keep the fourth; an empty record changes
    // nothing.
    for (std::size_t i = 0; i < n; ++i) color[static_cast<int>(i)] = data.TargetData[i];
}

void ReadAlpha(const Host::Color& color, ITweenTargetData& data) {
    data.TargetData = {color.a};
}

void WriteAlpha(Host::Color& color, const ITweenTargetData& data) {
    if (data.TargetData.empty()) return;
    color.a = data.TargetData[0];
}

}  // namespace Velmora::Tween::TargetOps
