#pragma once
// Number helpers and random draws. Every generator from GetRandom has a fresh seed; the
// generator shared by the framework is Host::Random::Shared().
#include <span>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace Velmora::MathExtensions {

// lower below lower, val up to upper, upper above (with lower > upper: lower for values
// below lower, upper otherwise).
template <class T>
T Clamp(T val, T lower, T upper) {
    if (val < lower) return lower;
    if (val <= upper) return val;
    return upper;
}

inline bool IsWithin(int val, int lower, int upper) {
    return lower <= val && val <= upper;
}
inline int Flip(int i) {
    return -i;
}

// The element closest to candidate (the earliest on ties). An empty list gives the
// candidate itself, so a caller snapping to nothing stays where it is.
float GetNearestPointf(float candidate, std::span<const float> points);
int GetNearestPointi(int candidate, std::span<const int> points);

// atan2(y, x) in degrees plus angleOffset, lifted by 360 once if negative, then the floating
// remainder by 360 (still negative only when the sum was below -360).
float AngleBetween(float x, float y, float angleOffset);
// A negative angle gains one turn, one above 360 loses one; then clamped to [min, max].
float ClampAngle(float angle, float min, float max);

// Nearest whole number, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
float RoundHalfEven(float f);
// Two decimals, halves to even: 0.125 -> 0.12.
float Round(float f);

// "m:ss" of the seconds within the hour: 3725 -> "2:05".
std::string SecToString(int sec);

// A generator with a fresh, unrepeatable seed.
Host::Random GetRandom();
// count integers from [min, max), repeats allowed.
std::vector<int> GetRandomValue(int min, int max, int count);
// Up to count distinct integers from [min, max) outside `exception`, in the order drawn.
// Asking for more than the range holds gives every value there is (and an error line)
// rather than drawing forever.
std::vector<int> GetUniqueRandomValue(int min, int max, int count, std::span<const int> exception = {});
// GetUniqueRandomValue into an array of length count; positions not drawn stay 0.
std::vector<int> GetUniqueRandomValueArr(int min, int max, int count, std::span<const int> exception = {});

}  // namespace Velmora::MathExtensions
