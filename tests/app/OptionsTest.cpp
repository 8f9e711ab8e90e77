/*
 * Feeds argument lists straight to the command line parser and checks both ways it answers: a
 * filled set of options on success, or an empty result with the reason written to the caller's
 * string.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using Duskmoor::Options;

TEST(Options, FlagsValuesAndNumbersLandInTheirFields) {
    std::string error;
    const auto o = Options::Parse({"--headless", "--frames", "12", "--size", "412x915", "--lang", "ja",
                                   "--walkthrough-steps", "3", "--draw-every", "1", "check", "extra"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->width, 412);
    EXPECT_EQ(o->height, 915);
    EXPECT_EQ(o->lang, "ja");
    EXPECT_EQ(o->walkthroughSteps, 3);
    // No plain walkthrough flag was passed: a step count alone turns the walkthrough on, as a
    // script file does below.
    EXPECT_TRUE(o->walkthrough);
    EXPECT_EQ(o->drawEvery, 1);
    EXPECT_EQ(o->command, (std::vector<std::string>{"check", "extra"}));
    const auto safe = Options::Parse({"--safe-area", "110,0,40,30"}, error);
    ASSERT_TRUE(safe) << error;
    // The four insets are read as left, top, right, bottom, so 110 is the left and the fourth
    // number, 30, the bottom.
    EXPECT_EQ(safe->safeLeft, 110.0f);
    EXPECT_EQ(safe->safeBottom, 30.0f);
    const auto file = Options::Parse({"--walkthrough-file", "/tmp/w.json"}, error);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->walkthrough);
    EXPECT_EQ(file->walkthroughFile, "/tmp/w.json");
}

TEST(Options, EachBadCommandLineSaysWhatIsWrong) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--scene"}, "--scene needs a value"},
        {{"--frames", "x"}, "--frames needs a whole number, not 'x'"},
        {{"--draw-every", "0"}, "--draw-every needs a whole number from 1, not '0'"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT in pixels (64 to 8192), not '10x10'"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT in pixels (64 to 8192), not '800'"},
        {{"--safe-area", "10,20,30"},
         "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 1000), not '10,20,30'"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (const auto& [args, expected] : cases) {
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(Options::Parse(args, error)) << expected;
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
