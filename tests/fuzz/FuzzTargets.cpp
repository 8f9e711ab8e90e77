#include "FuzzTargets.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

#include "app/Registry.h"
#include "crosspromo/CrossPromoFeed.h"
#include "crosspromo/CrossPromoPersisterData.h"
#include "platform/Content.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/PictureHeader.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "privacypolicy/PrivacyPolicyPersister.h"
#include "serialization/CJson.h"
#include "shell/SettingsData.h"
#include "tapquest/Diary.h"
#include "tapquest/Hints.h"
#include "tapquest/InventoryData.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQDialogController.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQSceneData.h"

// A promise the reader broke: fatal, so that libFuzzer keeps the input.
#define FUZZ_EXPECT(cond, what)                                                   \
    do {                                                                          \
        if (!(cond)) {                                                            \
            std::fprintf(stderr, "fuzz: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                         \
        }                                                                         \
    } while (0)

namespace Fuzz {
namespace {

namespace fs = std::filesystem;

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of our own for the files a target writes, removed when the process ends.
struct Scratch {
    fs::path path;
    Scratch() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("duskmoor-fuzz-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

Scratch& ScratchDir() {
    static Scratch scratch;
    return scratch;
}

// ---- string tables -------------------------------------------------------------------

void StringTable(const std::uint8_t* data, std::size_t size) {
    Host::LogCapture quiet(false);
    Velmora::Serialization::CJson json;
    const auto table = json.Deserialize(Text(data, size), "locale/locale_fuzz.json");
    // Whatever it kept came from the text.
    for (const auto& [id, text] : table)
        FUZZ_EXPECT(id.size() + text.size() <= size, "an entry longer than the table");
}

// ---- save records --------------------------------------------------------------------

// What the game does with a save file's text: read it leniently (the serializer treats a throw
// as an unreadable file), and when it reads, the record it writes back must read back the same.
template <class T>
void SaveRecord(std::string_view text) {
    T record;
    bool read = false;
    try {
        read = Host::FieldJson::FromText(text, record, Host::FieldMode::Lenient);
    } catch (const std::exception&) {
        return;
    }
    if (!read) return;
    const std::string saved = Host::FieldJson::ToText(record);
    T again;
    std::vector<std::string> errors;
    FUZZ_EXPECT(Host::FieldJson::FromText(saved, again, Host::FieldMode::Lenient, &errors),
                "a save the game wrote does not read back");
    FUZZ_EXPECT(Host::FieldJson::ToText(again) == saved, "a save changes when read back and written again");
}

struct SaveKind {
    const char* name;
    void (*read)(std::string_view);
};

// One line per record the game keeps in a file of its own.
const SaveKind kSaves[] = {
    {"progress", SaveRecord<Velmora::Tapquest::TQProgressData>},
    {"scene", SaveRecord<Velmora::Tapquest::TQSceneData>},
    {"map", SaveRecord<Velmora::Tapquest::MapData>},
    {"inventory", SaveRecord<Velmora::Tapquest::InventoryData>},
    {"settings", SaveRecord<Velmora::SettingsData>},
    {"hints", SaveRecord<Velmora::Tapquest::HintProgressData>},
    {"diary", SaveRecord<Velmora::Tapquest::NoteDiaryData>},
    {"notes", SaveRecord<Velmora::Tapquest::NoteSolutionData>},
    {"crosspromo", SaveRecord<CrossPromo::CrossPromoPersisterData>},
    {"privacypolicy", SaveRecord<PrivacyPolicy::PrivacyPolicyPersisterData>},
    {"dialog", SaveRecord<Velmora::Tapquest::TQDialogRecord>},
};

// The first line names the record ("settings"); an input without a known name picks one by
// its first byte, so every mutation still reaches some reader.
void SaveFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    Host::LogCapture quiet(false);
    std::string_view text = Text(data, size);
    const std::size_t eol = text.find('\n');
    const SaveKind* kind = &kSaves[data[0] % std::size(kSaves)];
    if (eol != std::string_view::npos) {
        for (const SaveKind& k : kSaves) {
            if (text.substr(0, eol) == k.name) {
                kind = &k;
                text.remove_prefix(eol + 1);
                break;
            }
        }
    }
    kind->read(text);
}

// ---- scene content -------------------------------------------------------------------

// The input is up to four templates, prefabs/f/a .. d, parted by a line "=====", so that they
// can place each other ("template": "prefabs/f/b"); the first is also read as an engine scene.
constexpr std::string_view kPart = "\n=====\n";
constexpr const char* kNames[] = {"a", "b", "c", "d"};

void ContentFolder(const std::uint8_t* data, std::size_t size) {
    Host::LogCapture quiet(false);
    const fs::path folder = ScratchDir().path / "prefabs" / "f";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    std::string_view rest = Text(data, size);
    std::string_view first;
    for (std::size_t i = 0; i < std::size(kNames) && (i == 0 || !rest.empty()); ++i) {
        const std::size_t cut = i + 1 < std::size(kNames) ? rest.find(kPart) : std::string_view::npos;
        const std::string_view part = rest.substr(0, cut);
        if (i == 0) first = part;
        std::ofstream(folder / (std::string(kNames[i]) + ".prefab.json"), std::ios::binary)
            .write(part.data(), static_cast<std::streamsize>(part.size()));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + kPart.size());
    }
    Host::Resources::ClearCaches();
    Host::World world;
    Host::Content::BuildFolder(world, "prefabs/f");
    Host::Content::BuildSceneFromText(world, first, "scenes/Fuzz.scene.json");
}

// ---- picture headers -----------------------------------------------------------------

// A picture's size from its header, before anything is decoded: whatever it accepts is within
// the limits, and it never reads past the bytes it was given (the sanitizers watch that).
void PictureHeader(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so that a read one past the end is a reported overflow.
    std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    const auto picture = Host::CheckPictureHeader(bytes.data(), bytes.size(), &error);
    if (!picture) {
        FUZZ_EXPECT(!error.empty(), "a refused picture without a reason");
        return;
    }
    FUZZ_EXPECT(picture->width > 0 && picture->height > 0, "a picture of no size accepted");
    FUZZ_EXPECT(picture->width <= Host::kMaxPictureSide && picture->height <= Host::kMaxPictureSide,
                "a picture side beyond the limit accepted");
    FUZZ_EXPECT(std::int64_t{picture->width} * picture->height <= Host::kMaxPicturePixels,
                "a picture beyond the pixel budget accepted");
}

// ---- promotion feed ------------------------------------------------------------------

// A downloaded feed: refused with a reason and the record untouched, or accepted within its
// limits with nothing but http and https picture addresses.
void PromotionFeed(const std::uint8_t* data, std::size_t size) {
    Host::LogCapture quiet(false);
    CrossPromo::CrossPromoPersisterData feed;
    feed.banners.push_back({"https://example.org/kept.png", "https://example.org/kept"});
    const CrossPromo::CrossPromoPersisterData before = feed;
    std::string error;
    const CrossPromo::FeedLimits limits;
    if (!CrossPromo::ParseFeed(Text(data, size), feed, error, limits)) {
        FUZZ_EXPECT(!error.empty(), "a refused feed without a reason");
        FUZZ_EXPECT(feed == before, "a refused feed changed the record");
        return;
    }
    FUZZ_EXPECT(feed.banners.size() <= limits.maxEntries && feed.popups.size() <= limits.maxEntries,
                "a feed beyond its entry limit accepted");
    for (const auto* list : {&feed.banners, &feed.popups}) {
        for (const CrossPromo::IconData& icon : *list) {
            FUZZ_EXPECT(icon.img.size() <= limits.maxAddressLength, "a picture address beyond its limit");
            // Schemes are case-blind: "HTTPS://" is as good as "https://".
            std::string scheme = icon.img.substr(0, 8);
            for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            FUZZ_EXPECT(scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0,
                        "a picture address that is not http or https accepted");
        }
    }
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"strings", StringTable},    {"saves", SaveFile},     {"content", ContentFolder},
        {"pictures", PictureHeader}, {"feed", PromotionFeed},
    };
    return targets;
}

const Target* FindTarget(const std::string& name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

void Init() {
    static bool done = false;
    if (done) return;
    done = true;
    Duskmoor::RegisterAllComponents();
    Host::Resources::SetRoot(ScratchDir().path.string());
    Host::Files::SetDataDir((ScratchDir().path / "data").string());
    fs::create_directories(ScratchDir().path / "data");
}

}  // namespace Fuzz
