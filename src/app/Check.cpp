#include "app/Check.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "app/CheckAdventure.h"
#include "app/Walkthrough.h"
#include "core/ISceneBuilder.h"
#include "locale/LocaleText.h"
#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/FontLibrary.h"
#include "serialization/CJson.h"
#include "tapquest/Diary.h"
#include "tapquest/Hints.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQSceneBuilder.h"
#include "tapquest/TQSceneData.h"

namespace Duskmoor {
namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;
using Host::DidYouMean;
using Host::NearestName;
using Host::Quote;

// These paths are relative to the resource root. Files in the first folder are compared with what
// the scene builders in the layout write, then read again on their own.
constexpr const char* kSceneTemplates = "saveddata/scenedata";
constexpr const char* kEntityTemplates = "prefabs/entities";
constexpr const char* kLayout = "authoring/scenes.scene.json";

// The size test must come first: for a string shorter than the suffix the subtraction would wrap
// round to a huge position and compare would throw.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// With anyCase only s is lowered, so part must already be given in lower case: "sprite" finds both
// m_sprite and m_iconSprite.
bool Contains(const std::string& s, std::string_view part, bool anyCase = false) {
    if (!anyCase) return s.find(part) != std::string::npos;
    std::string lower = s;
    // The parameter is unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find(part) != std::string::npos;
}

// Keys whose strings are text ids: m_textId, m_localeId, m_titleTextIds, m_incorrectNotifIds.
bool IsTextIdKey(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The match is at the end of the key, so m_titleTextIds counts while m_textIdPrefix does not.
    for (std::string_view end : {"textid", "textids", "localeid", "localeids", "notifid", "notifids"})
        if (EndsWith(lower, end)) return true;
    return false;
}

// Resource paths of files under a folder, recursively, sorted.
std::vector<std::string> FilesUnder(const std::string& folder, std::string_view suffix) {
    // Paths come back with the folder in front and forward slashes, the form the resource
    // functions take, so a result can be passed straight to them.
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path root = Host::Resources::PathOf(folder);
    // A folder that does not exist gives an empty list, not an error.
    if (!fs::is_directory(root, ec)) return out;
    // The error_code overloads keep a directory that cannot be read from throwing; the walk then
    // stops and what was found so far is returned.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = folder + "/" + fs::relative(it->path(), root, ec).generic_string();
        if (EndsWith(rel, suffix)) out.push_back(rel);
    }
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The stems of the clips in an audio folder ("audio/sfx/click.ogg" -> "click").
std::set<std::string> ClipNames(const std::string& folder) {
    std::set<std::string> names;
    // The empty suffix lets every file through, and the set merges clips that differ only in
    // extension: click.ogg and click.wav are both "click".
    for (const auto& f : FilesUnder(folder, "")) names.insert(fs::path(f).stem().string());
    return names;
}

// The field reader words syntax errors with their line and column (where the reader stopped:
// the end of the token that does not fit).
std::string SyntaxFault(std::string_view text) {
    std::vector<std::string> errors;
    Host::FieldJson::Read(
        text, [](Host::FieldVisitor&) {}, Host::FieldMode::Lenient, &errors);
    return errors.empty() ? std::string("not valid JSON") : errors.front();
}

std::optional<ojson> ReadJson(const std::string& file, std::vector<std::string>& problems) {
    auto text = Host::Resources::ReadText(file, false);
    if (!text) {
        problems.push_back(file + ": cannot be read");
        return std::nullopt;
    }
    try {
        return ojson::parse(*text);
    } catch (const ojson::parse_error&) {
        problems.push_back(file + ": " + SyntaxFault(*text));
        return std::nullopt;
    }
}

// Why a string table is not the strict JSON translators' tools read and write, if it is not.
// Our own reader is kinder (a raw line break inside a text is read as one).
std::optional<std::string> NotStrictTable(std::string_view text) {
    ojson table;
    try {
        table = ojson::parse(text);
    } catch (const ojson::parse_error&) {
        return SyntaxFault(text);
    }
    if (!table.is_object()) return "not one object of ids to texts";
    for (const auto& [id, value] : table.items())
        if (!value.is_string()) return "$." + id + ": expected a text";
    return std::nullopt;
}

// The names content may give as strings, each set with its list for the did-you-mean.
struct KnownNames {
    std::set<std::string> tweens, particles, sceneIds, sfx, music;
    std::vector<std::string> spriteNames, tweenNames, particleNames, sceneNames, sfxNames, musicNames;
};

class Checker {
public:
    CheckReport Run();

private:
    // One problem per place: a value that fails two ways ("expected a number", "expected an
    // object") is one fault. A place is "file: $.path".
    void Problem(const std::string& line) {
        const size_t first = line.find(": $");
        const size_t second = first == std::string::npos ? first : line.find(": ", first + 2);
        const std::string place = second == std::string::npos ? line : line.substr(0, second);
        if (m_seen.insert(place).second) m_report.problems.push_back(line);
    }
    void Warning(const std::string& line) {
        if (m_seenWarnings.insert(line).second) m_report.warnings.push_back(line);
    }
    // A name problem at a place the reader has already complained about is the same fault.
    void NameProblem(const std::string& file, const std::string& where, const std::string& message) {
        Problem(file + ": " + where + ": " + message);
    }
    void TakeLog(Host::LogCapture& log);
    void RunComponentChecks();
    // What the adventure-wide checks need to know of one placed component (hint removers, the
    // hint count, diary pages and notes, the page and hint text boxes).
    void NoteAdventurePart(const Host::ContentSession::PlacedComponent& p);
    // A text box as content lays it out, kept to measure texts in after its file is gone.
    struct TextBox {
        decltype(Host::Text::font) font{};
        decltype(Host::Text::fontSize) fontSize{};
        decltype(Host::Text::wrap) wrap{};
        decltype(Host::Text::lineSpacing) lineSpacing{};
        decltype(Host::Text::bestFit) bestFit{};
        decltype(Host::Text::minFontSize) minFontSize{};
        Host::Rect rect;
    };
    void CheckTextFits(const Host::ContentSession::PlacedComponent& p);
    // The text ids a placed component shows, content's or its type's own (the credits show
    // "credits_text" unless content names another).
    void UseShownTextIds(const Host::ContentSession::PlacedComponent& p);
    std::optional<TextBox> BoxOf(const Host::Text* shown);
    // Every language's text of `textId` in the box; a problem at `place` for each that overflows.
    void CheckTextFits(const TextBox& box, const std::string& textId, const std::string& place);

    void ReadAtlases();
    void ReadTables();
    void ReadScenes();
    void ReadTemplates();
    void ReadLayoutAndBuildScenes();
    void ReadSceneTemplates();
    void CheckHintSequence();
    void CheckDiaryEntries();
    void ResolveNames();
    KnownNames Known() const;
    void ResolveName(const Host::ContentSession::StringUse& s, const KnownNames& known);
    void UseSpritePrefix(const Host::ContentSession::StringUse& s);
    void ReportTextIdsAndSprites();

    CheckReport m_report;
    std::set<std::string> m_seen, m_seenWarnings;
    // Gathers the components and strings of the file being built; RunComponentChecks empties both
    // before the next file.
    Host::ContentSession m_session;
    // Strings of all files read so far. They wait for ResolveNames because a name may be used in
    // one file and defined in a later one.
    std::vector<Host::ContentSession::StringUse> m_strings;
    // Index of the next component to check in the session's list.
    size_t m_checkedComponents = 0;

    std::map<std::string, std::string> m_spriteAtlas;  // sprite -> atlas file
    // Filled by ResolveNames; a sprite that is in an atlas but not in this set is reported as
    // unused.
    std::set<std::string> m_usedSprites;
    std::map<std::string, std::set<std::string>> m_tables;              // table file -> ids
    std::map<std::string, std::map<std::string, std::string>> m_texts;  // language -> id -> text
    std::unique_ptr<Host::Sdl::FontLibrary> m_fonts;                    // null when no font could be read
    std::map<std::string, std::string> m_usedTextIds;                   // id -> first place of use
    // Ids for which the layout has a builder; a scene template whose id is absent here gets a
    // warning.
    std::set<std::string> m_sceneIdsBuilt;
    // The hint sequence: the count and where it is set, and each hint remover's id by place
    // (a template read on its own and placed by the layout is one remover).
    std::optional<std::pair<int, std::string>> m_hintCount;
    std::map<std::string, std::string> m_hintRemovers;  // "file: $.path" -> hint id
    // The diary: pick-ups of pages and notes by place (as the removers), what needs a note,
    // and the notes' prepared pictures by id.
    std::map<std::string, std::pair<Velmora::Tapquest::DiaryType, std::string>> m_diaryPicks;
    std::map<std::string, std::string> m_noteNeeds;                // place -> note id
    std::map<std::string, std::string> m_notePictures;             // note id -> first place
    std::optional<std::pair<TextBox, std::string>> m_hintTextBox;  // the hint screen's text and its place
    std::optional<std::pair<TextBox, std::string>> m_pageTextBox;  // the diary's page and its place
};

// Errors become problems and warnings stay warnings; lines of other levels are dropped.
void Checker::TakeLog(Host::LogCapture& log) {
    for (const auto& line : log.Lines()) {
        if (line.level == Host::LogLevel::Error)
            Problem(line.text);
        else if (line.level == Host::LogLevel::Warning)
            Warning(line.text);
    }
    // One capture is read several times, for instance after each scene builder, so the lines
    // already taken must go or they would be handled again.
    log.Clear();
}

void Checker::RunComponentChecks() {
    const auto& registry = Host::ComponentRegistry::Instance();
    auto& placed = m_session.components;
    for (; m_checkedComponents < placed.size(); ++m_checkedComponents) {
        const auto& p = placed[m_checkedComponents];
        const auto* check = registry.CheckOf(p.type);
        if (check) {
            Host::ContentCheck out(p.file + ": " + p.where);
            (*check)(*p.component, out);
            for (const auto& line : out.Problems()) Problem(line);
            for (const auto& line : out.Warnings()) Warning(line);
        }
        if (p.type == "LocaleText") CheckTextFits(p);
        UseShownTextIds(p);
        NoteAdventurePart(p);
    }
    // The objects go with the file's world; what the checks needed is done.
    placed.clear();
    m_checkedComponents = 0;
    m_strings.insert(m_strings.end(), m_session.strings.begin(), m_session.strings.end());
    m_session.strings.clear();
}

void Checker::NoteAdventurePart(const Host::ContentSession::PlacedComponent& p) {
    if (auto* remover = dynamic_cast<Velmora::Tapquest::TQHintRemover*>(p.component);
        remover && p.file.rfind("prefabs/", 0) == 0)
        m_hintRemovers.emplace(p.file + ": " + p.where, remover->m_id);
    if (auto* hints = dynamic_cast<Velmora::Tapquest::HintPersister*>(p.component); hints && !m_hintCount)
        m_hintCount.emplace(hints->m_hintCount, p.file + ": " + p.where);
    const bool inTemplate = p.file.rfind("prefabs/", 0) == 0;
    if (auto* page = dynamic_cast<Velmora::Tapquest::TQPickDiary*>(p.component); page && inTemplate)
        m_diaryPicks.emplace(p.file + ": " + p.where, std::pair(page->m_type, page->m_id));
    if (auto* note = dynamic_cast<Velmora::Tapquest::TQPickNoteSolution*>(p.component); note && inTemplate)
        m_diaryPicks.emplace(p.file + ": " + p.where,
                             std::pair(Velmora::Tapquest::DiaryType::NoteSolution, note->m_noteSolutionId));
    if (auto* need = dynamic_cast<Velmora::Tapquest::TQNeedNoteSolution*>(p.component); need && inTemplate)
        m_noteNeeds.emplace(p.file + ": " + p.where, need->m_noteSolutionId);
    if (auto* picture = dynamic_cast<Velmora::Tapquest::DiaryUnit*>(p.component))
        m_notePictures.emplace(picture->m_id, p.file + ": " + p.where);
    if (auto* view = dynamic_cast<Velmora::Tapquest::DiaryView*>(p.component); view && !m_pageTextBox)
        if (auto box = BoxOf(view->m_diaryText))
            m_pageTextBox.emplace(std::move(*box), p.file + ": " + p.where);
    if (auto* view = dynamic_cast<Velmora::Tapquest::HintView*>(p.component); view && !m_hintTextBox)
        if (auto box = BoxOf(view->m_hintText))
            m_hintTextBox.emplace(std::move(*box), p.file + ": " + p.where);
}

void Checker::UseShownTextIds(const Host::ContentSession::PlacedComponent& p) {
    const auto& registry = Host::ComponentRegistry::Instance();
    const std::string place = p.file + ": " + p.where;
    auto fields = ojson::parse(
        Host::FieldJson::Write([&](Host::FieldVisitor& v) { p.component->Fields(v); }, -1), nullptr, false);
    std::function<void(const ojson&, const std::string&)> walk = [&](const ojson& j, const std::string& key) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), it.key());
        } else if (j.is_array()) {
            for (const auto& e : j) walk(e, key);
        } else if (j.is_string() && !j.get<std::string>().empty() &&
                   (IsTextIdKey(key) || registry.IsTextIdField(p.type, key))) {
            m_usedTextIds.emplace(j.get<std::string>(), place);
        }
    };
    walk(fields, "");
}

// Every language's text in the box the content gives it, at the reference screen, with the
// fonts the device draws with: a text that does not fit even at its smallest size is a problem
// in each language it overflows.
void Checker::CheckTextFits(const Host::ContentSession::PlacedComponent& p) {
    auto* localised = dynamic_cast<Velmora::Locale::LocaleText*>(p.component);
    if (!localised || localised->m_textId.empty()) return;
    // A LocaleText with no text assigned is measured with the Text on its own object; if there is
    // none either, BoxOf gets null and nothing is measured.
    Host::Text* shown = localised->m_text ? localised->m_text : localised->GetComponent<Host::Text>();
    if (auto box = BoxOf(shown)) CheckTextFits(*box, localised->m_textId, p.file + ": " + p.where);
}

// Gives no box when there is nothing to measure with or in. The settings are copied because the
// Text itself is destroyed with its world.
std::optional<Checker::TextBox> Checker::BoxOf(const Host::Text* shown) {
    // This is where missing fonts switch measuring off: without a box the overload that uses
    // m_fonts is not reached, so it does not test the pointer itself.
    if (!m_fonts || !shown) return std::nullopt;
    TextBox box;
    box.rect = shown->Object().Rect().GetRect();
    // Written as a negation so that a width that is not a number is refused along with zero and
    // negative ones.
    if (!(box.rect.width > 0.0f)) return std::nullopt;
    box.font = shown->font;
    box.fontSize = shown->fontSize;
    box.wrap = shown->wrap;
    box.lineSpacing = shown->lineSpacing;
    box.bestFit = shown->bestFit;
    box.minFontSize = shown->minFontSize;
    return box;
}

void Checker::CheckTextFits(const TextBox& box, const std::string& textId, const std::string& place) {
    // A free-standing Text carries the box's settings, so the font library sees the same values as
    // for the one in the content.
    Host::Text probe;
    probe.font = box.font;
    probe.fontSize = box.fontSize;
    probe.wrap = box.wrap;
    probe.lineSpacing = box.lineSpacing;
    probe.bestFit = box.bestFit;
    probe.minFontSize = box.minFontSize;
    const Host::Rect& rect = box.rect;
    for (const auto& [lang, texts] : m_texts) {
        auto it = texts.find(textId);
        if (it == texts.end() || it->second.empty()) continue;  // a missing id is its own problem
        probe.text = it->second;
        // The origin tells the languages apart in the message, as in "hint_3 (en)".
        probe.origin = textId + " (" + lang + ")";
        // A new capture for each language keeps one language's lines from being read again for the
        // next.
        Host::LogCapture log(false);
        if (probe.bestFit) {
            // An overflow found here is learnt from the log: the loop below looks for a warning
            // that says "does not fit".
            m_fonts->FitFontSize(probe, rect.width, rect.height);
        } else {
            // A text without best fit is drawn at its size; it overflows when it needs more.
            const int px = std::max(1, static_cast<int>(std::lround(probe.fontSize)));
            // The wrap width is rounded down so that lines are not laid out wider than the box; 0
            // is passed for a text that does not wrap.
            const auto l =
                m_fonts->LayOut(probe.font, probe.text, px,
                                probe.wrap ? static_cast<int>(std::floor(rect.width)) : 0, probe.lineSpacing);
            // Half a pixel is allowed for rounding: in a box 300 wide a line of 300 fits and one
            // of 301 does not. Width is compared only without wrapping, where a broken word is the
            // other sign of a box too narrow, and a box without height is not tested for height.
            // The wording must keep "does not fit", which the loop below searches for.
            if (l.brokeWord || (!probe.wrap && static_cast<float>(l.width) > rect.width + 0.5f) ||
                (rect.height > 0.0f && static_cast<float>(l.height) > rect.height + 0.5f))
                Host::Log::Warning("text " + probe.origin + " does not fit its box " +
                                   std::to_string(static_cast<int>(rect.width)) + "x" +
                                   std::to_string(static_cast<int>(rect.height)) + " at size " +
                                   std::to_string(px) + " (best fit is off)");
        }
        // This adds to the report directly, keyed by place and message together. Problem would
        // keep one line per place and so hide every overflowing language after the first.
        for (const auto& line : log.Lines())
            if (line.level == Host::LogLevel::Warning && Contains(line.text, "does not fit") &&
                m_seen.insert(place + ": " + line.text).second)
                m_report.problems.push_back(place + ": " + line.text);
    }
}

void Checker::ReadAtlases() {
    // Sprites registered earlier in the process must not stand in for ones the files no longer
    // hold.
    Host::Sprites::Clear();
    for (const auto& file : Host::Resources::ListFolder("sprites", ".json")) {
        ++m_report.files;
        // An atlas that does not load adds no sprite names; what the loader logs is taken up by
        // Run.
        if (!Host::SpriteAtlases::Load(file)) continue;
        std::vector<std::string> ignored;
        // The file is read a second time because the report needs to know which atlas a sprite
        // came from. A name found in two atlases stays with the first.
        if (auto j = ReadJson(file, ignored); j && j->contains("sprites") && (*j)["sprites"].is_array())
            for (const auto& s : (*j)["sprites"])
                if (s.is_object() && s.contains("name") && s["name"].is_string())
                    m_spriteAtlas.emplace(s["name"].get<std::string>(), file);
    }
}

void Checker::ReadTables() {
    // Read as the game reads them, with the string tables' own reader.
    Host::LogCapture log(false);
    for (const auto& file : Host::Resources::ListFolder("locale", ".json")) {
        if (fs::path(file).filename().string().rfind("locale_", 0) != 0) continue;
        ++m_report.files;
        auto& ids = m_tables[file];
        auto text = Host::Resources::ReadText(file, false);
        if (!text) {
            Problem(file + ": cannot be read");
            continue;
        }
        if (auto why = NotStrictTable(*text))
            Warning(file + ": not strict JSON, which translators' tools refuse: " + *why);
        Velmora::Serialization::CJson reader;
        const std::string stem = fs::path(file).stem().string();
        auto& texts = m_texts[stem.substr(std::string_view("locale_").size())];
        for (const auto& [id, t] : reader.Deserialize(*text, file)) {
            ids.insert(id);
            texts[id] = t;
        }
    }
    TakeLog(log);
    if (m_tables.empty()) Problem("locale: no string table (locale_<language>.json)");
}

void Checker::ReadScenes() {
    std::set<std::string> listed;
    std::vector<std::string> problems;
    if (auto index = ReadJson("scenes/index.json", problems)) {
        ++m_report.files;
        if (!index->is_object() || !index->contains("scenes") || !(*index)["scenes"].is_array())
            Problem("scenes/index.json: $.scenes: expected an array of scene names");
        else
            for (size_t i = 0; i < (*index)["scenes"].size(); ++i) {
                const auto& n = (*index)["scenes"][i];
                const std::string where = "scenes/index.json: $.scenes[" + std::to_string(i) + "]";
                if (!n.is_string()) {
                    Problem(where + ": expected a scene name");
                    continue;
                }
                // The name is noted even when its file turns out to be missing, as the set is just
                // used to find files that the index leaves out.
                listed.insert(n.get<std::string>());
                if (!Host::Resources::Exists("scenes/" + n.get<std::string>() + ".scene.json"))
                    Problem(where + ": no scene file scenes/" + n.get<std::string>() + ".scene.json");
            }
    }
    for (const auto& p : problems) Problem(p);
    for (const auto& file : Host::Resources::ListFolder("scenes", ".scene.json")) {
        ++m_report.files;
        const std::string name = fs::path(file).filename().string();
        // The whole double extension is cut off, as stem would leave "Menu.scene" for
        // "Menu.scene.json".
        if (!listed.count(name.substr(0, name.size() - std::string_view(".scene.json").size())))
            Warning(file + ": not listed in scenes/index.json, so it cannot be loaded");
        // Each scene gets a world of its own, which lives until its component checks are done.
        Host::World world;
        Host::LogCapture log(false);
        Host::Content::BuildScene(world, file);
        // The reader's complaints are taken before the component checks run, so where both object
        // to one place the reader's wording is kept.
        TakeLog(log);
        RunComponentChecks();
    }
}

void Checker::ReadTemplates() {
    for (const auto& file : FilesUnder("prefabs", ".prefab.json")) {
        ++m_report.files;
        Host::World world;
        Host::LogCapture log(false);
        Host::Content::BuildTemplate(world,
                                     file.substr(0, file.size() - std::string_view(".prefab.json").size()));
        TakeLog(log);
        RunComponentChecks();
    }
}

void Checker::ReadLayoutAndBuildScenes() {
    // The layout is optional, but without it no scene id is recorded as built and every scene
    // template then gets a warning.
    if (!Host::Resources::Exists(kLayout)) return;
    ++m_report.files;
    Host::World world;
    Host::LogCapture log(false);
    const auto roots = Host::Content::BuildScene(world, kLayout);
    TakeLog(log);
    RunComponentChecks();

    std::error_code ec;
    // The process id keeps two checks running at once out of each other's folder; the removal
    // below clears what an earlier process with the same id may have left.
    const fs::path out = fs::temp_directory_path(ec) / ("duskmoor-check-" + std::to_string(::getpid()));
    fs::remove_all(out, ec);
    fs::create_directories(out, ec);
    for (Host::SceneObject* root : roots)
        for (auto* builder : root->GetComponentsInChildren<Velmora::Tapquest::TQSceneBuilder>(true)) {
            // Into a scratch folder, touching neither the templates nor a save.
            builder->m_outputFolder = out.string();
            builder->m_saveEditableData = false;
            builder->m_shouldSetDefaultTween = false;
            // Copied before the build, so the id used for the file names below is the one the
            // content gave.
            const std::string id = builder->m_sceneData.m_sceneId;
            builder->BuildScene(Velmora::Tapquest::TQSceneBuilder::SaveSceneId);
            TakeLog(log);
            const std::string committedFile = std::string(kSceneTemplates) + "/" + id + ".txt";
            // Recorded before the result is looked at: a builder that fails is still the
            // template's builder, and its failure should not add a warning that nothing writes the
            // file.
            m_sceneIdsBuilt.insert(id);
            auto built = Host::Files::ReadText((out / (id + ".txt")).string());
            if (!built) continue;  // the builder said why
            auto committed = Host::Resources::ReadText(committedFile, false);
            if (!committed) {
                Problem(committedFile + ": missing; run duskmoor build-scenes");
                continue;
            }
            // The comparison is byte for byte, so a difference in spacing or line ends also
            // counts.
            if (*committed == *built) continue;
            size_t line = 1;
            const size_t n = std::min(committed->size(), built->size());
            for (size_t i = 0; i < n && (*committed)[i] == (*built)[i]; ++i) line += (*committed)[i] == '\n';
            Problem(committedFile + ": line " + std::to_string(line) +
                    ": differs from what build-scenes writes from " + kLayout +
                    "; run duskmoor build-scenes");
        }
    fs::remove_all(out, ec);
}

// Runs after the layout's builders, because it asks m_sceneIdsBuilt which templates have one.
void Checker::ReadSceneTemplates() {
    for (const auto& file : Host::Resources::ListFolder(kSceneTemplates, ".txt")) {
        ++m_report.files;
        auto text = Host::Resources::ReadText(file, false);
        if (!text) {
            Problem(file + ": cannot be read");
            continue;
        }
        Velmora::Tapquest::TQSceneData data;
        std::vector<std::string> errors;
        Host::LogCapture log(false);
        Host::FieldJson::FromText(*text, data, Host::FieldMode::Strict, &errors);
        for (const auto& e : errors) Problem(file + ": " + e);
        // The reader was given the text without its file name, so the name is put in front here;
        // only errors are taken over from this log.
        for (const auto& line : log.Lines())
            if (line.level == Host::LogLevel::Error) Problem(file + ": " + line.text);
        const std::string id = fs::path(file).stem().string();
        if (data.m_sceneId != id)
            Problem(file + ": $.m_sceneId: " + Quote(data.m_sceneId) + " is not the file's scene id " +
                    Quote(id));
        if (!m_sceneIdsBuilt.count(id)) Warning(file + ": no TQSceneBuilder in " + kLayout + " writes it");
        // Entities are named by template, and a name without a file under the entity folder would
        // otherwise show up first when the scene is played.
        for (size_t i = 0; i < data.m_puzzleEntitiesData.size(); ++i) {
            const std::string& name = data.m_puzzleEntitiesData[i].m_prefabName;
            if (!Host::Content::TemplateExists(std::string(kEntityTemplates) + "/" + name))
                Problem(file + ": $.m_puzzleEntitiesData[" + std::to_string(i) +
                        "].m_prefabName: no template " + kEntityTemplates + "/" + name);
        }
    }
}

// The hints are one numbered sequence, hint_1 .. hint_<m_hintCount>, and each closes when the
// puzzle carrying its TQHintRemover starts to solve. A number on two puzzles leaves another
// number on none, and that hint would stay first on the hint screen for ever.
void Checker::CheckHintSequence() {
    // Without a hint persister in the content there is no sequence to hold the removers against.
    if (!m_hintCount) return;
    const auto& [count, countPlace] = *m_hintCount;
    const std::string prefix = Velmora::Tapquest::TQConstants::HintPrefix;
    std::map<std::string, std::string> closedBy;  // hint id -> first remover's place
    for (const auto& [place, id] : m_hintRemovers) {
        // Stays 0 for an id that is not a proper hint number, which the range test below then
        // refuses.
        int number = 0;
        // A leading zero is refused because the ids are compared as text further down: hint_07
        // would not close hint_7.
        const bool numbered = id.rfind(prefix, 0) == 0 && id.size() > prefix.size() &&
                              id[prefix.size()] != '0' &&
                              std::all_of(id.begin() + static_cast<std::ptrdiff_t>(prefix.size()), id.end(),
                                          [](unsigned char c) { return std::isdigit(c); });
        // At most four digits are converted, so stoi cannot overflow; a longer number stays 0 and
        // is reported as outside the sequence.
        if (numbered && id.size() - prefix.size() <= 4) number = std::stoi(id.substr(prefix.size()));
        if (number < 1 || number > count) {
            Problem(place + ".m_id: " + Quote(id) + " is not one of the " + std::to_string(count) +
                    " hints (" + prefix + "1 .. " + prefix + std::to_string(count) + ", " + countPlace + ")");
            continue;
        }
        // The map is ordered by place, so "the first" is the first by file name and path, and the
        // later one gets the problem.
        auto [first, isNew] = closedBy.emplace(id, place);
        if (!isNew)
            Problem(place + ".m_id: a second puzzle closes " + Quote(id) + " (the first is " + first->second +
                    ")");
    }
    std::string unclosed;
    for (int n = 1; n <= count; ++n) {
        const std::string id = prefix + std::to_string(n);
        // Code shows these texts by number, so every table needs each one, in the hint screen's box.
        m_usedTextIds.emplace(id, countPlace);
        if (m_hintTextBox) CheckTextFits(m_hintTextBox->first, id, m_hintTextBox->second + ".m_hintText");
        // The numbers nobody closes are joined into one line, such as "hint_4, hint_9", because
        // they all share the place of the count.
        if (!closedBy.count(id)) unclosed += (unclosed.empty() ? "" : ", ") + id;
    }
    if (!unclosed.empty())
        Problem(countPlace + ".m_hintCount: no puzzle closes " + unclosed +
                " (a TQHintRemover with its id); it would stay on the hint screen for ever");
}

// Pages and notes are kept by id: a second pick-up of one id could never be collected (the diary
// holds it already), a note without its picture reads as nothing on the Notes tab, and a puzzle
// that needs a note nobody can pick up can never be solved.
void Checker::CheckDiaryEntries() {
    using Velmora::Tapquest::DiaryType;
    // The kind is part of the key, so a page and a note may have the same id.
    std::map<std::pair<DiaryType, std::string>, std::string> first;  // (kind, id) -> first place
    std::set<std::string> notes;
    for (const auto& [place, entry] : m_diaryPicks) {
        const auto& [type, id] = entry;
        const bool isNote = type == DiaryType::NoteSolution;
        const std::string field = isNote ? ".m_noteSolutionId: " : ".m_id: ";
        auto [at, isNew] = first.emplace(entry, place);
        if (!isNew) {
            Problem(place + field + "a second pick-up of the " + (isNote ? "note " : "page ") + Quote(id) +
                    " (the first is " + at->second + ")");
            // A repeated pick-up is not looked at further; its picture or text was handled with
            // the first.
            continue;
        }
        if (isNote) {
            notes.insert(id);
            if (!m_notePictures.count(id))
                Problem(place + field + "no picture for the note " + Quote(id) +
                        " on the diary's Notes tab (a DiaryUnit with its id)");
        } else {
            // A page's id is the text it shows, on the diary's page in every language.
            m_usedTextIds.emplace(id, place);
            if (m_pageTextBox)
                CheckTextFits(m_pageTextBox->first, id, m_pageTextBox->second + ".m_diaryText");
        }
    }
    // Needs come after the loop above, when the notes of all templates are known.
    for (const auto& [place, id] : m_noteNeeds)
        if (!notes.count(id))
            Problem(place + ".m_noteSolutionId: no pick-up gives the note " + Quote(id) +
                    "; the puzzle could never be solved");
}

KnownNames Checker::Known() const {
    KnownNames k;
    for (const auto& s : m_strings) {
        if (s.key == "m_id" && EndsWith(s.where, ".m_tweenData.m_id")) k.tweens.insert(s.value);
        if (s.componentType == "ParticleUnit" && s.key == "Id") k.particles.insert(s.value);
    }
    for (const auto& f : Host::Resources::ListFolder(kSceneTemplates, ".txt"))
        k.sceneIds.insert(fs::path(f).stem().string());
    k.sfx = ClipNames("audio/sfx");
    k.music = ClipNames("audio/music");
    for (const auto& [name, atlas] : m_spriteAtlas) k.spriteNames.push_back(name);
    k.tweenNames.assign(k.tweens.begin(), k.tweens.end());
    k.particleNames.assign(k.particles.begin(), k.particles.end());
    k.sceneNames.assign(k.sceneIds.begin(), k.sceneIds.end());
    k.sfxNames.assign(k.sfx.begin(), k.sfx.end());
    k.musicNames.assign(k.music.begin(), k.music.end());
    return k;
}

// A prefix names a family of sprites ("s1_counter_digit_" + a digit): they count as used, and a
// sprite prefix must begin at least one sprite.
void Checker::UseSpritePrefix(const Host::ContentSession::StringUse& s) {
    bool any = false;
    for (auto it = m_spriteAtlas.lower_bound(s.value);
         it != m_spriteAtlas.end() && it->first.compare(0, s.value.size(), s.value) == 0; ++it) {
        m_usedSprites.insert(it->first);
        any = true;
    }
    if (!any && Contains(s.key, "sprite", true))
        NameProblem(s.file, s.where, "no sprite begins with " + Quote(s.value));
}

// One name content gives as a string, found by its key.
void Checker::ResolveName(const Host::ContentSession::StringUse& s, const KnownNames& k) {
    const auto& registry = Host::ComponentRegistry::Instance();
    auto missing = [&](const std::string& what, const std::vector<std::string>& known) {
        NameProblem(s.file, s.where, "no " + what + " " + Quote(s.value) + DidYouMean(s.value, known));
    };
    if (EndsWith(s.key, "Prefix")) {
        UseSpritePrefix(s);
    } else if (Contains(s.key, "sprite", true)) {
        m_usedSprites.insert(s.value);
        if (!m_spriteAtlas.count(s.value)) missing("sprite", k.spriteNames);
    } else if (s.key == "m_sfxName") {
        if (!k.sfx.count(s.value)) missing("sound in audio/sfx", k.sfxNames);
    } else if ((s.key == "m_name" && Contains(s.where, ".m_bgmLevels[")) ||
               (s.key == "m_music" && Contains(s.where, ".m_sceneMusic["))) {
        if (!k.music.count(s.value)) missing("music in audio/music", k.musicNames);
    } else if (IsTextIdKey(s.key) || registry.IsTextIdField(s.componentType, s.key)) {
        m_usedTextIds.emplace(s.value, s.file + ": " + s.where);
    } else if (EndsWith(s.key, "TweenId")) {
        if (!k.tweens.count(s.value)) missing("tween with the id", k.tweenNames);
    } else if (Contains(s.key, "ParticleId")) {
        if (!k.particles.count(s.value)) missing("particle effect", k.particleNames);
    } else if (s.key == "m_sceneId") {
        if (!k.sceneIds.count(s.value)) missing("scene template", k.sceneNames);
    }
}

void Checker::ResolveNames() {
    const KnownNames known = Known();
    for (const auto& s : m_strings)
        if (!s.value.empty()) ResolveName(s, known);
    for (const auto& id : Host::ComponentRegistry::Instance().CodeTextIds())
        m_usedTextIds.emplace(id, "code");
    ReportTextIdsAndSprites();
}

// Text ids: every one used must be in every table; ids nothing uses are only noted.
void Checker::ReportTextIdsAndSprites() {
    for (const auto& [id, place] : m_usedTextIds)
        for (const auto& [file, ids] : m_tables)
            if (!ids.count(id)) {
                const std::string near = NearestName(id, std::vector<std::string>(ids.begin(), ids.end()));
                Problem(file + ": $." + id + ": missing text id used by " + place +
                        (near.empty() ? "" : " (did you mean " + near + "?)"));
            }
    std::map<std::string, std::vector<std::string>> unusedIds;  // id -> tables
    for (const auto& [file, ids] : m_tables)
        for (const auto& id : ids)
            if (!m_usedTextIds.count(id)) unusedIds[id].push_back(file);
    for (const auto& [id, files] : unusedIds)
        Warning((std::count(files.begin(), files.end(), "locale/locale_en.json") ? "locale/locale_en.json"
                                                                                 : files.front()) +
                ": $." + id + ": text id used by no content or code" +
                (files.size() > 1 ? " (in " + std::to_string(files.size()) + " tables)" : ""));
    for (const auto& [name, atlas] : m_spriteAtlas)
        if (!m_usedSprites.count(name)) Warning(atlas + ": sprite " + Quote(name) + " used by no content");
}

CheckReport Checker::Run() {
    std::error_code ec;
    if (!fs::is_directory(Host::Resources::Root(), ec) || !Host::Resources::Exists("scenes/index.json")) {
        Problem(Host::Resources::Root() + ": no game resources here (no scenes/index.json)");
        return std::move(m_report);
    }
    {
        Host::LogCapture log(false);
        ReadAtlases();
        TakeLog(log);
    }
    ReadTables();
    {
        // Texts are measured at the reference screen the canvases are laid out for.
        Host::LogCapture log(false);
        m_fonts = std::make_unique<Host::Sdl::FontLibrary>();
        if (!m_fonts->Load()) {
            m_fonts.reset();
            Warning("fonts: no font could be read, so texts are not measured in their boxes");
        }
        log.Clear();
    }
    const int screenWidth = Host::Screen::Width(), screenHeight = Host::Screen::Height();
    Host::Screen::SetSize(1920, 1080);
    ReadScenes();
    ReadTemplates();
    ReadLayoutAndBuildScenes();
    ReadSceneTemplates();
    if (Host::Resources::Exists("walkthrough.json")) {
        ++m_report.files;
        Host::LogCapture log(false);
        Walkthrough().Load();
        TakeLog(log);
    }
    CheckHintSequence();
    CheckDiaryEntries();
    {
        CheckReport proof;
        CheckAdventure(proof);
        m_report.files += proof.files;
        for (const auto& p : proof.problems) Problem(p);
        for (const auto& w : proof.warnings) Warning(w);
        m_report.notes = std::move(proof.notes);
    }
    ResolveNames();
    Host::Screen::SetSize(screenWidth, screenHeight);
    return std::move(m_report);
}

}  // namespace

std::string CheckReport::Summary() const {
    auto count = [](size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::string s = count(static_cast<size_t>(files), "file") + ", " + count(problems.size(), "problem");
    if (!warnings.empty()) s += " (" + count(warnings.size(), "warning") + ")";
    return s;
}

CheckReport CheckContent() {
    // Cleared first so that the check judges the files as they are now and not what was read
    // earlier in the process.
    Host::Resources::ClearCaches();
    Checker checker;
    return checker.Run();
}

}  // namespace Duskmoor
