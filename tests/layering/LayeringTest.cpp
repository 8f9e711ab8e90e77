// The layers stay layers: every include, however it is written, and every link follows the
// graph of which layer may use which that the top-level CMakeLists.txt declares, and only the
// device layer talks to SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// One target of the report, written as kind, name, layer and then the libraries it links,
// separated by spaces.
struct LinkLine {
    std::string kind;  // "lib" or "test"
    std::string name;
    std::string layer;
    std::vector<std::string> links;
};

// The declared graph: "layer NAME DIR uses A B links C", then the link lines CMake saw.
class Graph {
public:
    void Add(const std::vector<std::string>& w) {
        const std::string& name = w[1];
        m_dirs.emplace_back(w[2] + "/", name);
        bool links = false;
        for (size_t i = 4; i < w.size(); ++i) {
            if (w[i] == "links") {
                links = true;
                continue;
            }
            (links ? m_links : m_uses)[name].insert(w[i]);
        }
        m_uses[name];
    }
    bool Has(const std::string& layer) const { return m_uses.count(layer) != 0; }

    // What a layer may include: itself, what it uses, and what those may use.
    std::set<std::string> Reach(const std::string& layer) const {
        std::set<std::string> out{layer};
        std::vector<std::string> todo{layer};
        while (!todo.empty()) {
            const std::string l = todo.back();
            todo.pop_back();
            auto it = m_uses.find(l);
            if (it == m_uses.end()) continue;
            for (const std::string& u : it->second)
                if (out.insert(u).second) todo.push_back(u);
        }
        return out;
    }
    // What a layer may link: what it may include, and what it names to link only.
    std::set<std::string> Linkable(const std::string& layer) const {
        std::set<std::string> out = Reach(layer);
        auto it = m_links.find(layer);
        if (it != m_links.end()) out.insert(it->second.begin(), it->second.end());
        return out;
    }
    // src/platform/sdl/Device.h -> sdl: the longest declared folder holding the file.
    std::string LayerOfSource(const std::string& file) const {
        std::string best;
        size_t bestLength = 0;
        for (const auto& [dir, layer] : m_dirs) {
            if (StartsWith(file, dir) && dir.size() > bestLength) {
                best = layer;
                bestLength = dir.size();
            }
        }
        return best;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_dirs;  // "src/ui/" -> ui
    std::map<std::string, std::set<std::string>> m_uses;
    std::map<std::string, std::set<std::string>> m_links;
};

struct Report {
    Graph graph;
    std::vector<LinkLine> lines;
    std::map<std::string, std::string> testLayers;  // tests/<folder> -> layer
};

Report ReadReport() {
    Report r;
    std::ifstream in(DUSKMOOR_LAYERING_REPORT);
    for (std::string line; std::getline(in, line);) {
        auto w = Words(line);
        if (w.size() >= 4 && w[0] == "layer") {
            r.graph.Add(w);
        } else if (w.size() >= 3) {
            r.lines.push_back({w[0], w[1], w[2], {w.begin() + 3, w.end()}});
            if (w[0] == "test") r.testLayers[fs::path(w[1]).filename().string()] = w[2];
        }
    }
    return r;
}

// velmora_ui -> ui, duskmoor_shell -> shell, velmora_sdl -> sdl, duskmoor_app -> app.
std::string LayerOfLibrary(const std::string& lib) {
    const size_t cut = lib.find('_');
    return cut == std::string::npos ? lib : lib.substr(cut + 1);
}

struct Include {
    int line;
    std::string text;  // what is between the quotes or angle brackets
    bool angled;
};

std::vector<Include> IncludesIn(std::istream& in) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::smatch m;
        if (std::regex_search(line, m, include)) out.push_back({n, m[2], m[1] == "<"});
    }
    return out;
}

bool IsSdlHeader(const std::string& text) {
    return StartsWith(text, "SDL") || StartsWith(text, "SDL2/");
}

// Resolves includes the way the compiler does for our targets, and judges them against the
// graph. Files are named relative to the source tree.
class Checker {
public:
    explicit Checker(const Report& report) : m_report(report) {}

    // The file an include names inside the source tree, or nothing (a system or package
    // header). Quoted includes look beside the including file first; every target sees src/,
    // and the test programs also see tests/.
    std::optional<std::string> Resolve(const std::string& from, const Include& inc) const {
        std::vector<fs::path> bases;
        if (!inc.angled) bases.push_back(fs::path(from).parent_path());
        bases.emplace_back("src");
        if (StartsWith(from, "tests/")) bases.emplace_back("tests");
        for (const fs::path& base : bases) {
            const fs::path p = (base / inc.text).lexically_normal();
            const std::string rel = p.generic_string();
            if (StartsWith(rel, "..")) continue;
            if (fs::is_regular_file(fs::path(DUSKMOOR_SOURCE_DIR) / p)) return rel;
        }
        return std::nullopt;
    }

    // The layer whose rules a file follows: its src/ folder, its test program's layer, the
    // test support ("support", "main"), or the benchmarks ("bench"). Empty when it is in none.
    std::string LayerOf(const std::string& file) const {
        if (StartsWith(file, "src/")) return m_report.graph.LayerOfSource(file);
        if (StartsWith(file, "bench/")) return "bench";
        // Every test program's main: it includes only the registrations of the layers its
        // program links, each behind the define CMake sets for that program.
        if (file == "tests/support/TestMain.cpp") return "main";
        if (StartsWith(file, "tests/support/")) return "support";
        if (StartsWith(file, "tests/")) {
            const std::string folder = std::next(fs::path(file).begin())->string();
            auto t = m_report.testLayers.find(folder);
            return t == m_report.testLayers.end() ? "" : t->second;
        }
        return "";
    }

    // Why this include breaks the layering, or nothing when it does not.
    std::optional<std::string> Problem(const std::string& from, const Include& inc) const {
        const std::string where = from + ":" + std::to_string(inc.line) + ": " + inc.text + ": ";
        const std::string own = LayerOf(from);
        if (own.empty()) return where + "the file is in no layer";
        if (IsSdlHeader(inc.text) && own != "sdl") return where + "only platform/sdl/ includes SDL";
        const auto target = Resolve(from, inc);
        if (!target) return std::nullopt;
        const bool fromTests = StartsWith(from, "tests/");
        if (StartsWith(*target, "tests/") && !fromTests)
            return where + "reaches into the tests (" + *target + ")";
        if (StartsWith(*target, "bench/") && own != "bench") return where + "reaches into the benchmarks";
        const std::string theirs = LayerOf(*target);
        if (theirs.empty() || theirs == own || theirs == "support") return std::nullopt;
        if (Reach(own, fromTests).count(theirs) == 0)
            return where + own + " may not use " + theirs + " (" + *target + ")";
        return std::nullopt;
    }

    // The benchmarks measure the whole program; the test support stands on the device layer,
    // which every test program links to drive it.
    std::set<std::string> Reach(const std::string& own, bool fromTests) const {
        if (own == "bench" || own == "main") return m_report.graph.Reach("app");
        if (own == "support") return m_report.graph.Reach("sdl");
        std::set<std::string> reach = m_report.graph.Reach(own);
        if (fromTests) reach.insert("sdl");
        return reach;
    }

    std::vector<std::string> ProblemsInSource(const std::string& from, const std::string& source) const {
        std::istringstream in(source);
        std::vector<std::string> out;
        for (const Include& inc : IncludesIn(in))
            if (auto p = Problem(from, inc)) out.push_back(*p);
        return out;
    }

    // Why a library or test program links what it should not, one line per link.
    std::vector<std::string> LinkProblems(const LinkLine& l) const {
        std::vector<std::string> out;
        if (!m_report.graph.Has(l.layer) && l.layer != "none") {
            out.push_back(l.name + ": unknown layer " + l.layer);
            return out;
        }
        std::set<std::string> may =
            l.layer == "none" ? std::set<std::string>{} : m_report.graph.Linkable(l.layer);
        if (l.kind == "test") may.insert("sdl");
        for (const std::string& dep : l.links) {
            if (may.count(LayerOfLibrary(dep)) == 0)
                out.push_back(l.kind + " " + l.name + " (" + l.layer + ") links " + dep);
        }
        return out;
    }

private:
    const Report& m_report;
};

std::vector<std::string> SourcesUnder(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(DUSKMOOR_SOURCE_DIR) / folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            out.push_back(fs::relative(entry.path(), DUSKMOOR_SOURCE_DIR).generic_string());
    }
    return out;
}

std::string ReadFile(const std::string& rel) {
    std::ifstream in(fs::path(DUSKMOOR_SOURCE_DIR) / rel);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Layering : public ::testing::Test {
protected:
    void SetUp() override {
        m_report = ReadReport();
        ASSERT_TRUE(m_report.graph.Has("platform")) << "no layer graph in " << DUSKMOOR_LAYERING_REPORT;
    }
    Report m_report;
};

TEST_F(Layering, EveryIncludeFollowsTheGraph) {
    const Checker checker(m_report);
    size_t resolved = 0;
    for (const char* folder : {"src", "tests", "bench"}) {
        for (const std::string& file : SourcesUnder(folder)) {
            for (const std::string& problem : checker.ProblemsInSource(file, ReadFile(file)))
                ADD_FAILURE() << problem;
            std::ifstream in(fs::path(DUSKMOOR_SOURCE_DIR) / file);
            for (const Include& inc : IncludesIn(in)) resolved += checker.Resolve(file, inc).has_value();
        }
    }
    EXPECT_GT(resolved, 1000u) << "the includes no longer resolve against the tree";
}

// Each form an include can take, planted where it does not belong, is caught; the same forms
// where they do belong are not.
TEST_F(Layering, PlantedIncludesFail) {
    struct Case {
        const char* file;
        const char* line;
        bool breaks;
    };
    const Case cases[] = {
        {"src/core/Timer.cpp", "#include <tapquest/TQConstants.h>", true},
        {"src/core/Timer.cpp", "#include \"tapquest/TQConstants.h\"", true},
        {"src/tween/Easing.cpp", "#include \"../tapquest/TQConstants.h\"", true},
        {"src/puzzle/kinds/HanoiUnit.cpp", "  #  include \"../../tapquest/TQConstants.h\"", true},
        // Below it in the order, but not a layer it uses.
        {"src/privacypolicy/PrivacyPolicyManager.cpp", "#include \"tapquest/TQConstants.h\"", true},
        {"src/audio/AudioManager.cpp", "#include \"tween/Easing.h\"", true},
        {"src/ui/ColorExt.cpp", "#include \"platform/sdl/Device.h\"", true},
        {"src/ui/ColorExt.cpp", "#include <SDL.h>", true},
        {"bench/persistence.cpp", "#include \"../tests/serialization/StandInPersisters.h\"", true},
        {"src/core/Timer.cpp", "#include \"../../tests/support/TestSupport.h\"", true},
        {"tests/core/EngineTest.cpp", "#include \"tapquest/TQConstants.h\"", true},
        {"src/tapquest/TQConstants.cpp", "#include <puzzle/PuzzleUnit.h>", false},
        {"src/puzzle/kinds/HanoiUnit.cpp", "#include \"../PuzzleUnit.h\"", false},
        {"src/shell/DMMenuController.cpp", "#include \"../platform/Log.h\"", false},
        {"tests/core/EngineTest.cpp", "#include \"support/TestSupport.h\"", false},
        {"tests/puzzle/TappingTest.cpp", "#include \"serialization/StandInPersisters.h\"", false},
        {"src/core/Timer.cpp", "#include <vector>", false},
    };
    const Checker checker(m_report);
    for (const Case& c : cases) {
        const auto problems = checker.ProblemsInSource(c.file, c.line);
        EXPECT_EQ(!problems.empty(), c.breaks)
            << c.file << ": " << c.line << (problems.empty() ? "" : "\n  " + problems.front());
    }
}

TEST_F(Layering, LibrariesAndTestProgramsLinkOnlyWhatTheyUse) {
    const Checker checker(m_report);
    size_t tests = 0, libs = 0;
    for (const LinkLine& l : m_report.lines) {
        tests += l.kind == "test";
        libs += l.kind == "lib";
        for (const std::string& problem : checker.LinkProblems(l)) ADD_FAILURE() << problem;
    }
    EXPECT_GT(tests, 5u);
    EXPECT_GT(libs, 10u);

    const LinkLine planted[] = {
        {"lib", "duskmoor_privacypolicy", "privacypolicy", {"velmora_core", "velmora_tapquest"}},
        {"lib", "velmora_platform", "platform", {"velmora_sdl"}},
        {"lib", "velmora_ui", "ui", {"duskmoor_crosspromo"}},
        {"test", "tests/core", "core", {"velmora_puzzle"}},
    };
    for (const LinkLine& l : planted) EXPECT_FALSE(checker.LinkProblems(l).empty()) << l.name << " links up";
}

}  // namespace
