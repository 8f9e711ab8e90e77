#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace Host {
namespace {
std::string g_root = "resources";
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
