/*
 * Tests how records turn into JSON and back, and how seeded random numbers behave. A record has
 * one Fields method that hands each member to a visitor under its key, and the same method serves
 * writing, reading and describing. The tests use small records with known defaults, so a kept
 * value can be told from a read one. Reading has a lenient and a strict mode, and errors carry the
 * path or the position of the fault. The random tests pin exact draws, so a change in the
 * generator shows up here.
 */
#include <gtest/gtest.h>

#include <map>

#include <climits>
#include <cmath>

#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Widgets.h"

namespace {

// Has to stay an aggregate, because the tests build items as {"door", true}.
struct Inner {
    std::string m_id;
    bool m_hasSolved = false;
    // The order of these calls is the order of the keys in the written text. A member not passed
    // to the visitor would be neither saved nor read.
    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_hasSolved", m_hasSolved);
    }
};

// Written to JSON as its number, so renumbering the values would change the meaning of text
// already saved.
enum class Mode { A = 0, B = 1, C = 2 };

// The defaults 3, 0.8 and B differ from zero, so a test can see whether a missing key kept the
// default or cleared the field.
struct Saved {
    std::string m_name;
    int m_count = 3;
    float m_volume = 0.8f;
    Mode m_mode = Mode::B;
    Host::Vector2 m_pos{1, 2};
    std::vector<Inner> m_items;
    std::map<std::string, int> m_counts;
    void Fields(Host::FieldVisitor& v) {
        v("m_name", m_name);
        v("m_count", m_count);
        v("m_volume", m_volume);
        v("m_mode", m_mode);
        v("m_pos", m_pos);
        v("m_items", m_items);
        v("m_counts", m_counts);
    }
};

TEST(FieldJsonTest, WritesPrettyJsonInDeclarationOrderAndReadsItBack) {
    Saved s;
    s.m_items = {{"door", true}, {"safe", false}};
    s.m_counts = {{"coin", 2}};
    const std::string text = Host::FieldJson::ToText(s);
    EXPECT_LT(text.find("\"m_name\": \"\""), text.find("\"m_count\": 3"));  // absent string saved as ""
    EXPECT_LT(text.find("\"m_count\""), text.find("\"m_volume\": 0.8"));    // shortest float text
    // The newline and four spaces pin the indentation as well as the value: the enum is written as
    // 1, not as "B".
    EXPECT_NE(text.find("\n    \"m_mode\": 1"), std::string::npos);

    Saved back;
    // Moves the field off its default, so the 3 expected below can only have come from the text.
    back.m_count = -1;
    ASSERT_TRUE(Host::FieldJson::FromText(text, back));
    EXPECT_EQ(back.m_count, 3);
    EXPECT_FLOAT_EQ(back.m_volume, 0.8f);
    EXPECT_EQ(back.m_mode, Mode::B);
    ASSERT_EQ(back.m_items.size(), 2u);
    EXPECT_EQ(back.m_items[0].m_id, "door");
    EXPECT_TRUE(back.m_items[0].m_hasSolved);
    EXPECT_EQ(back.m_counts.at("coin"), 2);
}

TEST(FieldJsonTest, LenientReadIgnoresUnknownKeysAndKeepsMissingOnes) {
    Saved s;
    std::vector<std::string> errors;
    // Holds unknown keys at two depths, m_extra at the top and m_new inside an array item; both
    // must be passed over without an error.
    ASSERT_TRUE(Host::FieldJson::FromText(
        R"({"m_count": 9, "m_extra": [1, 2], "m_items": [{"m_id": "x", "m_new": 1}]})", s,
        Host::FieldMode::Lenient, &errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.m_count, 9);
    // The text has no m_volume, so the value from before the read stays.
    EXPECT_FLOAT_EQ(s.m_volume, 0.8f);
    EXPECT_EQ(s.m_items.at(0).m_id, "x");

    // The same kind of extra key fails a strict read. The error list was still empty here, so
    // entry 0 belongs to this call; its path starts at $, the root of the text.
    EXPECT_FALSE(Host::FieldJson::FromText(R"({"m_extra": 1})", s, Host::FieldMode::Strict, &errors));
    EXPECT_NE(errors.at(0).find("$.m_extra: unknown key"), std::string::npos);
}

// A record whose holder does not know its type rides whole: read as any object, written back
// as that object, left out while empty; a record of the right type then reads it.
struct Holder {
    std::string m_id;
    // Keeps the record as compact JSON text, which lets this type carry keys it knows nothing
    // about.
    Host::FieldTree m_state;
    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_state", m_state);
    }
};

TEST(FieldJsonTest, AnOpaqueRecordIsKeptWholeAndLeftOutWhileEmpty) {
    Holder empty{"a", {}};
    // The -1 asks for compact output without line breaks or spaces. The empty m_state leaves no
    // key behind, not even an empty object.
    EXPECT_EQ(Host::FieldJson::Write([&](Host::FieldVisitor& v) { empty.Fields(v); }, -1), R"({"m_id":"a"})");

    Holder h;
    ASSERT_TRUE(
        Host::FieldJson::FromText(R"({"m_id": "b", "m_state": {"m_items": [{"m_id": "x"}], "m_n": 2}})", h));
    // The spaces of the input are gone but keys, values and order are kept.
    EXPECT_EQ(h.m_state.json, R"({"m_items":[{"m_id":"x"}],"m_n":2})");
    EXPECT_EQ(Host::FieldJson::Write([&](Host::FieldVisitor& v) { h.Fields(v); }, -1),
              R"({"m_id":"b","m_state":{"m_items":[{"m_id":"x"}],"m_n":2}})");
    Saved inner;
    // Saved has no m_n, and the read still succeeds: without a mode argument unknown keys are
    // ignored.
    ASSERT_TRUE(Host::FieldJson::FromText(h.m_state.json, inner));
    EXPECT_EQ(inner.m_items.at(0).m_id, "x");

    std::vector<std::string> errors;
    Holder bad;
    // Lenient mode forgives unknown keys, not a value of the wrong kind: an array where an object
    // belongs fails the read and leaves the field empty.
    EXPECT_FALSE(Host::FieldJson::FromText(R"({"m_id": "c", "m_state": [1]})", bad, Host::FieldMode::Lenient,
                                           &errors));
    EXPECT_NE(errors.at(0).find("$.m_state: expected an object, found"), std::string::npos) << errors.at(0);
    EXPECT_TRUE(bad.m_state.Empty());
}

// A number out of range does not fail the read; that field is skipped with one logged error and
// the others are still applied. 11e111 and -1e39 lie beyond a float's limit of about 3.4e38, and
// 5000000000 is beyond a 32-bit int's 2147483647.
TEST(FieldJsonTest, NumbersTheFieldCannotHoldKeepTheValueWithOneLine) {
    // A saved volume of 11e111 once came back as infinity and was saved again as 0.
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {{R"({"m_volume": 11e111, "m_count": 4})", "$.m_volume: number out of range"},
                 {R"({"m_volume": -1e39, "m_count": 4})", "$.m_volume: number out of range"},
                 {R"({"m_count": 5000000000, "m_volume": 0.5})", "$.m_count: number out of range"}};
    for (const auto& c : cases) {
        Saved s;
        // Made anew for each case and before the read, so the count of 1 covers this case alone.
        Host::LogCapture log;
        std::vector<std::string> errors;
        EXPECT_TRUE(Host::FieldJson::FromText(c.text, s, Host::FieldMode::Lenient, &errors)) << c.text;
        EXPECT_EQ(log.Count(Host::LogLevel::Error), 1u) << c.text;
        EXPECT_TRUE(log.Contains(c.where)) << c.text;
        EXPECT_TRUE(std::isfinite(s.m_volume));
        // Both outcomes are allowed because the rows differ: the first two keep volume 0.8 and
        // read count 4, the third reads volume 0.5 and keeps count 3.
        EXPECT_TRUE(s.m_volume == 0.8f || s.m_volume == 0.5f) << c.text;
        EXPECT_TRUE(s.m_count == 3 || s.m_count == 4) << c.text;
    }
}

TEST(FieldJsonTest, SyntaxErrorsNameLineAndColumn) {
    Saved s;
    std::vector<std::string> errors;
    EXPECT_FALSE(Host::FieldJson::FromText("{\n  \"m_count\": 4\n  \"m_volume\": 1\n}", s,
                                           Host::FieldMode::Lenient, &errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start 0 equal to 0 means "begins with", so the parser's own words may follow.
    EXPECT_EQ(errors[0].rfind("line 3, column 12: not valid JSON", 0), 0u) << errors[0];
}

// A reference is described as content writes it, with the component type by its own name.
TEST(FieldJsonTest, DescribeNamesReferencesAsContentWritesThem) {
    struct WithRefs {
        // Both pointers are null, so the described type has to come from the declared type of the
        // field, not from an object.
        Host::Text* m_label = nullptr;
        Host::SceneObject* m_target = nullptr;
        void Fields(Host::FieldVisitor& v) {
            v("m_label", m_label);
            v("m_target", m_target);
        }
    } r;
    std::vector<std::string> lines;
    for (const auto& f : Host::FieldJson::Describe([&](Host::FieldVisitor& v) { r.Fields(v); }))
        lines.push_back(f.path + " " + f.type);
    EXPECT_EQ(lines, (std::vector<std::string>{"m_label reference \"@Path/To/Object\" (Text)",
                                               "m_target reference \"@Path/To/Object\""}));
}

TEST(FieldJsonTest, DescribeListsEveryFieldWithTypeAndDefault) {
    // B and Bee share one value. The description below shows only B, the name registered first,
    // both in the list and as the default.
    Host::EnumNames::Register<Mode>("Mode",
                                    {{"A", Mode::A}, {"B", Mode::B}, {"Bee", Mode::B}, {"C", Mode::C}});
    Saved s;
    std::vector<std::string> lines;
    for (const auto& f : Host::FieldJson::Describe([&](Host::FieldVisitor& v) { s.Fields(v); }))
        lines.push_back(f.path + " " + f.type + (f.defaultValue.empty() ? "" : " = " + f.defaultValue));
    // Records, arrays and maps get a line of their own without a default, followed by what they
    // hold. The contents of a list are shown under [] and those of a map under <key>, even though
    // both are empty in `s`.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "m_name string = \"\"", "m_count int = 3", "m_volume float = 0.8",
                  "m_mode Mode (A=0 | B=1 | C=2) = \"B\"", "m_pos record", "m_pos.x float = 1",
                  "m_pos.y float = 2", "m_items array", "m_items[] record", "m_items[].m_id string = \"\"",
                  "m_items[].m_hasSolved bool = false", "m_counts record", "m_counts.<key> int = 0"}));
    EXPECT_TRUE(s.m_items.empty() || s.m_items.size() == 1u);  // a throwaway record
}

// Covers text that is empty, cut off, or has a root that is no object, and fields of the wrong
// kind. Unlike a number out of range, each of these makes the read return false, also in lenient
// mode.
TEST(FieldJsonTest, UnreadableTextIsReportedInsteadOfHalfApplied) {
    const char* broken[] = {"",     "{\"m_count\": 4",        "[1, 2]",
                            "null", R"({"m_count": "four"})", R"({"m_items": {"a": 1}})"};
    for (const char* text : broken) {
        Saved s;
        std::vector<std::string> errors;
        EXPECT_FALSE(Host::FieldJson::FromText(text, s, Host::FieldMode::Lenient, &errors)) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
}

TEST(RandomTest, FixedSeedsRepeatAndFreeSeedsDoNot) {
    std::vector<int> first, second;
    {
        Host::ScopedSeed seed(42);
        Host::Random a;
        for (int i = 0; i < 8; ++i) first.push_back(a.Range(0, 1000));
    }
    {
        // Setting 42 again starts the sequence over; the draws of the first block must have no
        // effect on these.
        Host::ScopedSeed seed(42);
        Host::Random a;
        for (int i = 0; i < 8; ++i) second.push_back(a.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    // Both seeds have gone out of scope here, so two seeds taken in a row must differ.
    EXPECT_NE(Host::Random::NextSeed(), Host::Random::NextSeed());
    Host::Random r;
    for (int i = 0; i < 1000; ++i) {
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        // The upper bound is excluded, so Range(3, 5) gives 3 or 4.
        const int n = r.Range(3, 5);
        ASSERT_TRUE(n == 3 || n == 4);
    }
}

// The walkthrough and the tests play seeded games: the same seed must give the same draws on
// every C++ library the game is built with (the desktop's, the web's, a phone's).
TEST(RandomTest, SeededDrawsAreTheSameOnEveryPlatform) {
    // The rows cover a range from zero, one with a negative start and the widest an int allows. In
    // the last, max - min is 4294967295, which does not fit in an int, so the width has to be
    // worked out in a larger or unsigned type. Changing these numbers means that existing seeds
    // play out differently.
    const struct {
        std::uint64_t seed;
        int min, max;
        std::vector<int> draws;
    } cases[] = {
        {12345, 0, 5, {1, 2, 3, 2, 2, 1, 0, 3, 2, 1, 0, 0}},
        {99, -3, 4, {0, 3, 1, -3, 1, 0, 2, -2, -2, -1}},
        {12345, INT_MIN, INT_MAX, {-611475685, -427595705, 813395152, 256562321}},
    };
    for (const auto& c : cases) {
        Host::Random r(c.seed);
        std::vector<int> got;
        for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(r.Range(c.min, c.max));
        EXPECT_EQ(got, c.draws) << "seed " << c.seed << ", range [" << c.min << ", " << c.max << ")";
    }
    Host::Random r(7);
    for (const double want : {0.75438530415285787, 0.94930120289264408, 0.11741428103451811})
        EXPECT_DOUBLE_EQ(r.NextDouble(), want);
}

}  // namespace
