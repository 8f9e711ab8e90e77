// Built into every test program itself (not into a library), so that the linker takes these
// answers and never the game's from the platform library.
#include "support/FileFaults.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

std::mutex g_hookMutex;
TestSupport::FaultHook g_hook;
std::atomic<bool> g_hooked{false};
std::atomic<bool> g_stopped{false};

}  // namespace

namespace TestSupport {

void SetFileFaultHook(FaultHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_hooked = static_cast<bool>(hook);
    g_hook = std::move(hook);
    g_stopped = false;
}

}  // namespace TestSupport

namespace Host::FileFaults {

Go Ask(Op op, const std::string& path) {
    if (!g_hooked.load(std::memory_order_acquire)) return Go::Yes;
    if (g_stopped) return Go::Stop;
    TestSupport::FaultHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    const TestSupport::Fault fault = hook ? hook(op, path) : TestSupport::Fault::None;
    if (fault == TestSupport::Fault::Stop) {
        g_stopped = true;
        return Go::Stop;
    }
    if (fault == TestSupport::Fault::Fail) {
        errno = EIO;
        return Go::Fail;
    }
    return Go::Yes;
}

Go AskWrite(const std::string& path, int fd, std::string_view text) {
    const Go go = Ask(Op::Write, path);
    // Killed half-way through the write: half the file stays behind, as it would.
    if (go == Go::Stop && ::write(fd, text.data(), text.size() / 2) < 0) return Go::Stop;
    return go;
}

}  // namespace Host::FileFaults
