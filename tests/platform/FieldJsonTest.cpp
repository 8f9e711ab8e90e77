#include <gtest/gtest.h>

#include <map>

#include "platform/FieldJson.h"
#include "platform/Random.h"

namespace {

struct Inner {
    std::string m_id;
    bool m_hasSolved = false;
    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_hasSolved", m_hasSolved);
    }
};

enum class Mode { A = 0, B = 1, C = 2 };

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
    EXPECT_NE(text.find("\n    \"m_mode\": 1"), std::string::npos);

    Saved back;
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
    ASSERT_TRUE(Host::FieldJson::FromText(
        R"({"m_count": 9, "m_extra": [1, 2], "m_items": [{"m_id": "x", "m_new": 1}]})", s,
        Host::FieldMode::Lenient, &errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.m_count, 9);
    EXPECT_FLOAT_EQ(s.m_volume, 0.8f);
    EXPECT_EQ(s.m_items.at(0).m_id, "x");

    EXPECT_FALSE(Host::FieldJson::FromText(R"({"m_extra": 1})", s, Host::FieldMode::Strict, &errors));
    EXPECT_NE(errors.at(0).find("$.m_extra: unknown key"), std::string::npos);
}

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
        Host::ScopedSeed seed(42);
        Host::Random a;
        for (int i = 0; i < 8; ++i) second.push_back(a.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(Host::Random::NextSeed(), Host::Random::NextSeed());
    Host::Random r;
    for (int i = 0; i < 1000; ++i) {
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int n = r.Range(3, 5);
        ASSERT_TRUE(n == 3 || n == 4);
    }
}

}  // namespace
