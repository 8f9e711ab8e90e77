#pragma once
// Packaged resources under resources/ (beside the executable, or where --resources points),
// and the persistent data folder.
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
    // A text resource; logs an error naming the path when it is missing.
    static std::optional<std::string> ReadText(const std::string& relative, bool logMissing = true);
    // Files directly in a folder (relative paths, sorted), optionally only those ending in `suffix`.
    static std::vector<std::string> ListFolder(const std::string& folder, const std::string& suffix = "");
    // Finds resources/ by walking up from the executable's folder and the working directory.
    static std::string Locate(const std::string& executablePath);
    // Forgets cached parsed templates (after content changes on disk).
    static void ClearCaches();
};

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
    static std::optional<std::string> ReadText(const std::string& path);
    // Atomic: writes a sibling temporary file, flushes it, renames it over the target.
    // On failure the old file is untouched, an error is logged and false is returned.
    static bool WriteTextAtomic(const std::string& path, const std::string& text);

    // While a batch lives, atomic writes only write their temporary files; when it ends, one
    // flush of the file system makes them all durable and then each is renamed over its
    // target. Saving many files this way costs one flush instead of one per file, and a
    // crash still leaves every target either old or new, never truncated.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };
    static bool Delete(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    // Renames a file (or folder) aside; false when it fails.
    static bool Move(const std::string& from, const std::string& to);

    // True once after a write to `path` failed where its caller could not see it (a batched
    // save that failed at its rename): whoever remembers what the file holds must forget it.
    static bool ConsumeWriteFailure(const std::string& path);

    // The seam for tests of what a full disk, a dying card or a killed process does to the
    // saves: the hook is asked before each file operation and may make it fail.
    enum class Op { Create, Write, Flush, Rename, Move };
    enum class Fault { None, Fail };
    using FaultHook = std::function<Fault(Op op, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace Host
