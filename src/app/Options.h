#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Duskmoor {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the window closes (or 300 headless)
    std::string dataDir;
    std::string resources;
    std::string screenshot;
    std::string audioOut;  // a recording of the mix, through the real mixer even headless
    std::string shots;     // a folder for a picture of every new view (the contact sheets)
    std::string scene = "Menu";
    std::string promoFeed;  // the promotion feed's address for this run, instead of the build's
    std::string lang;       // the language of this run; the player's saved choice is left alone
    bool help = false;
    bool version = false;
    bool verbose = false;      // the device libraries' own lines too (audio back ends, drivers)
    bool walkthrough = false;  // play resources/walkthrough.json through real input
    // The script the walkthrough plays: a resource path, or a file path starting with '/'.
    std::string walkthroughFile = "walkthrough.json";
    // Only the script's first steps, after which the game goes on for the player; -1: all of it.
    int walkthroughSteps = -1;
    int width = 0, height = 0;  // window or offscreen size in pixels; 0: the default
    // The unsafe edges of a phone's screen, in pixels (left, top, right, bottom), to see how the
    // game keeps clear of them on a desktop.
    float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    int drawEvery = 0;                 // headless: draw one frame in this many; 0: the default
    std::vector<std::string> command;  // a tool command and its words: "check", "schema TYPE"

    // Parses argv; on error returns nothing and fills `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace Duskmoor
