/*
 * Checks how CJson turns the text of a flat table of quoted ids and values into a map, and what it
 * logs when the text is damaged. The tests feed tables of literal cases to a new reader, compare
 * the whole returned map, and in all but the first test also check the errors caught by a
 * LogCapture set up before the read. Damage never empties the result here: members read before it
 * are kept, and the error starts with the file name passed to Deserialize, then line and column.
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
    // Compared as a whole map, so an id too many fails a case just as a missing one does.
    Map expected;
};

TEST(CJson, ReadsFlatTables) {
    // These cases pin only the returned map; whether the odd ones also log is not checked.
    const Case cases[] = {
        {"two members, tight and spaced", "{\"a\":\"x\",\n   \"b\" :  \"y z\"}", {{"a", "x"}, {"b", "y z"}}},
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

// What a JSON reader makes of the same text: a translator's tool may write any of these.
TEST(CJson, ReadsJsonEscapesAsJsonDoes) {
    // Raw strings hand the backslashes to the reader untouched. The results are UTF-8: the pair
    // d83d, de00 joins into U+1F600, the four bytes F0 9F 98 80.
    const Case cases[] = {
        {"quote, line break and accented letter",
         R"({"hint_1": "Dr\u00fccke \"Los\"\nund warte", "caf\u00e9": "\u00e9t\u00e9"})",
         {{"hint_1", "Drücke \"Los\"\nund warte"}, {"café", "été"}}},
        {"every short escape", R"({"k": "\\ \/ \b \f \n \r \t \""})", {{"k", "\\ / \b \f \n \r \t \""}}},
        {"three-byte letters and a surrogate pair",
         R"({"k": "\u65E5\u672c \ud83d\ude00"})",
         {{"k", "日本 \xF0\x9F\x98\x80"}}},
        {"an escaped quote does not end an id", R"({"a\"b": "x"})", {{"a\"b", "x"}}},
    };
    for (const Case& c : cases) {
        Host::LogCapture log;
        CJson json;
        EXPECT_EQ(json.Deserialize(c.text, "t.json"), c.expected) << c.name;
        // A readable escape must also be silent, not just give the right text.
        EXPECT_TRUE(log.Errors().empty()) << c.name;
    }
}

// An escape we cannot read stays as written, with its place in the error line.
TEST(CJson, UnreadableEscapesStayAsWrittenAndSayWhere) {
    const struct {
        const char* text;
        const char* value;
        const char* where;
    } cases[] = {
        {"{\n\"k\": \"a\\qb\"}", "a\\qb", "t.json:2:8: unreadable escape \"\\q\""},
        {"{\"k\": \"\\u12G4\"}", "\\u12G4", "t.json:1:8: unreadable escape \"\\u\""},
        {"{\"k\": \"\\udc00x\"}", "\\udc00x", "t.json:1:8: unreadable escape \"\\udc00\""},
        {"{\"k\": \"\\ud83d\\u0041\"}", "\\ud83dA", "t.json:1:8: unreadable escape \"\\ud83d\""},
    };
    for (const auto& c : cases) {
        Host::LogCapture log;
        CJson json;
        EXPECT_EQ(json.Deserialize(c.text, "t.json"), (Map{{"k", c.value}})) << c.text;
        // Stops the test here if nothing was logged, as the next line indexes the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << c.text;
        EXPECT_EQ(log.Errors()[0], c.where);
    }
}

TEST(CJson, BrokenTablesKeepWhatWasReadAndSayWhere) {
    // A member cut off by the end of the text is dropped whole. A repeated id does not end the
    // reading: c after it is still read.
    const Case cases[] = {
        {"ends inside a value", "{\"a\": \"x\",\n\"b\": \"unterminated", {{"a", "x"}}},
        {"ends inside an id", "{\"a\": \"x\", \"b", {{"a", "x"}}},
        {"ends after an id", "{\"a\": \"x\", \"b\"", {{"a", "x"}}},
        {"ends before a value", "{\"a\": \"x\", \"b\":", {{"a", "x"}}},
        {"ends after a backslash", "{\"a\": \"x\", \"b\": \"y\\", {{"a", "x"}}},
        {"repeated id keeps the first",
         "{\"a\": \"x\",\n \"a\": \"y\", \"c\": \"z\"}",
         {{"a", "x"}, {"c", "z"}}},
    };
    for (const Case& c : cases) {
        Host::LogCapture log;
        CJson json;
        EXPECT_EQ(json.Deserialize(c.text, "locale/t.json"), c.expected) << c.name;
        ASSERT_EQ(log.Errors().size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(log.Errors()[0].rfind("locale/t.json:", 0), 0u) << log.Errors()[0];
    }
    Host::LogCapture log;
    CJson json;
    json.Deserialize("{\"a\": \"x\",\n \"a\": \"y\"}", "f");
    EXPECT_EQ(log.Errors().at(0).rfind("f:2:2:", 0), 0u) << log.Errors()[0];
}

// A table that repeats its ids by the thousand names the first few and counts them all.
TEST(CJson, ManyRepeatedIdsAreCountedNotListed) {
    std::string text = "{\n";
    for (int i = 0; i < 1000; ++i) text += "  \"id\": \"" + std::to_string(i) + "\",\n";
    text += "  \"last\": \"end\"\n}";
    Host::LogCapture log;
    CJson json;
    EXPECT_EQ(json.Deserialize(text, "f"), (Map{{"id", "0"}, {"last", "end"}}));
    const auto errors = log.Errors();
    // Ten repeats named one by one, then one line with the total: 1000 entries less the first make
    // 999.
    ASSERT_EQ(errors.size(), 11u);
    EXPECT_EQ(errors[0].rfind("f:3:3: id repeated", 0), 0u) << errors[0];
    EXPECT_EQ(errors[9].rfind("f:12:3: id repeated", 0), 0u) << errors[9];
    EXPECT_EQ(errors[10], "f: 999 repeated ids in all; the first text of each is kept");
}

}  // namespace
