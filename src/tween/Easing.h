#pragma once
// Easing curves as scene data stores them: by number. The numbering is part of the data
// format (Quint sits after Circ, Bounce before Back), so members are never reordered.
#include <cstdint>

namespace Velmora::Tween {

enum class Easing : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InExpo = 10,
    OutExpo = 11,
    InOutExpo = 12,
    InCirc = 13,
    OutCirc = 14,
    InOutCirc = 15,
    InQuint = 16,
    OutQuint = 17,
    InOutQuint = 18,
    InBounce = 19,
    OutBounce = 20,
    InOutBounce = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
};

class CEasings {
public:
    // The eased value of progress t. Does not clamp t; unknown members return t unchanged.
    static float GetEasing(float t, Easing easeType);

    // The same curve as a plain function, for callers that evaluate one member many times
    // (a playing tween looks its curve up once per segment, not once per frame).
    using Curve = float (*)(float);
    static Curve GetCurve(Easing easeType) {
        const auto index = static_cast<std::uint32_t>(easeType);
        return kCurves[index < kCount ? index : 0];  // the first is the identity
    }

    // The curve at a place known to be in the enumeration, 0 to InOutBack.
    static Curve CurveAt(std::uint32_t index) { return kCurves[index]; }

private:
    static constexpr std::uint32_t kCount = static_cast<std::uint32_t>(Easing::InOutBack) + 1;
    static const Curve kCurves[kCount];
};

// The engine's approximate float comparison, shared by the curves' end tests.
bool Approximately(float a, float b);

}  // namespace Velmora::Tween
