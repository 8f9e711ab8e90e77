#pragma once
// Packaged resources under resources/ (beside the executable, or where --resources points),
// and the persistent data folder.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Host {

class Resources {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();
    // "scenes/Menu.scene.json" -> "<root>/scenes/Menu.scene.json"
    static std::string PathOf(const std::string& relative);
    static bool Exists(const std::string& relative);
    // A text resource; logs an error naming the path when it is missing or larger than
    // `maxBytes`.
    static std::optional<std::string> ReadText(const std::string& relative, bool logMissing = true,
                                               size_t maxBytes = size_t{16} << 20);
    // Files directly in a folder (relative paths, sorted), optionally only those ending in `suffix`.
    static std::vector<std::string> ListFolder(const std::string& folder, const std::string& suffix = "");
    // Finds resources/ by walking up from the executable's folder and the working directory.
    static std::string Locate(const std::string& executablePath);
    // Forgets cached parsed templates (after content changes on disk).
    static void ClearCaches();
};

// The persistent data folder and the files in it.
//
// Saves are durable without stalling a frame: the game thread hands whole-file snapshots to one
// writer thread, which writes them in the order they came. Each lands atomically: a temporary
// file with a unique name beside the target, created exclusively and never through a link, is
// written, flushed to storage, renamed over the target (replacing a link there, not following
// it), and then the folder is flushed. A crash at any moment leaves every target old or new.
// Reading, testing or moving a path with a write still queued waits for that write first.
class Files {
public:
    // The persistent data folder for saves.
    static void SetDataDir(std::string dir);
    static const std::string& DataDir();
    static std::string Combine(const std::string& a, const std::string& b);
    // A name that content or a save gives for a file in a known folder must stay in that
    // folder: not empty, no separator of either kind, no "..".
    static bool IsPlainName(const std::string& name);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);

    // What kept ReadText from giving a file's text.
    struct ReadFailure {
        enum Kind { None, Missing, NotAFile, TooLarge, Unreadable } kind = None;
        std::string what;  // for a log line: "it is larger than 1048576 bytes (52428800)"
    };
    // Every read has a limit; anything larger is refused before it is read.
    static constexpr size_t kDefaultReadLimit = size_t{16} << 20;
    // A whole regular file of at most `maxBytes`; nothing otherwise, and `failure` says why.
    static std::optional<std::string> ReadText(const std::string& path, size_t maxBytes = kDefaultReadLimit,
                                               ReadFailure* failure = nullptr);
    // The first `bytes` of a regular file (all of it when it is shorter), however long it is.
    static std::optional<std::string> ReadStart(const std::string& path, size_t bytes,
                                                ReadFailure* failure = nullptr);

    // Replaces the file now, on the calling thread (tools, tests). On failure the old file is
    // untouched, an error is logged and false is returned.
    static bool WriteTextAtomic(const std::string& path, const std::string& text);

    // Hands a snapshot of the whole file to the writer and returns at once. A failure on the
    // writer is one error line (logged on the game thread at its next frame or wait) and keeps
    // the old file.
    static void QueueWrite(std::string path, std::string text);
    // While a batch lives, queued writes are held and then handed over together: the writer
    // writes and flushes all their temporary files before it renames any of them.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };
    // Blocks until every queued write is on storage, then logs the writer's failures. For
    // quitting, going to the background and a new game.
    static void WaitForWrites();
    // Whether a write to `path` is queued and not yet done.
    static bool IsWritePending(const std::string& path);
    // Logs the writer's failures on the calling thread; the world calls it every frame.
    static void ReportWriteFailures();
    // True once after a write to `path` failed where its caller could not see it (on the
    // writer thread, or at the rename of a batch): whoever remembers what the file holds must
    // forget it.
    static bool ConsumeWriteFailure(const std::string& path);

    static bool Delete(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    // Renames a file (or folder) aside; false when it fails.
    static bool Move(const std::string& from, const std::string& to);
    // Removes the temporary files a killed save left in `dir` (ours only, by their naming);
    // returns how many went.
    static int RemoveStaleTemporaries(const std::string& dir);
};

}  // namespace Host
