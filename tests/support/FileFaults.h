#pragma once
// What a full disk, a dying card or a killed process does to the saves: every test program
// links these answers in place of the game's (src/platform/FileFaults.h), and a test sets the
// hook that gives them. The hook is asked before each file operation, on the thread doing it.
// Fail makes that operation fail; Stop makes the file layer act as a process killed at that
// moment: that operation and every later one does nothing (a write leaves half its text),
// until the hook is replaced.
#include <functional>
#include <string>

#include "platform/FileFaults.h"

namespace TestSupport {

using FileOp = Host::FileFaults::Op;
enum class Fault { None, Fail, Stop };
using FaultHook = std::function<Fault(FileOp op, const std::string& path)>;

void SetFileFaultHook(FaultHook hook);

}  // namespace TestSupport
