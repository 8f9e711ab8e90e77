/*
 * Runs CJson::Deserialize over small in-memory tables and compares the whole returned map, so an
 * extra entry fails a case just as a lost one does. One test covers text whose result alone
 * matters; the other covers input that breaks off or repeats an id, where earlier entries must
 * survive and one error must be logged. The second argument names the source and must come back at
 * the head of that error.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Log.h"
#include "serialization/CJson.h"

using Velmora::Serialization::CJson;
using Map = std::map<std::string, std::string>;

namespace {

struct Case {
    const char* name;
    std::string text;
    Map expected;
};

TEST(CJson, ReadsFlatTablesVerbatim) {
    const Case cases[] = {
        {"two members, tight and spaced", "{\"a\":\"x\",\n   \"b\" :  \"y z\"}", {{"a", "x"}, {"b", "y z"}}},
        {"backslash n stays two characters", R"({"k": "one\ntwo"})", {{"k", "one\\ntwo"}}},
        {"real line breaks stay", "{\"k\": \"one\ntwo\"}", {{"k", "one\ntwo"}}},
        {"byte-order mark and whitespace first", "\xEF\xBB\xBF  {\"k\": \"v\"}", {{"k", "v"}}},
        {"utf-8 text",
         "{\"ru\": \"ру\xCC\x81сский\", \"jp\": \"日本語\"}",
         {{"ru", "ру\xCC\x81сский"}, {"jp", "日本語"}}},
        // A value that is not a quoted string: its first character is taken for the quote.
        {"number value is misread", "{\"n\": 12, \"s\": \"t\"}", {{"n", "2, "}}},
        // A member without its colon is abandoned, and the quotes after it fall out of step.
        {"member without a colon", "{\"a\" \"x\", \"b\": \"y\", \"c\": \"z\"}", {{"c", "z"}}},
        {"empty object", "{}", {}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        Host::LogCapture log;
        CJson json;
        EXPECT_EQ(json.Deserialize(c.text, "t.json"), c.expected) << c.name;
    }
}

// A repeated id does not end the read: "c" after the second "a" is still expected.
TEST(CJson, BrokenTablesKeepWhatWasReadAndSayWhere) {
    const Case cases[] = {
        {"ends inside a value", "{\"a\": \"x\",\n\"b\": \"unterminated", {{"a", "x"}}},
        {"ends inside an id", "{\"a\": \"x\", \"b", {{"a", "x"}}},
        {"ends after an id", "{\"a\": \"x\", \"b\"", {{"a", "x"}}},
        {"ends before a value", "{\"a\": \"x\", \"b\":", {{"a", "x"}}},
        {"repeated id keeps the first",
         "{\"a\": \"x\",\n \"a\": \"y\", \"c\": \"z\"}",
         {{"a", "x"}, {"c", "z"}}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the error count below to that case alone.
        Host::LogCapture log;
        CJson json;
        EXPECT_EQ(json.Deserialize(c.text, "locale/t.json"), c.expected) << c.name;
        ASSERT_EQ(log.Errors().size(), 1u) << c.name;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(log.Errors()[0].rfind("locale/t.json:", 0), 0u) << log.Errors()[0];
    }
    Host::LogCapture log;
    CJson json;
    json.Deserialize("{\"a\": \"x\",\n \"a\": \"y\"}", "f");
    EXPECT_EQ(log.Errors().at(0).rfind("f:2:2:", 0), 0u) << log.Errors()[0];
}

}  // namespace
