#pragma once
// One game per data folder. Two games on one folder each keep their own copy of the saves in
// memory, and the one that quits last writes its older copy over what the other saved; so the
// game holds an advisory lock on a file in the folder for its whole life. The system lets go
// of it when the process ends, however it ends, so a crash leaves no stale lock behind.
#include <string>

namespace Host {

class DataFolderLock {
public:
    enum class Result {
        Held,        // this process holds the folder now
        InUse,       // another process holds it
        Unavailable  // the lock file cannot be made or opened (a read-only folder): play on
    };
    static constexpr const char* kFileName = "duskmoor.lock";

    // Takes the lock on the folder's lock file, without waiting. Held until the process ends
    // (or Release, for tests); taking it again while held is Held. `why` says what failed.
    static Result Acquire(const std::string& dir, std::string* why = nullptr);
    static void Release();
};

}  // namespace Host
