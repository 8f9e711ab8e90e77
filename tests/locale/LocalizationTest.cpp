/*
 * Tests text lookup and language choice on two kinds of data: small tables written to a temporary
 * resource root, and the shipped tables loaded through a whole engine scene. The small-table tests
 * point the resource root at the temporary folder, let InitSystem read the tables, and put the old
 * root back before they ask for a text. The shipped-table tests compare the nine languages with
 * each other and with the ids that content uses. The last test builds a scene with a language
 * chooser, taps a button and follows the change into the texts and markers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/SceneStarter.h"
#include "core/VelEngine.h"
#include "locale/LocaleSceneManager.h"
#include "locale/LocaleText.h"
#include "locale/LocalizationManager.h"
#include "locale/SelectLocaleButton.h"
#include "locale/SelectLocaleController.h"
#include "platform/Content.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

using namespace Velmora::Locale;

namespace {

// The codes match the keys of Tables() and the suffixes in locale_<code>.json. The literal 9 in
// the size checks below has to change together with this list.
const char* const kAll[] = {"en", "es", "it", "nl", "de", "ch", "jp", "fr", "ru"};

// Tests either call Scene() for the shipped tables or add a LocalizationManager by hand when they
// need their own. The world and the captured log come from the base class.
class LocaleFixture : public TestSupport::WorldTest {
protected:
    // An engine with the shipped localisation system.
    // Builds `objects` (JSON array text) after an engine with the shipped localisation system.
    LocalizationManager& Scene(const std::string& objects = "") {
        // The comma before `objects` is added only when there is something after it, because JSON
        // allows no trailing comma in an array.
        const std::string text = R"({"objects": [{"name": "VelEngine", "components": [{"type": "VelEngine",
            "m_systemTemplates": ["prefabs/systems/LocalizationManager"]}]})" +
                                 (objects.empty() ? "" : ", " + objects) + "]}";
        // Every root has to be awakened before the engine is asked for its system below.
        for (auto* r : Host::Content::BuildSceneFromText(*m_world, text, "test.scene.json"))
            m_world->Awaken(*r);
        auto* engine = Velmora::Core::VelEngine::Instance();
        EXPECT_NE(engine, nullptr);
        return *engine->GetSystem<LocalizationManager>();
    }
};

TEST_F(LocaleFixture, LookupFallsBackToEnglishThenToTheMarker) {
    TestSupport::TempDir res;
    // The root is shared by the whole process, so it is saved here and put back; later tests read
    // shipped files through it.
    const std::string previous = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("locale/locale_en.json"), R"({"both": "B-en", "enonly": "E-en"})");
    TestSupport::WriteFile(res.File("locale/locale_de.json"), R"({"both": "B-de", "deonly": "D-de"})");
    auto* obj = m_world->CreateObject("L");
    auto& lm = obj->AddComponent<LocalizationManager>();
    lm.m_languages = {{LocaleCode::en}, {LocaleCode::de}, {LocaleCode::fr}};  // no French table
    lm.InitSystem();
    // The tables are already in memory after InitSystem, so the lookups below work although the
    // root points elsewhere again.
    Host::Resources::SetRoot(previous);

    EXPECT_EQ(m_log.Errors().size(), 1u);  // the missing French table, named
    lm.SetLang("de");
    EXPECT_EQ(lm.GetLocalizedText("both"), "B-de");
    EXPECT_EQ(lm.GetLocalizedText("deonly"), "D-de");
    EXPECT_EQ(lm.GetLocalizedText("enonly"), "E-en");
    EXPECT_EQ(lm.GetLocalizedText("nowhere"), "??");
    // An empty id gets the marker like an unknown one, not an empty text.
    EXPECT_EQ(lm.GetLocalizedText(""), "??");
    // The English fallback belongs to languages that have a table. French has none, so even
    // "both", which English knows, gives the marker.
    lm.SetLang("fr");
    EXPECT_EQ(lm.GetLocalizedText("both"), "??");
    EXPECT_FALSE(lm.HasLanguage("fr"));
}

// A screen asks for its texts every time it opens: the log names a missing one once for each
// language it was asked in, not once a frame, and a text that falls back to English is no fault.
TEST_F(LocaleFixture, AMissingTextIsWarnedOncePerIdAndLanguage) {
    TestSupport::TempDir res;
    const std::string previous = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("locale/locale_en.json"), R"({"enonly": "E-en"})");
    TestSupport::WriteFile(res.File("locale/locale_de.json"), R"({"deonly": "D-de"})");
    auto& lm = m_world->CreateObject("L")->AddComponent<LocalizationManager>();
    lm.m_languages = {{LocaleCode::en}, {LocaleCode::de}};
    lm.InitSystem();
    Host::Resources::SetRoot(previous);
    // German comes up twice to show that returning to a language does not start its warnings
    // afresh.
    for (const char* lang : {"de", "en", "de"}) {
        lm.SetLang(lang);
        for (int i = 0; i < 3; ++i)
            for (const char* id : {"gone", "enonly", "other"}) lm.GetLocalizedText(id);
    }
    const auto warnings = m_log.Warnings();
    // "gone" and "other" are each missing in two languages, which makes 2 x 2 = 4 lines in the
    // order of asking: gone/de, other/de, gone/en, other/en. The two repeats inside each round and
    // the second German round add nothing.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0], "text id 'gone' is in no string table for de or en; the player sees ??");
    // The message lists the tables that were searched. With English chosen there is no second
    // table to name, so it says "for en" where the German one says "for de or en".
    EXPECT_NE(warnings[2].find("'gone' is in no string table for en"), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("'other'"), std::string::npos) << warnings[3];
}

TEST_F(LocaleFixture, ATableLargerThanFourMegabytesIsRefusedWithALine) {
    TestSupport::TempDir res;
    const std::string previous = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("locale/locale_en.json"), R"({"hello": "Hello"})");
    // 4 << 20 is 4,194,304 characters, exactly four megabytes of padding, so the few bytes of JSON
    // around it push the file over the limit.
    TestSupport::WriteFile(res.File("locale/locale_de.json"),
                           R"({"hello": "Hallo", "pad": ")" + std::string(4 << 20, 'x') + R"("})");
    auto* obj = m_world->CreateObject("L");
    auto& lm = obj->AddComponent<LocalizationManager>();
    lm.m_languages = {{LocaleCode::en}, {LocaleCode::de}};
    lm.InitSystem();
    Host::Resources::SetRoot(previous);

    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find("locale/locale_de.json"), std::string::npos);
    EXPECT_NE(m_log.Errors()[0].find("larger than"), std::string::npos);
    // The table is refused as a whole: the short "hello" entry in front of the padding does not
    // make German available. English, read in the same InitSystem call, is unaffected.
    EXPECT_FALSE(lm.HasLanguage("de"));
    EXPECT_TRUE(lm.HasLanguage("en"));
}

TEST_F(LocaleFixture, ShippedTablesReadCleanlyAndAreTranslated) {
    LocalizationManager& lm = Scene();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
    ASSERT_EQ(lm.Tables().size(), 9u);
    const auto& en = lm.Tables().at("en");
    // An empty English table would let the loops below pass without comparing anything.
    ASSERT_FALSE(en.empty());
    for (const char* lang : kAll) {
        const auto& table = lm.Tables().at(lang);
        size_t sameAsEnglish = 0;
        for (const auto& [id, text] : en) {
            ASSERT_TRUE(table.count(id)) << lang << " lacks " << id;
            EXPECT_FALSE(table.at(id).empty()) << lang << " " << id;
            // Names of the game and of its heroine are the same in every Latin script.
            const bool name = id == "menu_title" || id == "dialog_opening_wren";
            // The comparison adds 0 or 1, so this counts the texts that were probably left
            // untranslated.
            sameAsEnglish += !name && table.at(id) == text;
        }
        // Each English id was found in this table above, so equal sizes also rule out ids that
        // English does not have.
        EXPECT_EQ(table.size(), en.size()) << lang;
        // A word or two may be the same in both (French "Notes"); the rest is translated.
        if (std::string(lang) != "en") {
            EXPECT_LE(sameAsEnglish, 3u) << lang;
        }
    }
}

// Every text id that a shipped scene or template names is in all nine tables.
TEST_F(LocaleFixture, EveryTextIdInShippedContentIsInEveryTable) {
    LocalizationManager& lm = Scene();
    // The second group captures the id. It needs at least one character, so fields left as "" are
    // not collected. The raw string has the delimiter `re` because the pattern itself contains )"
    // and would end a plain raw string early.
    const std::regex idField(
        R"re("(m_textId|m_localeId|m_unsolvedId|m_startSolveId|m_doneSolveId|m_titleId|m_messageId)"\s*:\s*"([^"]+)")re");
    std::set<std::string> used;
    namespace fs = std::filesystem;
    for (const auto& e : fs::recursive_directory_iterator(Host::Resources::Root())) {
        const std::string path = e.path().string();
        // The string tables are skipped: what counts here is which ids the content refers to, not
        // the tables being checked.
        if (!e.is_regular_file() || e.path().extension() != ".json" ||
            path.find("/locale/") != std::string::npos)
            continue;
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        // The iterator points into `text`, so the string must be a named local that outlives the
        // loop, not a temporary from ss.str().
        for (std::sregex_iterator it(text.begin(), text.end(), idField), end; it != end; ++it)
            used.insert((*it)[2]);
    }
    // If the field names in content changed, the pattern would match nothing and the loop below
    // would pass on an empty set.
    EXPECT_FALSE(used.empty());
    for (const auto& id : used)
        for (const char* lang : kAll) EXPECT_TRUE(lm.Tables().at(lang).count(id)) << lang << " lacks " << id;
}

// The scene's texts follow the chooser at once; the marker moves with the choice.
class FakeStarter : public Velmora::ISceneStarter {
public:
    Velmora::Core::VelEngine* Engine() const override { return Velmora::Core::VelEngine::Instance(); }
    // Returns a reference, so the empty list has to be a member that lives as long as the starter.
    const std::vector<Velmora::ISceneController*>& Controllers() const override { return m_none; }
    std::vector<Velmora::ISceneController*> m_none;
};

TEST_F(LocaleFixture, ChooserChangesEveryTextAndMovesTheMarker) {
    // Play names its Text through m_text while Hidden leaves that field out, so both ways of
    // setting up a LocaleText are covered. Hidden is also inactive, and its text must be filled in
    // all the same.
    LocalizationManager& lm = Scene(R"(
        {"name": "Root", "components": [{"type": "LocaleSceneManager", "m_root": "@Root"}], "children": [
            {"name": "Play", "components": [{"type": "Text"}, {"type": "LocaleText", "m_text": "@Root/Play", "m_textId": "menu_play"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Text"}, {"type": "LocaleText", "m_textId": "menu_settings"}]},
            {"name": "Chooser", "components": [{"type": "SelectLocaleController",
                "m_selectBtnTemplate": "prefabs/ui/LanguageButton", "m_selectBtnGroup": "@Root/Chooser"}]}
        ]})");
    ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
    FakeStarter starter;
    m_world->Find("Root")->GetComponent<LocaleSceneManager>()->StartSceneController(starter);

    auto* play = m_world->Find("Root/Play")->GetComponent<Host::Text>();
    auto* hidden = m_world->Find("Root/Hidden")->GetComponent<Host::Text>();
    EXPECT_EQ(play->text, "Play");
    EXPECT_EQ(hidden->text, "Settings");
    auto* chooser = m_world->Find("Root/Chooser")->GetComponent<SelectLocaleController>();
    // One button for each language, named button_<code>, which is how the paths below find them.
    ASSERT_EQ(chooser->Buttons().size(), 9u);
    auto* ru = m_world->Find("Root/Chooser/button_ru");
    ASSERT_NE(ru, nullptr);
    // Each label shows the language's own name, so it reads "русский" even while English is
    // chosen.
    EXPECT_EQ(ru->Find("Label")->GetComponent<Host::Text>()->text, "русский");
    EXPECT_TRUE(m_world->Find("Root/Chooser/button_en/Selected")->ActiveSelf());

    // `play` and `hidden` were fetched before the tap, so the checks below pass only if the
    // existing components are changed in place.
    ru->GetComponent<SelectLocaleButton>()->OnTap();
    EXPECT_EQ(lm.Lang(), "ru");
    EXPECT_EQ(play->text, "Играть");
    EXPECT_EQ(hidden->text, "Настройки");
    EXPECT_TRUE(m_world->Find("Root/Chooser/button_ru/Selected")->ActiveSelf());
    EXPECT_FALSE(m_world->Find("Root/Chooser/button_en/Selected")->ActiveSelf());
}

}  // namespace
