// The persistent data folder: bounded reads, atomic durable writes, and the writer thread
// that keeps the disk away from the frame.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/WriteFailures.h"

namespace fs = std::filesystem;

namespace Host {
namespace {

std::string g_dataDir;

std::string DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/duskmoor";  // the page mounts the browser's storage there before the game starts
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/duskmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/duskmoor";
    return "duskmoor-data";
}

using FileFaults::Go;
using Op = FileFaults::Op;

// ---- one atomic replacement, in its steps ------------------------------------------------------

constexpr const char* kTempMark = ".tmp-";

std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// "<target>.tmp-<pid>-<16 hex digits>": beside the target (so the rename stays on one file
// system), unique, and recognisable as ours when a killed save leaves it behind.
std::string TempNameFor(const std::string& path) {
    thread_local std::mt19937_64 random{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%s%ld-%016llx", kTempMark, static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random()));
    return path + suffix;
}

struct Step {
    bool ok = true;
    bool stopped = false;  // the process is "killed" here (a test): leave everything as it lies
    std::string error;     // the log line when !ok
    int err = 0;
};

Step Failed(const std::string& what, const std::string& path, int err) {
    if (err == 0) err = EIO;
    return {false, false, what + " " + path + ": " + std::strerror(err), err};
}
Step Stopped() {
    return {false, true, {}};
}

// A temporary file being written: its name and, until it is flushed, its descriptor.
struct Temp {
    std::string name;
    int fd = -1;
};

// Writes `text` into a new temporary file beside `path` and starts its way to storage; the
// file stays open for FlushTemp. On failure nothing of it is left.
Step WriteTemp(const std::string& path, const std::string& text, Temp& tmp) {
    tmp.fd = -1;
    for (int attempt = 0; attempt < 8 && tmp.fd < 0; ++attempt) {
        tmp.name = TempNameFor(path);
        const Go go = FileFaults::Ask(Op::Create, path);
        if (go == Go::Stop) return Stopped();
        if (go == Go::Fail) return Failed("cannot write", path, errno);
        // Exclusive and never through a link: whatever is planted at the name, we do not write
        // into it; a clash only costs another name.
        tmp.fd = ::open(tmp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (tmp.fd < 0 && errno != EEXIST) return Failed("cannot write", path, errno);
    }
    if (tmp.fd < 0) return Failed("cannot write", path, EEXIST);

    auto abandon = [&](int err) {
        ::close(tmp.fd);
        ::unlink(tmp.name.c_str());
        tmp.fd = -1;
        return Failed("cannot write", path, err);
    };
    const char* data = text.data();
    size_t left = text.size();
    switch (FileFaults::AskWrite(path, tmp.fd, text)) {
        case Go::Stop:
            ::close(tmp.fd);
            tmp.fd = -1;
            return Stopped();
        case Go::Fail:
            return abandon(errno);
        case Go::Yes:
            break;
    }
    while (left > 0) {
        const ssize_t n = ::write(tmp.fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : ENOSPC);
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The device starts on every file of a batch at once; the flushes then mostly wait for
    // work already under way instead of one after another.
    Storage::StartWriting(tmp.fd);
    return {};
}

// Waits until the temporary file is on storage and closes it; on failure it is removed.
Step FlushTemp(const std::string& path, Temp& tmp) {
    const int fd = std::exchange(tmp.fd, -1);
    const Go go = FileFaults::Ask(Op::Flush, path);
    if (go == Go::Stop) {
        ::close(fd);
        return Stopped();
    }
    int err = 0;
    // A refused flush has set errno as a failed one does.
    if (go == Go::Fail || !Storage::Flush(fd)) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) return {};
    ::unlink(tmp.name.c_str());
    return Failed("cannot write", path, err);
}

// Renames the temporary over the target. A link at the target is replaced, not followed.
Step Replace(const std::string& tmp, const std::string& path) {
    const Go go = FileFaults::Ask(Op::Rename, path);
    if (go == Go::Stop) return Stopped();
    if (go == Go::Yes && ::rename(tmp.c_str(), path.c_str()) == 0) return {};
    const int err = errno;
    ::unlink(tmp.c_str());
    return Failed("cannot replace", path, err);
}

// A rename is durable once its folder is flushed.
Step FlushFolder(const std::string& dir) {
    const Go go = FileFaults::Ask(Op::FlushFolder, dir);
    if (go == Go::Stop) return Stopped();
    if (go == Go::Fail) return Failed("cannot flush the folder", dir, errno);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed("cannot flush the folder", dir, errno);
    const bool ok = Storage::Flush(fd);
    const int err = errno;
    ::close(fd);
    return ok ? Step{} : Failed("cannot flush the folder", dir, err);
}

// ---- the writer thread ---------------------------------------------------------------------

struct Snapshot {
    std::string path, text;
};

// What became of a write, for the game thread: a failure, or a file written again after one.
struct Outcome {
    WriteFailures::Failure failure;
    bool written = false;
};

class Writer {
public:
    ~Writer() {
        // Quitting without a wait still writes what was queued; only the log is gone by now.
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
        for (const Outcome& o : m_outcomes)
            if (!o.written) std::fprintf(stderr, "error: %s\n", o.failure.line.c_str());
    }

    void Submit(std::vector<Snapshot> job) {
        if (job.empty()) return;
#ifdef __EMSCRIPTEN__
        // In the browser the data folder lives in memory (the page copies it out to IndexedDB
        // after each job), and the page's own thread carries out every file call of another
        // thread: a writer thread would wait for the game's, and a game waiting for it would
        // wait for ever. Writing into memory takes no time a frame would notice, so it is done
        // here and now.
        std::unique_lock lock(m_mutex);
        for (const Snapshot& s : job) ++m_pending[s.path];
        ++m_outstanding;
        Carry(job, lock);
#else
        {
            std::lock_guard lock(m_mutex);
            for (const Snapshot& s : job) ++m_pending[s.path];
            m_queue.push_back(std::move(job));
            ++m_outstanding;
            if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_one();
#endif
    }

    void WaitAll() {
        if (m_outstanding.load(std::memory_order_acquire) == 0) return;
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_outstanding == 0; });
    }

    void WaitFor(const std::string& path) {
        if (m_outstanding.load(std::memory_order_acquire) == 0) return;
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_pending.find(path) == m_pending.end(); });
    }

    bool IsPending(const std::string& path) {
        if (m_outstanding.load(std::memory_order_acquire) == 0) return false;
        std::lock_guard lock(m_mutex);
        return m_pending.find(path) != m_pending.end();
    }

    std::vector<Outcome> TakeOutcomes() {
        if (!m_hasOutcomes.load(std::memory_order_acquire)) return {};
        std::lock_guard lock(m_mutex);
        m_hasOutcomes = false;
        return std::exchange(m_outcomes, {});
    }

    // Failures the caller of a write could not see.
    void NoteUnseen(const std::string& path, bool failed) {
        std::lock_guard lock(m_mutex);
        if (failed)
            m_unseen.insert(path);
        else
            m_unseen.erase(path);
    }
    bool ConsumeUnseen(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return m_unseen.erase(path) > 0;
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || !m_queue.empty(); });
            if (m_queue.empty()) return;  // quitting, and nothing left to write
            std::vector<Snapshot> job = std::move(m_queue.front());
            m_queue.pop_front();
            Carry(job, lock);
        }
    }

    // Writes one job (without the lock) and records how it went.
    void Carry(const std::vector<Snapshot>& job, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        std::vector<WriteFailures::Failure> failures;
        std::set<std::string> failed;
        Write(job, failures, failed);
        Storage::Persist();
        lock.lock();
        for (auto& f : failures) m_outcomes.push_back({std::move(f), false});
        for (const Snapshot& s : job) {
            if (failed.count(s.path)) {
                m_unseen.insert(s.path);
                m_failing.insert(s.path);
            } else {
                m_unseen.erase(s.path);
                if (m_failing.erase(s.path)) m_outcomes.push_back({{s.path, {}, 0}, true});
            }
            if (--m_pending[s.path] == 0) m_pending.erase(s.path);
        }
        if (!m_outcomes.empty()) m_hasOutcomes = true;
        --m_outstanding;
        m_done.notify_all();
    }

    // One job on its way: its temporaries, which targets are still in the race, and what failed.
    struct JobState {
        const std::vector<Snapshot>& job;
        std::vector<WriteFailures::Failure>& failures;
        std::set<std::string>& failed;
        std::vector<Temp> temps = std::vector<Temp>(job.size());
        std::vector<bool> live = std::vector<bool>(job.size(), true);  // not failed yet

        void Fail(size_t i, const Step& step) {
            failures.push_back({job[i].path, step.error, step.err});
            failed.insert(job[i].path);
            live[i] = false;
        }
        // Runs `step` on every temporary still in the race; false once one was stopped, after
        // closing what the "killed" batch still holds open (the files stay as they lie).
        template <class F>
        bool EachTemp(F step) {
            for (size_t i = 0; i < job.size(); ++i) {
                if (!live[i]) continue;
                const Step done = step(i);
                if (done.stopped) {
                    for (Temp& t : temps)
                        if (t.fd >= 0) ::close(t.fd);
                    return false;
                }
                if (!done.ok) Fail(i, done);
            }
            return true;
        }
    };

    // Every temporary file of the job is written and flushed before any is renamed, so a crash
    // in the middle leaves each target old or new; then each folder is flushed once.
    static void Write(const std::vector<Snapshot>& job, std::vector<WriteFailures::Failure>& failures,
                      std::set<std::string>& failed) {
        JobState s{job, failures, failed};
        if (!s.EachTemp([&](size_t i) { return WriteTemp(job[i].path, job[i].text, s.temps[i]); })) return;
        if (!s.EachTemp([&](size_t i) { return FlushTemp(job[i].path, s.temps[i]); })) return;
        std::set<std::string> folders;
        const bool renamed = s.EachTemp([&](size_t i) {
            Step step = Replace(s.temps[i].name, job[i].path);
            if (step.ok) folders.insert(ParentOf(job[i].path));
            return step;
        });
        if (!renamed) return;
        for (const std::string& dir : folders) {
            const Step step = FlushFolder(dir);
            if (step.stopped) return;
            if (!step.ok) failures.push_back({dir, step.error, step.err});
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<std::vector<Snapshot>> m_queue;
    std::unordered_map<std::string, int> m_pending;  // path -> snapshots queued or in writing
    std::atomic<int> m_outstanding{0};               // jobs queued or in writing
    std::vector<Outcome> m_outcomes;                 // for the game thread, in order
    std::atomic<bool> m_hasOutcomes{false};
    std::set<std::string> m_unseen;
    std::set<std::string> m_failing;  // files whose last write failed
    bool m_quit = false;
    std::thread m_thread;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

// The batch being gathered on the game thread.
int g_batchDepth = 0;
std::vector<Snapshot> g_batch;

}  // namespace

// ---- the folder and reads -------------------------------------------------------------------------

void Files::SetDataDir(std::string dir) {
    g_dataDir = std::move(dir);
}

const std::string& Files::DataDir() {
    if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
    return g_dataDir;
}

std::string Files::Combine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool Files::IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool Files::Exists(const std::string& path) {
    TheWriter().WaitFor(path);
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    TheWriter().WaitFor(path);
    std::error_code ec;
    return fs::is_directory(path, ec);
}

namespace {

std::nullopt_t Fail(Files::ReadFailure* failure, Files::ReadFailure::Kind kind, std::string what) {
    if (failure) *failure = {kind, std::move(what)};
    return std::nullopt;
}

// A regular file opened for reading, closed when this goes; `fd` is -1 and `failure` says why
// when it cannot be. Opened without blocking, so that a pipe planted in a file's place is
// refused instead of waited on; a regular file reads the same either way.
struct ReadableFile {
    int fd = -1;
    struct stat st {};
    ReadableFile(const std::string& path, Files::ReadFailure* failure) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                Fail(failure, Files::ReadFailure::Missing, "it does not exist");
            else
                Fail(failure, Files::ReadFailure::Unreadable,
                     std::string("it cannot be read: ") + std::strerror(errno));
            return;
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            fd = -1;
            Fail(failure, Files::ReadFailure::NotAFile, "it is not a file");
        }
    }
    ~ReadableFile() {
        if (fd >= 0) ::close(fd);
    }
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // Reads into text[got, size), past interruptions: the bytes read (0 at the end), or -1 with
    // `failure` said.
    ssize_t ReadSome(std::string& text, size_t got, Files::ReadFailure* failure) const {
        for (;;) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            Fail(failure, Files::ReadFailure::Unreadable,
                 std::string("it cannot be read: ") + std::strerror(errno));
            return -1;
        }
    }
};

}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path, size_t maxBytes, ReadFailure* failure) {
    TheWriter().WaitFor(path);
    const ReadableFile file(path, failure);
    if (file.fd < 0) return std::nullopt;
    const auto tooLarge = [&](unsigned long long size) {
        return Fail(
            failure, ReadFailure::TooLarge,
            "it is larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) + ")");
    };
    if (static_cast<unsigned long long>(file.st.st_size) > maxBytes)
        return tooLarge(static_cast<unsigned long long>(file.st.st_size));
    // Read up to one byte past the limit: a file that grows while we read is still refused.
    std::string text(static_cast<size_t>(file.st.st_size), '\0');
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > maxBytes) return tooLarge(text.size());
            text.resize(std::min(maxBytes + 1, text.size() + 4096));
            if (got == text.size()) return tooLarge(got);
        }
        const ssize_t n = file.ReadSome(text, got, failure);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) return tooLarge(got);
    text.resize(got);
    return text;
}

std::optional<std::string> Files::ReadStart(const std::string& path, size_t bytes, ReadFailure* failure) {
    TheWriter().WaitFor(path);
    const ReadableFile file(path, failure);
    if (file.fd < 0) return std::nullopt;
    std::string text(std::min(bytes, static_cast<size_t>(std::max<off_t>(file.st.st_size, 0))), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = file.ReadSome(text, got, failure);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    return text;
}

// ---- writes -------------------------------------------------------------------------------------

bool Files::WriteTextAtomic(const std::string& path, const std::string& text) {
    TheWriter().WaitFor(path);
    Temp tmp;
    Step step = WriteTemp(path, text, tmp);
    if (step.ok) step = FlushTemp(path, tmp);
    if (step.ok) step = Replace(tmp.name, path);
    if (step.ok) step = FlushFolder(ParentOf(path));
    if (step.stopped) return false;
    if (!step.ok) {
        WriteFailures::Instance().Failed({path, step.error, step.err});
        return false;
    }
    TheWriter().NoteUnseen(path, false);
    WriteFailures::Instance().Written({path});
    return true;
}

void Files::QueueWrite(std::string path, std::string text) {
    if (g_batchDepth > 0) {
        // Written twice in one batch: the last text wins, in the place of the first.
        for (Snapshot& s : g_batch)
            if (s.path == path) {
                s.text = std::move(text);
                return;
            }
        g_batch.push_back({std::move(path), std::move(text)});
        return;
    }
    std::vector<Snapshot> job;
    job.push_back({std::move(path), std::move(text)});
    TheWriter().Submit(std::move(job));
}

Files::WriteBatch::WriteBatch() {
    ++g_batchDepth;
}

Files::WriteBatch::~WriteBatch() {
    if (--g_batchDepth > 0) return;
    TheWriter().Submit(std::exchange(g_batch, {}));
}

void Files::WaitForWrites() {
    TheWriter().WaitAll();
    ReportWriteFailures();
}

bool Files::IsWritePending(const std::string& path) {
    return TheWriter().IsPending(path);
}

void Files::ReportWriteFailures() {
    const std::vector<Outcome> outcomes = TheWriter().TakeOutcomes();
    if (outcomes.empty()) return;
    // In order, and files that work again in one line however many there are.
    auto& failures = WriteFailures::Instance();
    std::vector<std::string> written;
    for (const Outcome& o : outcomes) {
        if (o.written) {
            written.push_back(o.failure.path);
            continue;
        }
        failures.Written(std::exchange(written, {}));
        failures.Failed(o.failure);
    }
    failures.Written(written);
}

bool Files::ConsumeWriteFailure(const std::string& path) {
    return TheWriter().ConsumeUnseen(path);
}

bool Files::Delete(const std::string& path) {
    TheWriter().WaitFor(path);
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool Files::Move(const std::string& from, const std::string& to) {
    TheWriter().WaitFor(from);
    TheWriter().WaitFor(to);
    if (FileFaults::Ask(Op::Move, from) != Go::Yes) return false;
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::rename(from, to, ec);
    return !ec;
}

int Files::RemoveStaleTemporaries(const std::string& dir) {
    // Our own writes of this process are finished first; their temporaries are not stale.
    TheWriter().WaitAll();
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // "<file>.tmp-<pid>-<hex>" from this writer, "<file>.tmp" from the builds before it.
        long pid = 0;
        const size_t mark = name.rfind(kTempMark);
        if (mark != std::string::npos && mark > 0) {
            const std::string tail = name.substr(mark + std::strlen(kTempMark));
            char* end = nullptr;
            pid = std::strtol(tail.c_str(), &end, 10);
            if (pid <= 0 || *end != '-' || end[1] == '\0' ||
                std::strspn(end + 1, "0123456789abcdef") != std::strlen(end + 1))
                continue;
            // Another running copy of the game may be writing it this moment.
            if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
        } else if (!(name.size() > 8 && name.ends_with(".txt.tmp"))) {
            continue;
        }
        // Files and links only, and a link goes without what it points at.
        const auto status = entry.symlink_status(ec);
        if (ec || !(fs::is_regular_file(status) || fs::is_symlink(status))) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace Host
