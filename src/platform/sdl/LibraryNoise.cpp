/*
 * While a QuietLibraries lives, descriptor 2 points at /dev/null, which also silences code that
 * writes there without going through stdio; the flag is read only at construction, so a later Show
 * leaves a living holder as it is.
 */
#include "platform/sdl/LibraryNoise.h"

#include <atomic>
#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define DUSKMOOR_QUIET_STDERR 1
#endif

namespace Host::Sdl {

namespace {
std::atomic<bool> g_shown{false};
}

void LibraryNoise::Show(bool shown) {
    g_shown = shown;
}

bool LibraryNoise::Shown() {
    return g_shown;
}

QuietLibraries::QuietLibraries() {
#ifdef DUSKMOOR_QUIET_STDERR
    if (g_shown) return;
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    // The copy lands on 3 or above, clear of the standard descriptors; if this fails, m_saved
    // stays -1 and stderr is untouched.
    m_saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (m_saved >= 0 && dup2(null, STDERR_FILENO) < 0) {
        close(m_saved);
        m_saved = -1;
    }
    close(null);
#endif
}

QuietLibraries::~QuietLibraries() {
#ifdef DUSKMOOR_QUIET_STDERR
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
#endif
}

}  // namespace Host::Sdl
