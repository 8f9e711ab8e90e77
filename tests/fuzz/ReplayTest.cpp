// Every committed seed and every input that once crashed a reader goes through its fuzz
// target on every test run: a mended crash stays mended, and the targets keep building.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzReplay, EverySeedAndEveryPastCrashReadsWithoutFault) {
    Fuzz::Init();
    const fs::path root = fs::path(DUSKMOOR_SOURCE_DIR) / "tests" / "fuzz";
    for (const Fuzz::Target& t : Fuzz::Targets()) {
        const auto seeds = FilesIn(root / "corpus" / t.name);
        EXPECT_FALSE(seeds.empty()) << "target " << t.name << " has no seeds in tests/fuzz/corpus/" << t.name;
        auto inputs = seeds;
        for (const auto& f : FilesIn(root / "crashes" / t.name)) inputs.push_back(f);
        for (const fs::path& f : inputs) {
            SCOPED_TRACE(f.string());
            std::ifstream in(f, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        }
    }
}

// A new save file joins the fuzzing with its record: every record a persister keeps has its
// line in the save target's table.
TEST(FuzzReplay, EverySavedRecordHasASaveTarget) {
    const fs::path source = fs::path(DUSKMOOR_SOURCE_DIR);
    std::ifstream in(source / "tests" / "fuzz" / "FuzzTargets.cpp");
    const std::string targets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex persister(R"(class\s+\w+\s+final\s*:[^{]*(?:CPersister|IPersister)<(\w+)>)");
    int records = 0;
    for (const auto& e : fs::recursive_directory_iterator(source / "src")) {
        if (e.path().extension() != ".h") continue;
        std::ifstream h(e.path());
        const std::string text((std::istreambuf_iterator<char>(h)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), persister), end; m != end; ++m) {
            ++records;
            const std::string record = (*m)[1];
            EXPECT_TRUE(std::regex_search(targets, std::regex("SaveRecord<[\\w:]*\\b" + record + ">")))
                << e.path().filename().string() << " saves " << record
                << ", which tests/fuzz/FuzzTargets.cpp does not fuzz (add it to kSaves)";
        }
    }
    EXPECT_GE(records, 5);
}

}  // namespace
