#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace Host {
namespace {
std::string g_root = "resources";

// A packaged file system (the web's data package, a phone's app package) cannot be listed, or
// only slowly: it carries an index of its files, one relative path a line, written when it was
// packed. Resources as they lie in the source tree are listed as folders.
constexpr const char* kIndexName = "files.index";

struct Index {
    std::string root;
    bool present = false;
    std::vector<std::string> files;  // sorted
};

const Index& TheIndex() {
    static Index index;
    if (index.root == g_root) return index;
    index = Index{g_root, false, {}};
    Files::ReadFailure failure;
    const auto text = Files::ReadText(g_root + "/" + kIndexName, size_t{4} << 20, &failure);
    if (!text) return index;
    index.present = true;
    size_t at = 0;
    while (at < text->size()) {
        size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) index.files.push_back(std::move(line));
        at = end + 1;
    }
    std::sort(index.files.begin(), index.files.end());
    return index;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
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
    // With an error code, a filesystem failure comes back as false instead of an exception.
    std::error_code ec;
    return fs::is_regular_file(PathOf(relative), ec);
}

std::optional<std::string> Resources::ReadText(const std::string& relative, bool logMissing,
                                               size_t maxBytes) {
    Files::ReadFailure failure;
    auto text = Files::ReadText(PathOf(relative), maxBytes, &failure);
    if (text) return text;
    // Too large is never normal, even where a missing file is.
    if (failure.kind == Files::ReadFailure::TooLarge)
        Log::ContentError("resource " + relative + " is refused: " + failure.what);
    else if (logMissing)
        Log::ContentError("missing resource: " + relative);
    return text;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> out;
    if (const Index& index = TheIndex(); index.present) {
        const std::string prefix = folder + "/";
        for (auto it = std::lower_bound(index.files.begin(), index.files.end(), prefix);
             it != index.files.end() && it->compare(0, prefix.size(), prefix) == 0; ++it)
            if (it->find('/', prefix.size()) == std::string::npos && EndsWith(*it, suffix))
                out.push_back(*it);
        return out;
    }
    std::error_code ec;
    const fs::path dir = PathOf(folder);
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string name = e.path().filename().string();
        if (!EndsWith(name, suffix)) continue;
        out.push_back(folder + "/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Resources::Locate(const std::string& executablePath) {
    std::error_code ec;
    std::vector<fs::path> starts;
    // Started through PATH, argv[0] is a bare name: where the program file is, the system says.
    fs::path program = executablePath.find('/') == std::string::npos
                           ? fs::read_symlink("/proc/self/exe", ec)
                           : fs::absolute(fs::path(executablePath), ec);
    if (ec) program.clear();
    ec.clear();
    if (!program.empty()) {
        starts.push_back(program.parent_path());
        // An installed game: <prefix>/bin/duskmoor reads <prefix>/share/duskmoor/resources.
        const fs::path installed = program.parent_path().parent_path() / "share" / "duskmoor" / "resources";
        if (fs::is_regular_file(installed / "scenes" / "index.json", ec)) return installed.string();
    }
    starts.push_back(fs::current_path(ec));
    // A build tree or a copy beside the sources: the nearest resources/ above.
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

}  // namespace Host
