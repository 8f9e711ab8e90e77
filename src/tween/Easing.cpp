#include "tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "tween/EasingCurves.h"

namespace Velmora::Tween {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kElasticPeriod = 0.4f;
constexpr float kElasticShift = 0.1f;

// `x < limit ? a : b` without a branch. A playing tween evaluates its curve once a frame
// with a progress that has no pattern from one tween to the next, so a branch on the half of
// an InOut curve, or on the arc of a bounce, is mispredicted about every other time. Both
// sides are computed as written and one is kept bit for bit, so the result is exactly the
// branching form's (a NaN x keeps b, as `<` is false for it).
inline float SelectBelow(float x, float limit, float a, float b) {
#if defined(__SSE2__) && defined(__GNUC__)
    // Four instructions on the low lanes. Compilers make a branch of the plain form, or
    // spend moves clearing lanes nobody reads when it is written with intrinsics.
    float mask = x;
    asm("cmpltss %1, %0" : "+x"(mask) : "x"(limit));  // all ones where x < limit
    asm("andps %1, %0" : "+x"(a) : "x"(mask));
    asm("andnps %1, %0" : "+x"(mask) : "x"(b));
    asm("orps %1, %0" : "+x"(a) : "x"(mask));
    return a;
#else
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(x < limit);
    std::uint32_t ua, ub;
    std::memcpy(&ua, &a, sizeof a);
    std::memcpy(&ub, &b, sizeof b);
    const std::uint32_t bits = (ua & mask) | (ub & ~mask);
    float out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
#endif
}
}  // namespace

bool Approximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

float Quadratic::In(float k) {
    return k * k;
}
float Quadratic::Out(float k) {
    return k * (2.0f - k);
}
float Quadratic::InOut(float k) {
    const float k2 = k * 2.0f;
    return SelectBelow(k2, 1.0f, 0.5f * k2 * k2, -0.5f * ((k2 - 1.0f) * (k2 - 3.0f) - 1.0f));
}

float Cubic::In(float k) {
    return k * k * k;
}
float Cubic::Out(float k) {
    const float j = k - 1.0f;
    return j * j * j + 1.0f;
}
float Cubic::InOut(float k) {
    const float k2 = k * 2.0f;
    const float j = k2 - 2.0f;
    return SelectBelow(k2, 1.0f, 0.5f * k2 * k2 * k2, 0.5f * (j * j * j + 2.0f));
}

float Quartic::In(float k) {
    return k * k * k * k;
}
float Quartic::Out(float k) {
    const float j = k - 1.0f;
    return 1.0f - j * j * j * j;
}
float Quartic::InOut(float k) {
    const float k2 = k * 2.0f;
    const float j = k2 - 2.0f;
    return SelectBelow(k2, 1.0f, 0.5f * k2 * k2 * k2 * k2, -0.5f * (j * j * j * j - 2.0f));
}

float Quintic::In(float k) {
    return k * k * k * k * k;
}
float Quintic::Out(float k) {
    const float j = k - 1.0f;
    return j * j * j * j * j + 1.0f;
}
float Quintic::InOut(float k) {
    const float k2 = k * 2.0f;
    const float j = k2 - 2.0f;
    return SelectBelow(k2, 1.0f, 0.5f * k2 * k2 * k2 * k2 * k2, 0.5f * (j * j * j * j * j + 2.0f));
}

float Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * kPi / 2.0f);
}
float Sinusoidal::Out(float k) {
    return std::sin(k * kPi / 2.0f);
}
float Sinusoidal::InOut(float k) {
    return 0.5f * (1.0f - std::cos(kPi * k));
}

float Exponential::In(float k) {
    if (Approximately(k, 0.0f)) return 0.0f;
    return std::exp2(10.0f * (k - 1.0f));
}
float Exponential::Out(float k) {
    if (Approximately(k, 1.0f)) return 1.0f;
    return 1.0f - std::exp2(-10.0f * k);
}
float Exponential::InOut(float k) {
    if (Approximately(k, 0.0f)) return 0.0f;
    if (Approximately(k, 1.0f)) return 1.0f;
    const float k2 = k * 2.0f;
    if (k2 < 1.0f) return 0.5f * std::exp2(10.0f * (k2 - 1.0f));
    return 0.5f * (2.0f - std::exp2(-10.0f * (k2 - 1.0f)));
}

float Circular::In(float k) {
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Circular::Out(float k) {
    const float j = k - 1.0f;
    return std::sqrt(1.0f - j * j);
}
float Circular::InOut(float k) {
    const float k2 = k * 2.0f;
    const float j = k2 - 2.0f;
    // The side not taken may be the root of a negative number; it is dropped.
    return SelectBelow(k2, 1.0f, -0.5f * (std::sqrt(1.0f - k2 * k2) - 1.0f),
                       0.5f * (std::sqrt(1.0f - j * j) + 1.0f));
}

float Elastic::In(float k) {
    if (Approximately(k, 0.0f)) return 0.0f;
    if (Approximately(k, 1.0f)) return 1.0f;
    return -std::exp2(10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * kTwoPi / kElasticPeriod);
}
float Elastic::Out(float k) {
    if (Approximately(k, 0.0f)) return 0.0f;
    if (Approximately(k, 1.0f)) return 1.0f;
    return std::exp2(-10.0f * k) * std::sin((k - kElasticShift) * kTwoPi / kElasticPeriod) + 1.0f;
}
float Elastic::InOut(float k) {
    const float k2 = k * 2.0f;
    const float j = k2 - 1.0f;
    const float wave = std::sin((j - kElasticShift) * kTwoPi / kElasticPeriod);
    if (k2 < 1.0f) return -0.5f * std::exp2(10.0f * j) * wave;
    return 0.5f * std::exp2(-10.0f * j) * wave + 1.0f;
}

float Back::In(float k) {
    return k * k * ((s + 1.0f) * k - s);
}
float Back::Out(float k) {
    const float j = k - 1.0f;
    return j * j * ((s + 1.0f) * j + s) + 1.0f;
}
float Back::InOut(float k) {
    const float k2 = k * 2.0f;
    const float j = k2 - 2.0f;
    return SelectBelow(k2, 1.0f, 0.5f * (k2 * k2 * ((s2 + 1.0f) * k2 - s2)),
                       0.5f * (j * j * ((s2 + 1.0f) * j + s2) + 2.0f));
}

float Bounce::In(float k) {
    return 1.0f - Out(1.0f - k);
}
// Four arcs 7.5625 (k - centre)^2 + floor. The first arc's centre and floor are 0, and
// subtracting or adding 0 changes no value here (k * k is never -0), so every arc is the
// same expression with its own two constants, looked up by the number of breakpoints that k
// is not below (all three for a NaN, which lands on the last arc, as the strict tests do).
float Bounce::Out(float k) {
    static constexpr float kCentre[] = {0.0f, 0.54545456f, 0.8181818f, 0.95454544f};
    static constexpr float kFloor[] = {0.0f, 0.75f, 0.9375f, 0.984375f};
    const unsigned arc = static_cast<unsigned>(!(k < 0.36363637f)) +
                         static_cast<unsigned>(!(k < 0.72727275f)) +
                         static_cast<unsigned>(!(k < 0.90909094f));
    const float j = k - kCentre[arc];
    return 7.5625f * j * j + kFloor[arc];
}
float Bounce::InOut(float k) {
    return SelectBelow(k, 0.5f, In(k * 2.0f) * 0.5f, Out(k * 2.0f - 1.0f) * 0.5f + 0.5f);
}

namespace {
float Identity(float t) {
    return t;
}
}  // namespace

// In the enumeration's order; the numbering is the data format, so this table follows it.
const CEasings::Curve CEasings::kCurves[CEasings::kCount] = {
    Identity,        Quadratic::In,    Quadratic::Out,     Quadratic::InOut, Cubic::In,
    Cubic::Out,      Cubic::InOut,     Quartic::In,        Quartic::Out,     Quartic::InOut,
    Exponential::In, Exponential::Out, Exponential::InOut, Circular::In,     Circular::Out,
    Circular::InOut, Quintic::In,      Quintic::Out,       Quintic::InOut,   Bounce::In,
    Bounce::Out,     Bounce::InOut,    Back::In,           Back::Out,        Back::InOut,
};

float CEasings::GetEasing(float t, Easing easeType) {
    return GetCurve(easeType)(t);
}

}  // namespace Velmora::Tween
