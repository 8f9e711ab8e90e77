#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Tools.h"
#include "platform/Resources.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Duskmoor::Options::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "duskmoor: %s\n%s", error.c_str(), Duskmoor::Options::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", Duskmoor::Options::Usage());
        return 0;
    }
    const int status = options->command.empty() ? Duskmoor::RunGame(*options, argc > 0 ? argv[0] : "")
                                                : Duskmoor::RunTool(*options, argc > 0 ? argv[0] : "");
    // Quitting waits until every save is on storage.
    Host::Files::WaitForWrites();
    return status;
}
