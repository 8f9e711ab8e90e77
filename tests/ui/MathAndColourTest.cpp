/*
 * Checks the pure helpers for colours, numbers, lists and float arrays, with no world or widgets
 * needed. Most tests run a table of inputs and expected values through one function. Where a
 * helper refuses or shortens its input, a log capture opened in the test counts the error lines
 * and the result shows the fallback. Random helpers run mostly under a fixed seed, and their
 * checks look at range, distinctness and length, not at exact sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "ui/ColorExt.h"
#include "ui/FloatExt.h"
#include "ui/ListExt.h"
#include "ui/MathExtensions.h"
#include "ui/Vector2Ext.h"

namespace {

namespace ME = Velmora::MathExtensions;
namespace CE = Velmora::ColorExt;

TEST(ColorExtTest, HexToColorReadsThreeOrFourBytes) {
    struct Case {
        const char* hex;
        Host::Color want;
    };
    // Both prefixes are stripped, even together. 80 in hex is 128, hence 128/255, and alpha is 1
    // unless exactly eight digits remain.
    const Case cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"ff8000", {1, 128 / 255.0f, 0, 1}},
        {"0xFF800080", {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#0x102030", {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}},
        {"FF800080A", {1, 128 / 255.0f, 0, 1}},  // nine characters: the fourth byte is not read
        {"FF8000zzz", {1, 128 / 255.0f, 0, 1}},  // nor checked
    };
    for (const Case& c : cases) {
        Host::LogCapture log;
        EXPECT_EQ(CE::HexToColor(c.hex), c.want) << c.hex;
    }
}

TEST(ColorExtTest, BrokenHexGivesOpaqueWhiteAndAnErrorLine) {
    // FF8000zz fails where FF8000zzz passed above: with eight characters the last two are read as
    // alpha and have to be valid digits.
    for (const char* hex : {"", "#", "FFF", "#FF80", "0x0x", "GG8000", "FF 800", "FF8000zz"}) {
        // A fresh capture for each input, so the count of one error belongs to that input alone.
        Host::LogCapture log;
        EXPECT_EQ(CE::HexToColor(hex), (Host::Color{1, 1, 1, 1})) << hex;
        EXPECT_EQ(log.Count(Host::LogLevel::Error), 1u) << hex;
    }
}

TEST(ColorExtTest, ColoursToHexAndBack) {
    EXPECT_EQ(CE::ColorToHex({255, 128, 0, 255}), "FF8000FF");
    EXPECT_EQ(CE::ColorToHex({0, 10, 171, 1}), "000AAB01");
    EXPECT_EQ(CE::ColorWithNewAlpha("#FF8000", 0.5f), "FF800080");  // 127.5 goes to the even 128
    // Alpha is held to 0..1 before it becomes a byte, so 2 gives FF and -1 gives 00.
    EXPECT_EQ(CE::ColorWithNewAlpha("#FF8000", 2.0f), "FF8000FF");
    EXPECT_EQ(CE::ColorWithNewAlpha("#FF8000", -1.0f), "FF800000");
    // Halves go to the even byte: 0.5 becomes 0 and 1.5 becomes 2.
    EXPECT_EQ(CE::ToColor32({0.5f / 255.0f, 1.5f / 255.0f, 1, 0}), (Host::Color32{0, 2, 255, 0}));
    EXPECT_EQ(CE::ToFloats({0.1f, 0.2f, 0.3f, 0.4f}), (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(ColorExtTest, SetComponentsFillsWhatIsGivenAndRefusesTooMany) {
    Host::Color c{0, 0, 0, 0};
    CE::SetComponents(c, std::vector<float>{0.5f});
    EXPECT_EQ(c, (Host::Color{0.5f, 0, 0, 0}));
    CE::SetComponents(c, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(c, (Host::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    Host::LogCapture log;
    // Five values are refused as a whole; the first four are not written either.
    CE::SetComponents(c, std::vector<float>{1, 1, 1, 1, 1});
    EXPECT_EQ(c, (Host::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(log.Count(Host::LogLevel::Error), 1u);
}

TEST(MathExtensionsTest, RoundingGoesToTheEvenNeighbourOnHalves) {
    // -0.5 rounds to negative zero, which compares equal to 0.
    const std::pair<float, float> whole[] = {{12.5f, 12}, {13.5f, 14}, {-2.5f, -2},
                                             {2.4f, 2},   {2.6f, 3},   {-0.5f, 0}};
    for (auto [in, out] : whole) EXPECT_EQ(ME::RoundHalfEven(in), out) << in;
    // 0.125 is exact in binary and becomes 12.5 hundredths, a true half, so it goes to the even
    // 12.
    const std::pair<float, float> twoPlaces[] = {{0.125f, 0.12f}, {0.126f, 0.13f}, {-0.125f, -0.12f}, {3, 3}};
    for (auto [in, out] : twoPlaces) EXPECT_FLOAT_EQ(ME::Round(in), out) << in;
}

TEST(MathExtensionsTest, AnglesAndClamps) {
    struct Angle {
        float x, y, offset, want;
    };
    // A direction below the x axis is first turned positive, -90 to 270. The offset is added
    // afterwards and the sum loses whole turns but keeps its sign: 0 - 450 gives -90, not 270.
    for (const Angle& a : {Angle{0, 1, 0, 90}, Angle{0, -1, 0, 270}, Angle{1, 0, -450, -90},
                           Angle{1, 0, 400, 40}, Angle{-1, 0, 0, 180}, Angle{1, 1, 0, 45}})
        EXPECT_NEAR(ME::AngleBetween(a.x, a.y, a.offset), a.want, 1e-4f)
            << a.x << "," << a.y << "," << a.offset;

    struct Clamp {
        float angle, min, max, want;
    };
    // One turn is added or taken off at most before the clamp. -30 becomes 330, but -400 only
    // reaches -40 and is then raised to the minimum 0, where a full wrap would give 320.
    for (const Clamp& c :
         {Clamp{-30, 0, 360, 330}, Clamp{400, 0, 360, 40}, Clamp{10, 20, 30, 20}, Clamp{-400, 0, 360, 0}})
        EXPECT_FLOAT_EQ(ME::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;

    EXPECT_EQ(ME::Clamp(5, 0, 10), 5);
    EXPECT_EQ(ME::Clamp(5, 10, 0), 10);  // lower above upper: lower below it, upper above
    EXPECT_EQ(ME::Clamp(15, 10, 0), 0);
    EXPECT_TRUE(ME::IsWithin(3, 3, 3));
    EXPECT_FALSE(ME::IsWithin(4, 0, 3));
    EXPECT_EQ(ME::Flip(4), -4);
    EXPECT_EQ(Velmora::Vector2Ext::ClampVec2({-5, 50}, {0, 0}, {10, 10}), (Host::Vector2{0, 10}));
}

TEST(MathExtensionsTest, NearestPointPrefersTheEarlierOnTiesAndSurvivesAnEmptyList) {
    EXPECT_EQ(ME::GetNearestPointi(5, std::vector<int>{1, 4, 6}), 4);
    EXPECT_EQ(ME::GetNearestPointi(5, std::vector<int>{6, 4}), 6);
    // The distance from 0 to INT32_MIN is 2147483648, one more than an int can hold, so the
    // difference needs a wider type. INT32_MAX is nearer by one.
    EXPECT_EQ(ME::GetNearestPointi(0, std::vector<int>{INT32_MIN, INT32_MAX}), INT32_MAX);
    EXPECT_FLOAT_EQ(ME::GetNearestPointf(2.6f, std::vector<float>{1, 3, -3}), 3);
    // With nothing to choose from, the value asked about comes back unchanged.
    EXPECT_EQ(ME::GetNearestPointi(7, {}), 7);
    EXPECT_EQ(ME::GetNearestPointf(-1.5f, {}), -1.5f);
}

TEST(MathExtensionsTest, SecToStringShowsMinutesAndSecondsWithinTheHour) {
    // Hours are dropped, not carried into the minutes: 3725 seconds are 1 hour, 2 minutes and 5
    // seconds and read 2:05.
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"}, {59, "0:59"}, {65, "1:05"}, {3600, "0:00"}, {3725, "2:05"}};
    for (auto [sec, text] : cases) EXPECT_EQ(ME::SecToString(sec), text) << sec;
}

TEST(MathExtensionsTest, RandomValuesStayInTheirHalfOpenRange) {
    Host::ScopedSeed seed(11);
    // With 300 draws from three values each one turns up, and the upper bound 6 stays out.
    const std::vector<int> v = ME::GetRandomValue(3, 6, 300);
    ASSERT_EQ(v.size(), 300u);
    EXPECT_EQ(std::set<int>(v.begin(), v.end()), (std::set<int>{3, 4, 5}));
    EXPECT_TRUE(ME::GetRandomValue(0, 5, 0).empty());
}

TEST(MathExtensionsTest, UniqueRandomValuesAreDistinctAndAvoidTheExceptions) {
    Host::ScopedSeed seed(5);
    // The range 0 to 7 loses 2 and 4, which leaves six candidates for five draws. 99 lies outside
    // and must not lower that number.
    const std::vector<int> exception{2, 4, 99};
    const std::vector<int> v = ME::GetUniqueRandomValue(0, 8, 5, exception);
    ASSERT_EQ(v.size(), 5u);
    std::set<int> seen(v.begin(), v.end());
    EXPECT_EQ(seen.size(), 5u);
    for (int x : v) {
        EXPECT_TRUE(x >= 0 && x < 8) << x;
        EXPECT_TRUE(x != 2 && x != 4) << x;
    }
}

TEST(MathExtensionsTest, AskingForMoreUniqueValuesThanThereAreGivesAllOfThemAndAnError) {
    struct Case {
        int min, max, count;
        std::vector<int> exception;
        std::set<int> want;
    };
    // A repeated exception counts once: 0 to 3 without 1 leaves three values for the four wanted.
    // An empty range and one used up by exceptions also give an error, with an empty result.
    const Case cases[] = {
        {0, 4, 10, {}, {0, 1, 2, 3}},    {0, 4, 4, {1, 1}, {0, 2, 3}},
        {-3, 1, 9, {}, {-3, -2, -1, 0}}, {5, 5, 2, {}, {}},
        {0, 3, 3, {0, 1, 2}, {}},
    };
    for (const Case& c : cases) {
        Host::LogCapture log;
        const std::vector<int> v = ME::GetUniqueRandomValue(c.min, c.max, c.count, c.exception);
        EXPECT_EQ(std::set<int>(v.begin(), v.end()), c.want);
        // The set above hides duplicates, so the length is compared as well.
        EXPECT_EQ(v.size(), c.want.size());
        EXPECT_EQ(log.Count(Host::LogLevel::Error), 1u);
    }
    Host::LogCapture log;
    const std::vector<int> arr = ME::GetUniqueRandomValueArr(0, 2, 4);
    ASSERT_EQ(arr.size(), 4u);
    // This variant keeps the length asked for: the two values that exist come first and zeros fill
    // the rest. A zero at the end is therefore no sign of a drawn value.
    EXPECT_EQ(std::set<int>(arr.begin(), arr.begin() + 2), (std::set<int>{0, 1}));
    EXPECT_EQ(arr[2], 0);
    EXPECT_EQ(arr[3], 0);
    EXPECT_TRUE(ME::GetUniqueRandomValue(0, 5, -1).empty());
}

TEST(MathExtensionsTest, EveryGeneratorHasItsOwnSeed) {
    Host::Random a = ME::GetRandom(), b = ME::GetRandom();
    EXPECT_NE(a.NextU64(), b.NextU64());
}

TEST(ListExtTest, ShuffleKeepsTheElementsAndMovesThem) {
    Host::ScopedSeed seed(3);
    const std::vector<int> sorted{0, 1, 2, 3, 4, 5};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 30; ++i) {
        std::vector<int> v = sorted;
        Velmora::ListExt::Shuffle(v);
        EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), sorted.begin()));
        orders.insert(v);
    }
    // Six elements have 720 orders, so 30 shuffles rarely repeat; the limit of 20 leaves room for
    // some that do.
    EXPECT_GT(orders.size(), 20u);
    std::vector<int> one{7};
    Velmora::ListExt::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExtTest, ComparesSwapsAndFindsTheFirstPresentEntry) {
    using namespace Velmora::ListExt;
    const std::vector<int> a{1, 2, 3};
    EXPECT_TRUE(IsEqual(a, {1, 2, 3}));
    EXPECT_FALSE(IsEqual(a, {1, 3, 2}));
    EXPECT_FALSE(IsEqual(a, {1, 2}));
    // With false only membership counts, in any order, so an empty list passes. With true the same
    // {3, 1} is refused.
    EXPECT_TRUE(IsContain(a, {3, 1}, false));
    EXPECT_FALSE(IsContain(a, {3, 1}, true));
    EXPECT_FALSE(IsContain(a, {4}, false));
    EXPECT_TRUE(IsContain(a, {}, false));

    std::vector<int> s{1, 2, 3};
    Swap(s, 0, 2);
    EXPECT_EQ(s, (std::vector<int>{3, 2, 1}));
    Host::LogCapture log;
    // Index 3 is one past the end: nothing is swapped and one error is logged.
    Swap(s, 0, 3);
    EXPECT_EQ(s, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(log.Count(Host::LogLevel::Error), 1u);

    int x = 0;
    EXPECT_EQ(GetNullable(std::vector<int*>{nullptr, &x}), &x);
    EXPECT_EQ(GetNullable(std::vector<int*>{nullptr}), nullptr);
}

TEST(FloatExtTest, ArraysBecomeVectorsAndColours) {
    EXPECT_EQ(Velmora::FloatExt::ToVector2(std::vector<float>{1, 2, 3}), (Host::Vector2{1, 2}));
    EXPECT_EQ(Velmora::FloatExt::ToColor(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}),
              (Host::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Velmora::Vector2Ext::ToFloats({3, 4}), (std::array<float, 2>{3, 4}));
    Host::LogCapture log;
    // Missing parts are filled in, y with 0 and alpha with 1, and each short array logs its own
    // error. The longer array above was cut without one.
    EXPECT_EQ(Velmora::FloatExt::ToVector2(std::vector<float>{5}), (Host::Vector2{5, 0}));
    EXPECT_EQ(Velmora::FloatExt::ToColor(std::vector<float>{0, 0, 0}), (Host::Color{0, 0, 0, 1}));
    EXPECT_EQ(log.Count(Host::LogLevel::Error), 2u);
}

}  // namespace
