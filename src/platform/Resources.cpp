#include "platform/Resources.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace Host {
namespace {
std::string g_root = "resources";
std::string g_dataDir;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/duskmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/duskmoor";
    return "duskmoor-data";
}
}  // namespace

void Resources::SetRoot(std::string root) {
    g_root = std::move(root);
}
const std::string& Resources::Root() {
    return g_root;
}
std::string Resources::PathOf(const std::string& relative) {
    return g_root + "/" + relative;
}

bool Resources::Exists(const std::string& relative) {
    std::error_code ec;
    return fs::is_regular_file(PathOf(relative), ec);
}

std::optional<std::string> Resources::ReadText(const std::string& relative, bool logMissing) {
    auto text = Files::ReadText(PathOf(relative));
    if (!text && logMissing) Log::ContentError("missing resource: " + relative);
    return text;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path dir = PathOf(folder);
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string name = e.path().filename().string();
        if (!suffix.empty() && (name.size() < suffix.size() ||
                                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0))
            continue;
        out.push_back(folder + "/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Resources::Locate(const std::string& executablePath) {
    std::error_code ec;
    std::vector<fs::path> starts;
    if (!executablePath.empty()) starts.push_back(fs::absolute(fs::path(executablePath), ec).parent_path());
    starts.push_back(fs::current_path(ec));
    for (fs::path p : starts) {
        for (int up = 0; up < 6 && !p.empty(); ++up) {
            if (fs::is_regular_file(p / "resources" / "scenes" / "index.json", ec))
                return (p / "resources").string();
            if (p == p.parent_path()) break;
            p = p.parent_path();
        }
    }
    return "resources";
}

// ---- files ---------------------------------------------------------------------------------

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
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

namespace {
struct PendingRename {
    std::string tmp, target;
};
int g_batchDepth = 0;
std::vector<PendingRename> g_pending;
std::set<std::string> g_unseenFailures;
Files::FaultHook g_faultHook;

// False when the test seam makes this operation fail (errno is then EIO, as for a bad card).
bool Allowed(Files::Op op, const std::string& path) {
    if (!g_faultHook || g_faultHook(op, path) == Files::Fault::None) return true;
    errno = EIO;
    return false;
}

bool RenameOver(const std::string& tmp, const std::string& path) {
    std::error_code ec;
    if (!Allowed(Files::Op::Rename, path))
        ec = std::make_error_code(std::errc::io_error);
    else
        fs::rename(tmp, path, ec);
    if (ec) {
        Log::Error("cannot replace " + path + ": " + ec.message());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
}  // namespace

void Files::SetFaultHook(FaultHook hook) {
    g_faultHook = std::move(hook);
}

bool Files::ConsumeWriteFailure(const std::string& path) {
    return g_unseenFailures.erase(path) > 0;
}

Files::WriteBatch::WriteBatch() {
    ++g_batchDepth;
}

Files::WriteBatch::~WriteBatch() {
    if (--g_batchDepth > 0) return;
    std::vector<PendingRename> pending;
    pending.swap(g_pending);
    if (pending.empty()) return;
    // One flush for every temporary file of the batch, then the renames.
    if (FILE* f = std::fopen(pending.front().tmp.c_str(), "rb")) {
        if (::syncfs(fileno(f)) != 0) ::sync();
        std::fclose(f);
    } else {
        ::sync();
    }
    // The writers were told their files were saved; one that was not must hear of it later.
    for (const auto& p : pending)
        if (!RenameOver(p.tmp, p.target)) g_unseenFailures.insert(p.target);
}

bool Files::WriteTextAtomic(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    const bool batched = g_batchDepth > 0;
    FILE* f = Allowed(Op::Create, path) ? std::fopen(tmp.c_str(), "wb") : nullptr;
    if (!f) {
        Log::Error("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    errno = 0;
    bool ok = Allowed(Op::Write, path) && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = ok && std::fflush(f) == 0;
    if (!batched) ok = ok && Allowed(Op::Flush, path) && ::fsync(fileno(f)) == 0;
    const int err = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        Log::Error("cannot write " + path + ": " + std::strerror(err ? err : EIO));
        std::remove(tmp.c_str());
        return false;
    }
    g_unseenFailures.erase(path);
    if (batched) {
        for (const auto& p : g_pending)
            if (p.target == path) return true;  // written twice in one batch: the last text wins
        g_pending.push_back({tmp, path});
        return true;
    }
    return RenameOver(tmp, path);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (!Allowed(Op::Move, from)) return false;
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace Host
