#include "tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tween/EasingCurves.h"

namespace Velmora::Tween {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kElasticPeriod = 0.4f;
constexpr float kElasticShift = 0.1f;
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
    if (k2 < 1.0f) return 0.5f * k2 * k2;
    return -0.5f * ((k2 - 1.0f) * (k2 - 3.0f) - 1.0f);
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
    if (k2 < 1.0f) return 0.5f * k2 * k2 * k2;
    const float j = k2 - 2.0f;
    return 0.5f * (j * j * j + 2.0f);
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
    if (k2 < 1.0f) return 0.5f * k2 * k2 * k2 * k2;
    const float j = k2 - 2.0f;
    return -0.5f * (j * j * j * j - 2.0f);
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
    if (k2 < 1.0f) return 0.5f * k2 * k2 * k2 * k2 * k2;
    const float j = k2 - 2.0f;
    return 0.5f * (j * j * j * j * j + 2.0f);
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
    if (k2 < 1.0f) return -0.5f * (std::sqrt(1.0f - k2 * k2) - 1.0f);
    const float j = k2 - 2.0f;
    return 0.5f * (std::sqrt(1.0f - j * j) + 1.0f);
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
    if (k2 < 1.0f) return 0.5f * (k2 * k2 * ((s2 + 1.0f) * k2 - s2));
    const float j = k2 - 2.0f;
    return 0.5f * (j * j * ((s2 + 1.0f) * j + s2) + 2.0f);
}

float Bounce::In(float k) {
    return 1.0f - Out(1.0f - k);
}
float Bounce::Out(float k) {
    if (k < 0.36363637f) return 7.5625f * k * k;
    if (k < 0.72727275f) {
        const float j = k - 0.54545456f;
        return 7.5625f * j * j + 0.75f;
    }
    if (k < 0.90909094f) {
        const float j = k - 0.8181818f;
        return 7.5625f * j * j + 0.9375f;
    }
    const float j = k - 0.95454544f;
    return 7.5625f * j * j + 0.984375f;
}
float Bounce::InOut(float k) {
    if (k < 0.5f) return In(k * 2.0f) * 0.5f;
    return Out(k * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// The polynomial and circular members are spelled out here rather than calling the classes:
// this runs once per playing tween and frame, and the switch keeps it one flat branch.
float CEasings::GetEasing(float t, Easing easeType) {
    switch (easeType) {
        case Easing::InQuad:
            return t * t;
        case Easing::OutQuad:
            return t * (2.0f - t);
        case Easing::InOutQuad: {
            const float k2 = t * 2.0f;
            if (k2 < 1.0f) return 0.5f * k2 * k2;
            return -0.5f * ((k2 - 1.0f) * (k2 - 3.0f) - 1.0f);
        }
        case Easing::InCubic:
            return t * t * t;
        case Easing::OutCubic: {
            const float j = t - 1.0f;
            return j * j * j + 1.0f;
        }
        case Easing::InOutCubic: {
            const float k2 = t * 2.0f;
            if (k2 < 1.0f) return 0.5f * k2 * k2 * k2;
            const float j = k2 - 2.0f;
            return 0.5f * (j * j * j + 2.0f);
        }
        case Easing::InQuart:
            return t * t * t * t;
        case Easing::OutQuart: {
            const float j = t - 1.0f;
            return 1.0f - j * j * j * j;
        }
        case Easing::InOutQuart: {
            const float k2 = t * 2.0f;
            if (k2 < 1.0f) return 0.5f * k2 * k2 * k2 * k2;
            const float j = k2 - 2.0f;
            return -0.5f * (j * j * j * j - 2.0f);
        }
        case Easing::InExpo:
            return Exponential::In(t);
        case Easing::OutExpo:
            return Exponential::Out(t);
        case Easing::InOutExpo:
            return Exponential::InOut(t);
        case Easing::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Easing::OutCirc: {
            const float j = t - 1.0f;
            return std::sqrt(1.0f - j * j);
        }
        case Easing::InOutCirc: {
            const float k2 = t * 2.0f;
            if (k2 < 1.0f) return -0.5f * (std::sqrt(1.0f - k2 * k2) - 1.0f);
            const float j = k2 - 2.0f;
            return 0.5f * (std::sqrt(1.0f - j * j) + 1.0f);
        }
        case Easing::InQuint:
            return t * t * t * t * t;
        case Easing::OutQuint: {
            const float j = t - 1.0f;
            return j * j * j * j * j + 1.0f;
        }
        case Easing::InOutQuint: {
            const float k2 = t * 2.0f;
            if (k2 < 1.0f) return 0.5f * k2 * k2 * k2 * k2 * k2;
            const float j = k2 - 2.0f;
            return 0.5f * (j * j * j * j * j + 2.0f);
        }
        case Easing::InBounce:
            return 1.0f - Bounce::Out(1.0f - t);
        case Easing::OutBounce:
            return Bounce::Out(t);
        case Easing::InOutBounce:
            return Bounce::InOut(t);
        case Easing::InBack:
            return Back::In(t);
        case Easing::OutBack:
            return Back::Out(t);
        case Easing::InOutBack:
            return Back::InOut(t);
        case Easing::Linear:
        default:
            return t;
    }
}

}  // namespace Velmora::Tween
