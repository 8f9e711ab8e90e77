#include "platform/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Host::Storage {

void StartWriting(int fd) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

bool Flush(int fd) {
#ifdef __APPLE__
    // Apple's fsync leaves the data in the drive's cache.
    if (::fcntl(fd, F_FULLFSYNC) == 0) return true;
#endif
    return ::fsync(fd) == 0;
}

void Persist() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the copy to IndexedDB (it runs on the browser's thread, and
    // folds copies asked for while one is under way into one more).
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.duskmoorPersist) Module.duskmoorPersist();
    });
#endif
}

}  // namespace Host::Storage
