#pragma once
// What the game thread makes of saves that fail. A full disk or a folder the game may not write
// fails every file at every save; the log gets one line for each file and cause when it first
// fails, one line with the count when saving works again (or at exit), and the player is told
// once a run, in words, why progress is not being kept. The file layer feeds it; nothing else
// needs to.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Host {

class WriteFailures {
public:
    // Why saving fails, as the player is told it.
    enum class Cause { None, DiskFull, NotWritable, Other };
    static Cause CauseOf(int err);

    struct Failure {
        std::string path;  // the file (or the folder, for a folder's flush)
        std::string line;  // "cannot write <path>: No space left on device"
        int err = 0;
    };
    void Failed(const Failure& failure);
    // Files that were written again after failing.
    void Written(const std::vector<std::string>& paths);
    // Called as the game ends: the count of what never recovered.
    void AtExit();
    bool AnyFailing() const { return !m_failing.empty(); }

    // The cause to tell the player about: the first failure's, once a run; None otherwise.
    Cause TakeNotice();

    // The game thread's one instance.
    static WriteFailures& Instance();
    // Forgets everything, the notice included (tests: one run each).
    void Reset();

private:
    struct Failing {
        std::set<std::string> lines;  // each file and cause logged once
        int saves = 0;                // failed saves since it last worked
    };
    std::map<std::string, Failing> m_failing;
    Cause m_notice = Cause::None;
    bool m_told = false;
};

}  // namespace Host
