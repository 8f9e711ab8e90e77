/*
 * Number helpers for snapping, angles, rounding and timer text, followed by random draws. Round
 * builds on RoundHalfEven, and the array form of the unique draw wraps the vector form. Each draw
 * function makes its own generator, so calls share no state and their sequences cannot be
 * repeated.
 */
#include "ui/MathExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/Log.h"

namespace Velmora::MathExtensions {

float GetNearestPointf(float candidate, std::span<const float> points) {
    if (points.empty()) return candidate;
    float best = points[0];
    float bestDist = std::fabs(candidate - best);
    for (size_t i = 1; i < points.size(); ++i) {
        const float d = std::fabs(candidate - points[i]);
        // Strictly less, so the earlier point wins a tie: candidate 5 between 4 and 6 gives 4 when
        // 4 comes first.
        if (d < bestDist) {
            bestDist = d;
            best = points[i];
        }
    }
    return best;
}

int GetNearestPointi(int candidate, std::span<const int> points) {
    if (points.empty()) return candidate;
    // In 64 bits: the difference of two ints does not fit in an int.
    int best = points[0];
    long long bestDist = std::llabs(static_cast<long long>(candidate) - best);
    for (size_t i = 1; i < points.size(); ++i) {
        const long long d = std::llabs(static_cast<long long>(candidate) - points[i]);
        if (d < bestDist) {
            bestDist = d;
            best = points[i];
        }
    }
    return best;
}

float AngleBetween(float x, float y, float angleOffset) {
    float a = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))) * 57.29578f +
              angleOffset;
    // atan2 gives -180 to 180 degrees, so with no offset one turn is enough: (0, -1) is -90 and
    // becomes 270.
    if (a < 0.0f) a += 360.0f;
    return std::fmod(a, 360.0f);
}

float ClampAngle(float angle, float min, float max) {
    // A single turn at most, so -400 reaches the clamp as -40. Exactly 360 is left as it is.
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Clamp(angle, min, max);
}

float RoundHalfEven(float f) {
    // Spelled out rather than left to the floating-point environment's rounding mode.
    const float r = std::round(f);
    // std::round sends halves away from zero, so they are handled apart: halving, rounding and
    // doubling can only give an even number. 12.5 goes through 6.25 and 6 to 12, 13.5 through 6.75
    // and 7 to 14.
    if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
    return r;
}

float Round(float f) {
    return RoundHalfEven(f * 100.0f) / 100.0f;
}

std::string SecToString(int sec) {
    const int minutes = (sec % 3600) / 60;
    const int seconds = sec % 60;
    // Two digits after any sign, the way the timers have always shown a negative remainder.
    char buf[32];
    // Both parts carry the sign of sec, because % and / truncate toward zero: -5 prints "0:-05"
    // and -65 prints "-1:-05".
    std::snprintf(buf, sizeof buf, "%d:%s%02d", minutes, seconds < 0 ? "-" : "",
                  seconds < 0 ? -seconds : seconds);
    return buf;
}

Host::Random GetRandom() {
    return Host::Random();
}

std::vector<int> GetRandomValue(int min, int max, int count) {
    Host::Random rng = GetRandom();
    std::vector<int> out;
    // A negative count would turn into a huge size_t; as zero it gives an empty list.
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) out.push_back(rng.Range(min, max));
    return out;
}

std::vector<int> GetUniqueRandomValue(int min, int max, int count, std::span<const int> exception) {
    Host::Random rng = GetRandom();
    std::unordered_set<int> excluded;
    // Only distinct values inside the range may count against it. For [0, 5) with exceptions 1, 1
    // and 9 the set holds just 1, leaving 4 available.
    for (int e : exception)
        if (e >= min && e < max) excluded.insert(e);
    // Widened before subtracting, since max - min can overflow an int.
    const long long span = max > min ? static_cast<long long>(max) - min : 0;
    const long long available = span - static_cast<long long>(excluded.size());
    long long want = std::max(count, 0);
    if (want > available) {
        Host::Log::Error("GetUniqueRandomValue: asked for " + std::to_string(count) +
                         " distinct values in [" + std::to_string(min) + ", " + std::to_string(max) +
                         ") but only " + std::to_string(available) + " are there");
        want = available;
    }

    std::vector<int> out;
    out.reserve(static_cast<size_t>(want));
    std::unordered_set<int> taken;
    // Draws until enough new values have turned up. This ends only because want was capped above,
    // and it takes more retries the closer want is to available.
    while (static_cast<long long>(out.size()) < want) {
        const int v = rng.Range(min, max);
        // The insert both tests for a repeat and records the value, so it must run only for values
        // that are not excluded.
        if (excluded.count(v) || !taken.insert(v).second) continue;
        out.push_back(v);
    }
    return out;
}

std::vector<int> GetUniqueRandomValueArr(int min, int max, int count, std::span<const int> exception) {
    std::vector<int> out(static_cast<size_t>(std::max(count, 0)), 0);
    const std::vector<int> drawn = GetUniqueRandomValue(min, max, count, exception);
    // Fits because the draw never returns more than count values.
    std::copy(drawn.begin(), drawn.end(), out.begin());
    return out;
}

}  // namespace Velmora::MathExtensions
