#pragma once
// Reading and writing the value layouts on host widgets, shared by the target classes.
#include "platform/LayoutRect.h"
#include "platform/Math.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween::TargetOps {

void ReadMove(const Host::LayoutRect& rect, ITweenTargetData& data);
inline void WriteMove(Host::LayoutRect& rect, const ITweenTargetData& data) {
    if (data.TargetData.size() < 2) return;
    rect.anchoredPosition = {data.TargetData[0], data.TargetData[1]};
}
// WriteMove as plain stores, for a tween to make itself.
inline TargetSlots MoveSlots(Host::LayoutRect& rect, const ITweenTargetData&) {
    static_assert(sizeof(rect.anchoredPosition) == 2 * sizeof(float), "x and y side by side");
    TargetSlots slots;
    slots.to = &rect.anchoredPosition.x;
    slots.count = 2;
    return slots;
}
// The angle about the viewer axis in [0, 360), rounded to whole degrees (halves to even);
// 359.6 reads as 360.
void ReadRotation(const Host::LayoutRect& rect, ITweenTargetData& data);
void WriteRotation(Host::LayoutRect& rect, const ITweenTargetData& data);
void ReadScale(const Host::LayoutRect& rect, ITweenTargetData& data);
void WriteScale(Host::LayoutRect& rect, const ITweenTargetData& data);
void ReadColor(const Host::Color& color, ITweenTargetData& data);
// Component i takes value i; an array longer than four leaves the colour alone and is
// reported once per target (`reported`).
void WriteColor(Host::Color& color, const ITweenTargetData& data, bool& reported);
void ReadAlpha(const Host::Color& color, ITweenTargetData& data);
void WriteAlpha(Host::Color& color, const ITweenTargetData& data);

// Rotation normalised into [0, 360) and rounded to whole degrees, halves to even.
float RoundedRotation(float degrees);

}  // namespace Velmora::Tween::TargetOps
