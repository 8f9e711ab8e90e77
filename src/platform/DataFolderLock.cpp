#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Resources.h"

namespace Host {
namespace {

int g_fd = -1;
std::string g_dir;

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dir, std::string* why) {
    if (g_fd >= 0 && g_dir == dir) return Result::Held;
    Release();
    const std::string path = Files::Combine(dir, kFileName);
    // Never through a link, and never truncated: the file's content is nothing, only its lock
    // counts. A folder we may only read still has its lock file from earlier games.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::InUse;
        if (why) *why = path + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    g_fd = fd;
    g_dir = dir;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_dir.clear();
}

}  // namespace Host
