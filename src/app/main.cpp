/*
 * Parses the command line and hands the options on: help and version print and exit at once, a
 * command goes to the authoring tools, and anything else starts the game.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/About.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Tools.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Duskmoor::Options::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "duskmoor: %s\n%s", error.c_str(), Duskmoor::Options::Usage());
        return 2;
    }
    // Help is looked at before version, so giving both prints the usage.
    if (options->help) {
        std::printf("%s", Duskmoor::Options::Usage());
        return 0;
    }
    if (options->version) {
        std::printf("duskmoor %s\n", Duskmoor::VersionText().c_str());
        return 0;
    }
    if (!options->command.empty()) return Duskmoor::RunTool(*options, argc > 0 ? argv[0] : "");
    return Duskmoor::RunGame(*options, argc > 0 ? argv[0] : "");
}
