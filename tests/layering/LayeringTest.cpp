// The layers stay layers: every include and every link points down the layer order that the
// top-level CMakeLists.txt gives, and only the device layer talks to SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One target of the report, written as kind, name, layer and then the libraries it links,
// separated by spaces.
struct LinkLine {
    std::string kind;  // "lib" or "test"
    std::string name;
    std::string layer;
    std::vector<std::string> links;
};

// The order runs from the lowest layer to the highest; Ranks takes the index in it as the rank.
struct Report {
    std::vector<std::string> order;
    std::vector<LinkLine> lines;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The line "lib velmora_ui ui velmora_platform" becomes kind lib, name velmora_ui, layer ui and
// one link. A file that can't be opened gives an empty report, which SetUp turns into a failure.
Report ReadReport() {
    Report r;
    std::ifstream in(DUSKMOOR_LAYERING_REPORT);
    for (std::string line; std::getline(in, line);) {
        auto w = Words(line);
        // Must come before w[0] is read, as a blank line yields no words.
        if (w.empty()) continue;
        if (w[0] == "order") {
            r.order.assign(w.begin() + 1, w.end());
        } else if (w.size() >= 3) {
            r.lines.push_back({w[0], w[1], w[2], {w.begin() + 3, w.end()}});
        }
    }
    return r;
}

// Position in the layer order; the program sits above every layer, and "none" below all.
class Ranks {
public:
    // With five layers in the order they get ranks 0 to 4, "app" gets 5 and "none" -1. A target in
    // "none" can thus be linked from everywhere but can itself link only to "none".
    explicit Ranks(const std::vector<std::string>& order) {
        for (size_t i = 0; i < order.size(); ++i) m_rank[order[i]] = static_cast<int>(i);
        m_rank["app"] = static_cast<int>(order.size());
        m_rank["none"] = -1;
    }
    bool Has(const std::string& layer) const { return m_rank.count(layer) != 0; }
    // Throws for an unknown layer, so callers check Has, or a non-empty LayerOfLibrary, first.
    int Of(const std::string& layer) const { return m_rank.at(layer); }
    // velmora_ui -> ui, duskmoor_shell -> shell, velmora_sdl -> platform.
    std::string LayerOfLibrary(const std::string& lib) const {
        // The prefix rule below would give "sdl" here, so this library is mapped by hand.
        if (lib == "velmora_sdl") return "platform";
        // Cuts at the first underscore; a name without one is taken as the layer itself. An empty
        // result means that no known layer matches.
        const size_t cut = lib.find('_');
        const std::string layer = cut == std::string::npos ? lib : lib.substr(cut + 1);
        return Has(layer) ? layer : "";
    }

private:
    std::map<std::string, int> m_rank;
};

struct Include {
    std::string file;  // relative to the source tree
    int line;
    std::string text;  // what is between the quotes or angle brackets
    bool angled;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
    // Group 1 is the opening mark and group 2 the path. The match is anchored to the start of the
    // line, so an include behind // is ignored, but preprocessor conditions are not evaluated: an
    // include in an inactive #if branch counts too.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    const fs::path root = fs::path(DUSKMOOR_SOURCE_DIR) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        // The generic form uses forward slashes on every platform, which the prefix checks such as
        // "src/platform/sdl/" depend on.
        const std::string rel = fs::relative(entry.path(), DUSKMOOR_SOURCE_DIR).generic_string();
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            std::smatch m;
            if (std::regex_search(line, m, include)) out.push_back({rel, n, m[2], m[1] == "<"});
        }
    }
    return out;
}

bool IsSdlHeader(const Include& inc) {
    // rfind with position 0 is a prefix test. "SDL.h" and "SDL2/SDL.h" match,
    // "platform/sdl/FontLibrary.h" does not.
    return inc.text.rfind("SDL", 0) == 0 || inc.text.rfind("SDL2/", 0) == 0;
}

// The layer a file belongs to: src/<layer>/..., or the layer of its test program's folder.
std::string LayerOfFile(const std::string& file, const std::map<std::string, std::string>& testLayers) {
    // src/ui/gestures/CTappable.h gives "ui"; tests/input/GesturesTest.cpp looks up "input" in
    // testLayers. An unknown test folder gives an empty string, which the caller reports as a file
    // in no layer.
    const fs::path p(file);
    auto it = p.begin();
    const std::string top = (it++)->string();
    const std::string folder = it == p.end() ? "" : it->string();
    if (top == "src") return folder;
    auto t = testLayers.find(folder);
    return t == testLayers.end() ? "" : t->second;
}

class Layering : public ::testing::Test {
protected:
    void SetUp() override {
        m_report = ReadReport();
        // A fatal failure here keeps the test body from running with m_ranks still null.
        ASSERT_FALSE(m_report.order.empty()) << "no layer order in " << DUSKMOOR_LAYERING_REPORT;
        m_ranks = std::make_unique<Ranks>(m_report.order);
        for (const auto& l : m_report.lines)
            if (l.kind == "test") m_testLayers[fs::path(l.name).filename().string()] = l.layer;
    }

    Report m_report;
    std::unique_ptr<Ranks> m_ranks;
    std::map<std::string, std::string> m_testLayers;  // tests/<folder> -> layer
};

TEST_F(Layering, IncludesPointOnlyDown) {
    size_t checked = 0;
    for (const char* folder : {"src", "tests", "bench"}) {
        for (const Include& inc : IncludesUnder(folder)) {
            const std::string own =
                folder == std::string("bench") ? "app" : LayerOfFile(inc.file, m_testLayers);
            const std::string where = inc.file + ":" + std::to_string(inc.line) + ": " + inc.text;
            // Shared test helpers are exempt, and have to be skipped before the assertion that the
            // file has a layer.
            if (inc.file.rfind("tests/support/", 0) == 0) continue;
            ASSERT_TRUE(m_ranks->Has(own)) << where << ": the file is in no layer";
            if (inc.angled) continue;
            // "platform/Content.h" gives "platform". A name without a slash is kept whole and then
            // matches no layer.
            const std::string target = inc.text.substr(0, inc.text.find('/'));
            if (!m_ranks->Has(target)) continue;  // beside the file, or a test helper
            ++checked;
            // Equal ranks pass, so files of one layer may include each other.
            EXPECT_LE(m_ranks->Of(target), m_ranks->Of(own))
                << where << ": " << own << " reaches up to " << target;
            // The framework talks to the host through platform/, never to the device layer.
            if (inc.text.rfind("platform/sdl/", 0) == 0 && inc.file.rfind("src/", 0) == 0) {
                // Ranks can't catch this one, because platform/ and platform/sdl/ both count as
                // the layer "platform".
                EXPECT_TRUE(own == "app" || inc.file.rfind("src/platform/sdl/", 0) == 0)
                    << where << ": only the program and platform/sdl/ see the device layer";
            }
        }
    }
    // Guards against an empty pass: if the pattern or the folders stopped matching, the loop would
    // find nothing to object to.
    EXPECT_GT(checked, 100u);
}

TEST_F(Layering, OnlyTheDeviceLayerIncludesSdl) {
    for (const char* folder : {"src", "tests", "bench"}) {
        for (const Include& inc : IncludesUnder(folder)) {
            // Looks at quoted and angled includes alike, whereas the layer check above passes over
            // the angled ones.
            if (!IsSdlHeader(inc)) continue;
            EXPECT_EQ(inc.file.rfind("src/platform/sdl/", 0), 0u)
                << inc.file << ":" << inc.line << ": includes " << inc.text;
        }
    }
}

TEST_F(Layering, LibrariesAndTestProgramsLinkOnlyDown) {
    size_t tests = 0;
    for (const auto& l : m_report.lines) {
        // Fatal, because Of would throw for an unknown layer further down.
        ASSERT_TRUE(m_ranks->Has(l.layer)) << l.name << ": unknown layer " << l.layer;
        tests += l.kind == "test";
        for (const std::string& dep : l.links) {
            const std::string depLayer = m_ranks->LayerOfLibrary(dep);
            if (dep == "duskmoor_app") {
                EXPECT_EQ(l.layer, "app") << l.name << " links the whole program";
                continue;
            }
            ASSERT_FALSE(depLayer.empty()) << l.name << " links " << dep << ", which is in no layer";
            EXPECT_LE(m_ranks->Of(depLayer), m_ranks->Of(l.layer))
                << l.kind << " " << l.name << " (" << l.layer << ") links " << dep << " (" << depLayer << ")";
            // Both libraries have the rank of "platform", so the comparison above lets this link
            // through and it needs a check of its own.
            if (l.name == "velmora_platform") {
                EXPECT_NE(dep, "velmora_sdl") << "the host links the device layer";
            }
        }
    }
    // As with the includes, a report without test programs must not pass unnoticed.
    EXPECT_GT(tests, 5u);
}

}  // namespace
