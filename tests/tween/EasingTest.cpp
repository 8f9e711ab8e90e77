/*
 * Checks the easing curves, which turn a progress of 0 to 1 into an eased value, through the
 * dispatcher CEasings::GetEasing and through the curve classes directly. Known points and end
 * values catch a wrong formula, a comparison of dispatcher and classes catches the two drifting
 * apart, and Formula serves as a branch-by-branch reference that results must match to the bit.
 * The remaining tests pin down the edges: breakpoints, snapping at the ends and values outside the
 * enumeration. Elastic and Sinusoidal are called only through their classes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tween/Easing.h"
#include "tween/EasingCurves.h"

using namespace Velmora::Tween;

namespace {

// Members are numbered 0 to 24 and reached by casting. A new member has to raise this count and
// needs its own case in Formula, which otherwise treats it as linear.
constexpr int kMembers = 25;

TEST(Easing, EveryMemberMapsZeroToZeroAndOneToOne) {
    for (int m = 0; m < kMembers; ++m) {
        const auto e = static_cast<Easing>(m);
        // Compared with a tolerance because rounding can creep in at the ends: InBack at 1
        // computes (s + 1) - s, which need not come back as exactly 1.
        EXPECT_NEAR(CEasings::GetEasing(0.0f, e), 0.0f, 1e-6f) << "member " << m;
        EXPECT_NEAR(CEasings::GetEasing(1.0f, e), 1.0f, 1e-6f) << "member " << m;
    }
}

struct Point {
    Easing easing;
    float t;
    float expected;
};

TEST(Easing, CurvesPassThroughTheirKnownPoints) {
    // Values follow by hand from the formulas. InExpo at 0.5 is 2^-5 = 0.03125, and OutBounce at
    // 0.5 lies on the second arc: 7.5625 * 0.04545^2 + 0.75 = 0.765625. InBounce mirrors that as 1
    // - 0.765625 = 0.234375. The Back curves leave the range 0 to 1 on purpose.
    const Point points[] = {
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::InQuad, 0.5f, 0.25f},
        {Easing::OutQuad, 0.5f, 0.75f},
        {Easing::InOutQuad, 0.5f, 0.5f},  // k2 = 1 exactly takes the second branch
        {Easing::InOutQuad, 0.25f, 0.125f},
        {Easing::InCubic, 0.5f, 0.125f},
        {Easing::OutCubic, 0.5f, 0.875f},
        {Easing::InOutCubic, 0.25f, 0.0625f},
        {Easing::InOutCubic, 0.75f, 0.9375f},
        {Easing::InQuart, 0.5f, 0.0625f},
        {Easing::OutQuart, 0.5f, 0.9375f},
        {Easing::InOutQuart, 0.75f, 0.96875f},
        {Easing::InExpo, 0.5f, 0.03125f},
        {Easing::OutExpo, 0.5f, 0.96875f},
        {Easing::InOutExpo, 0.25f, 0.015625f},
        {Easing::InOutExpo, 0.75f, 0.984375f},
        {Easing::InCirc, 0.5f, 0.13397460f},
        {Easing::OutCirc, 0.5f, 0.86602540f},
        {Easing::InOutCirc, 0.25f, 0.06698730f},
        {Easing::InQuint, 0.5f, 0.03125f},
        {Easing::OutQuint, 0.5f, 0.96875f},
        {Easing::InOutQuint, 0.25f, 0.015625f},
        {Easing::OutBounce, 0.5f, 0.765625f},
        {Easing::InBounce, 0.5f, 0.234375f},
        {Easing::InOutBounce, 0.25f, 0.1171875f},
        {Easing::InOutBounce, 0.75f, 0.8828125f},
        {Easing::InBack, 0.5f, -0.0876975f},
        {Easing::OutBack, 0.5f, 1.0876975f},
        {Easing::InOutBack, 0.5f, 0.5f},
        {Easing::InOutBack, 0.25f, -0.0996818f},
    };
    for (const auto& p : points) {
        EXPECT_NEAR(CEasings::GetEasing(p.t, p.easing), p.expected, 2e-6f)
            << "member " << static_cast<int>(p.easing) << " at " << p.t;
    }
}

// The dispatcher spells the polynomial curves out inline; they must agree with the classes
// everywhere, not just at the ends.
TEST(Easing, DispatcherAgreesWithTheCurveClasses) {
    using Fn = float (*)(float);
    // Linear has no curve class and is left out, so the table holds 24 of the 25 members.
    const struct {
        Easing easing;
        Fn curve;
    } pairs[] = {
        {Easing::InQuad, Quadratic::In},       {Easing::OutQuad, Quadratic::Out},
        {Easing::InOutQuad, Quadratic::InOut}, {Easing::InCubic, Cubic::In},
        {Easing::OutCubic, Cubic::Out},        {Easing::InOutCubic, Cubic::InOut},
        {Easing::InQuart, Quartic::In},        {Easing::OutQuart, Quartic::Out},
        {Easing::InOutQuart, Quartic::InOut},  {Easing::InExpo, Exponential::In},
        {Easing::OutExpo, Exponential::Out},   {Easing::InOutExpo, Exponential::InOut},
        {Easing::InCirc, Circular::In},        {Easing::OutCirc, Circular::Out},
        {Easing::InOutCirc, Circular::InOut},  {Easing::InQuint, Quintic::In},
        {Easing::OutQuint, Quintic::Out},      {Easing::InOutQuint, Quintic::InOut},
        {Easing::InBounce, Bounce::In},        {Easing::OutBounce, Bounce::Out},
        {Easing::InOutBounce, Bounce::InOut},  {Easing::InBack, Back::In},
        {Easing::OutBack, Back::Out},          {Easing::InOutBack, Back::InOut},
    };
    for (const auto& pair : pairs) {
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) / 40.0f;
            // Exact equality, so both versions must do their float operations in an equivalent
            // order; the same polynomial grouped differently can differ in the last bit.
            EXPECT_EQ(CEasings::GetEasing(t, pair.easing), pair.curve(t))
                << "member " << static_cast<int>(pair.easing) << " at " << t;
        }
    }
}

// Every curve as its formula reads, branch by branch: the curves are computed without
// branches (and the bounce's arcs looked up), and must give these values to the bit.
float Formula(Easing easing, float k) {
    // The order of operations in this function is part of the reference. Float multiplication is
    // not associative, so tidying an expression can change the last bit and fail the comparison.
    const float s = 1.70158f;
    const float s2 = 2.5949094295501709f;
    // The InOut curves run on doubled progress, one curve per half. For k = 0.75, k2 is 1.5 and j2
    // is -0.5, so InOutCubic gives 0.5 * (-0.125 + 2) = 0.9375.
    const float k2 = k * 2.0f;
    // Four parabolas of equal steepness, with their lowest points at 0, 0.75, 0.9375 and 0.984375.
    // Neighbouring arcs meet at about 1, so a wrong choice at a breakpoint changes the result by
    // rounding at most.
    const auto bounceOut = [](float x) {
        if (x < 0.36363637f) return 7.5625f * x * x;
        if (x < 0.72727275f) {
            const float j = x - 0.54545456f;
            return 7.5625f * j * j + 0.75f;
        }
        if (x < 0.90909094f) {
            const float j = x - 0.8181818f;
            return 7.5625f * j * j + 0.9375f;
        }
        const float j = x - 0.95454544f;
        return 7.5625f * j * j + 0.984375f;
    };
    const float j = k - 1.0f;
    const float j2 = k2 - 2.0f;
    switch (easing) {
        case Easing::InQuad:
            return k * k;
        case Easing::OutQuad:
            return k * (2.0f - k);
        case Easing::InOutQuad:
            return k2 < 1.0f ? 0.5f * k2 * k2 : -0.5f * ((k2 - 1.0f) * (k2 - 3.0f) - 1.0f);
        case Easing::InCubic:
            return k * k * k;
        case Easing::OutCubic:
            return j * j * j + 1.0f;
        case Easing::InOutCubic:
            return k2 < 1.0f ? 0.5f * k2 * k2 * k2 : 0.5f * (j2 * j2 * j2 + 2.0f);
        case Easing::InQuart:
            return k * k * k * k;
        case Easing::OutQuart:
            return 1.0f - j * j * j * j;
        case Easing::InOutQuart:
            return k2 < 1.0f ? 0.5f * k2 * k2 * k2 * k2 : -0.5f * (j2 * j2 * j2 * j2 - 2.0f);
        case Easing::InExpo:
            // The bare formula gives 2^-10 at 0, not 0, so the start has to be snapped. OutExpo
            // has the same gap at 1.
            return Approximately(k, 0.0f) ? 0.0f : std::exp2(10.0f * (k - 1.0f));
        case Easing::OutExpo:
            return Approximately(k, 1.0f) ? 1.0f : 1.0f - std::exp2(-10.0f * k);
        case Easing::InOutExpo:
            if (Approximately(k, 0.0f)) return 0.0f;
            if (Approximately(k, 1.0f)) return 1.0f;
            return k2 < 1.0f ? 0.5f * std::exp2(10.0f * (k2 - 1.0f))
                             : 0.5f * (2.0f - std::exp2(-10.0f * (k2 - 1.0f)));
        case Easing::InCirc:
            return 1.0f - std::sqrt(1.0f - k * k);
        case Easing::OutCirc:
            return std::sqrt(1.0f - j * j);
        case Easing::InOutCirc:
            return k2 < 1.0f ? -0.5f * (std::sqrt(1.0f - k2 * k2) - 1.0f)
                             : 0.5f * (std::sqrt(1.0f - j2 * j2) + 1.0f);
        case Easing::InQuint:
            return k * k * k * k * k;
        case Easing::OutQuint:
            return j * j * j * j * j + 1.0f;
        case Easing::InOutQuint:
            return k2 < 1.0f ? 0.5f * k2 * k2 * k2 * k2 * k2 : 0.5f * (j2 * j2 * j2 * j2 * j2 + 2.0f);
        case Easing::InBounce:
            // The falling bounce is the rising one mirrored in both directions.
            return 1.0f - bounceOut(1.0f - k);
        case Easing::OutBounce:
            return bounceOut(k);
        case Easing::InOutBounce:
            // The first half squeezes the mirrored bounce into 0 to 0.5 and the second half puts
            // the plain one into 0.5 to 1.
            return k < 0.5f ? (1.0f - bounceOut(1.0f - k * 2.0f)) * 0.5f
                            : bounceOut(k * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Easing::InBack:
            return k * k * ((s + 1.0f) * k - s);
        case Easing::OutBack:
            return j * j * ((s + 1.0f) * j + s) + 1.0f;
        case Easing::InOutBack:
            return k2 < 1.0f ? 0.5f * (k2 * k2 * ((s2 + 1.0f) * k2 - s2))
                             : 0.5f * (j2 * j2 * ((s2 + 1.0f) * j2 + s2) + 2.0f);
        // Linear lands here, as does a value without a case of its own.
        default:
            return k;
    }
}

TEST(Easing, EveryMemberGivesItsFormulaToTheBit) {
    // An even sweep, then every breakpoint and its neighbouring floats.
    std::vector<float> ts;
    for (int i = 0; i <= 4096; ++i) ts.push_back(static_cast<float>(i) / 4096.0f);
    // Besides the bounce's own breakpoints, the list holds places where a curve reaches them
    // through a scaled argument: at 0.68181819, InOutBounce evaluates k * 2 - 1, which is about
    // 0.36363637. 0.5 is where the InOut curves change halves.
    for (float edge : {0.0f, 0.18181819f, 0.36363637f, 0.5f, 0.72727275f, 0.90909094f, 0.36363637f / 2.0f,
                       0.68181819f, 0.86363637f, 0.95454544f, 1.0f}) {
        float below = edge;
        float above = edge;
        // Three floats on either side of the edge. Around 0 and 1 this deliberately steps slightly
        // outside the normal range.
        for (int i = 0; i < 3; ++i) {
            ts.push_back(below = std::nextafter(below, -1.0f));
            ts.push_back(above = std::nextafter(above, 2.0f));
        }
        ts.push_back(edge);
    }
    for (int m = 0; m < kMembers; ++m) {
        const auto e = static_cast<Easing>(m);
        for (float t : ts) {
            const float got = CEasings::GetEasing(t, e);
            const float want = Formula(e, t);
            // Compares bytes because == would accept -0 for 0 and reject equal NaNs. NaN does
            // occur: just above 1, InCirc takes the root of a negative number. ASSERT ends the
            // test at the first mismatch instead of printing thousands.
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << "member " << m << " at " << t << ": " << got << " against " << want;
        }
    }
}

TEST(Easing, ValuesOutsideTheEnumerationReturnTheProgressUnchanged) {
    // 25 is the first number past the last member; like the other two it must behave as Linear.
    for (int m : {25, -1, 1000}) EXPECT_EQ(CEasings::GetEasing(0.37f, static_cast<Easing>(m)), 0.37f);
}

TEST(Easing, BounceBreakpointsAreStrict) {
    // Exactly on the first breakpoint the second piece applies.
    const float k = 0.36363637f;
    const float j = k - 0.54545456f;
    // Both arcs are close to 1 here, so only an exact comparison can tell which was used.
    EXPECT_EQ(Bounce::Out(k), 7.5625f * j * j + 0.75f);
    const float before = std::nextafter(k, 0.0f);
    EXPECT_EQ(Bounce::Out(before), 7.5625f * before * before);
}

TEST(Easing, ExponentialEndsSnapOnlyWithinTheApproximateTest) {
    // Within about one part in a million of 1 the result is exactly 1. At 0.99 the plain formula
    // still applies.
    EXPECT_EQ(Exponential::Out(0.9999995f), 1.0f);
    EXPECT_NEAR(Exponential::Out(0.99f), 1.0f - std::exp2(-9.9f), 1e-7f);
    EXPECT_EQ(Exponential::In(0.0f), 0.0f);
    EXPECT_GT(Exponential::In(1e-3f), 0.0f);  // 2^-9.99, not snapped
    EXPECT_EQ(Exponential::InOut(0.0f), 0.0f);
    EXPECT_EQ(Exponential::InOut(1.0f), 1.0f);
}

TEST(Easing, ElasticSnapsInAndOutButNotInOut) {
    EXPECT_EQ(Elastic::In(0.0f), 0.0f);
    EXPECT_EQ(Elastic::In(1.0f), 1.0f);
    EXPECT_EQ(Elastic::Out(0.0f), 0.0f);
    EXPECT_EQ(Elastic::Out(1.0f), 1.0f);
    // Without snapping, the leftover is half of 2^-10, or 2^-11 = 0.00048828125, below 0 at the
    // start and above 1 at the end.
    EXPECT_NEAR(Elastic::InOut(0.0f), -0.00048828125f, 1e-7f);
    EXPECT_NEAR(Elastic::InOut(1.0f), 1.00048828125f, 1e-6f);
    // The sine's argument is one full turn, so its term nearly vanishes and the result is about 1.
    EXPECT_NEAR(Elastic::Out(0.5f), 1.0f + std::exp2(-5.0f) * std::sin(0.4f * 6.2831855f / 0.4f), 1e-6f);
}

TEST(Easing, SinusoidalCurvesMeetAtTheirKnownPoints) {
    EXPECT_NEAR(Sinusoidal::In(0.5f), 1.0f - std::cos(3.1415927f / 4.0f), 1e-6f);
    EXPECT_NEAR(Sinusoidal::Out(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Sinusoidal::InOut(0.5f), 0.5f, 1e-6f);
}

TEST(Easing, BackOvershootsAreTheStatedFloats) {
    EXPECT_EQ(Back::s, 1.70158f);
    EXPECT_EQ(Back::s2, 1.70158f * 1.525f);
    // A float converts to double without loss, so this pins the exact value that Formula writes
    // out as s2.
    EXPECT_EQ(static_cast<double>(Back::s2), 2.5949094295501709);
}

TEST(Easing, ApproximatelyUsesARelativeToleranceWithATinyFloor) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.0f + 2e-6f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    // The tolerance shrinks with the size of the numbers, so next to 0 only the tiny floor is
    // left, and even 1e-30 lies above it.
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

}  // namespace
