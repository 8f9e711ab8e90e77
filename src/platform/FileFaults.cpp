// The game's answers: every operation goes ahead. Alone in its file, so that a test program's
// own answers take its place at link time.
#include "platform/FileFaults.h"

namespace Host::FileFaults {

Go Ask(Op, const std::string&) {
    return Go::Yes;
}

Go AskWrite(const std::string&, int, std::string_view) {
    return Go::Yes;
}

}  // namespace Host::FileFaults
