/*
 * Starts the engine from a small inline scene with just the systems that settings touch, and
 * checks how the settings file, the language and the two volumes follow each other. A test
 * prepares the file or the system's languages first, then calls Start(), since both are read at
 * start. Restart() replaces the world but keeps the files, which is how the tests tell saved
 * values from those held in memory. Changes made while running reach the file only after some
 * frames.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/VelEngine.h"
#include "locale/LocaleSceneManager.h"
#include "locale/LocalizationManager.h"
#include "platform/Content.h"
#include "platform/Resources.h"
#include "platform/SystemLocale.h"
#include "serialization/GamePersisters.h"
#include "shell/TQSettingsPersister.h"
#include "shell/TQSystem.h"
#include "support/TestSupport.h"

using Velmora::Tapquest::TQSettingsPersister;
using Velmora::Tapquest::TQSystem;

namespace {

class SettingsTest : public TestSupport::WorldTest {
protected:
    // Starts the engine with the shipped systems that settings touch, as the menu scene does.
    void Start() {
        const char* scene = R"({"objects": [{"name": "VelEngine", "components": [{"type": "VelEngine",
            "m_systemTemplates": ["prefabs/systems/GamePersisters", "prefabs/systems/TQSystem",
                                  "prefabs/systems/LocalizationManager", "prefabs/systems/AudioManager"]}]}]})";
        // Building only creates the objects. The engine instance and its systems are looked up
        // after the roots have been awakened.
        for (auto* r : Host::Content::BuildSceneFromText(*m_world, scene, "settings.scene.json"))
            m_world->Awaken(*r);
        m_engine = Velmora::Core::VelEngine::Instance();
        ASSERT_NE(m_engine, nullptr);
        m_settings = m_engine->GetSystem<Velmora::GamePersisters>()->GetPersister<TQSettingsPersister>();
        ASSERT_NE(m_settings, nullptr);
    }
    void Restart() {
        // Assigning the new world destroys the old one, so m_engine and m_settings dangle until
        // Start() sets them again.
        m_world = std::make_unique<Host::World>();
        Start();
    }
    // Looked up on each call, so the result belongs to the current engine even after a Restart().
    Velmora::Locale::LocalizationManager& Locale() {
        return *m_engine->GetSystem<Velmora::Locale::LocalizationManager>();
    }
    Velmora::AudioManager& Audio() { return *m_engine->GetSystem<Velmora::AudioManager>(); }
    std::string SettingsFile() { return Host::Files::ReadText(TQSettingsPersister::GetPath()).value_or(""); }
    void WriteSettings(const std::string& text) {
        TestSupport::WriteFile(TQSettingsPersister::GetPath(), text);
    }

    Velmora::Core::VelEngine* m_engine = nullptr;
    TQSettingsPersister* m_settings = nullptr;
};

TEST_F(SettingsTest, FirstStartWritesTheDefaultsAndStartsInEnglishAtFullVolume) {
    Start();
    EXPECT_TRUE(m_log.Contains("settings data doesnt exist, create new"));
    // The whole text is compared, so key order, indentation and the missing final newline are part
    // of the check.
    EXPECT_EQ(SettingsFile(), "{\n    \"FxVolume\": 1,\n    \"BgmVolume\": 1,\n    \"Lang\": \"en\"\n}");
    EXPECT_EQ(Locale().Lang(), "en");
    EXPECT_FLOAT_EQ(Audio().Bgm()->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Audio().Sfx()->FXVolume(), 1.0f);
}

// The first start speaks the first of the system's languages that we offer; a saved choice
// always wins over the system's.
TEST_F(SettingsTest, FirstStartPicksTheSystemsPreferredLanguageWhenOffered) {
    struct Case {
        std::vector<std::string> system;
        const char* expected;
    };
    // The list is tried in order: {"pt-BR", "ja"} skips Portuguese, which is not offered, and maps
    // "ja" to the game's own code "jp". Region and letter case are ignored, as "nl-BE" and "RU"
    // show. The game's code "ch" is not accepted from the system, where Chinese is "zh", so {"ch",
    // "fr"} gives "fr".
    const Case cases[] = {
        {{"de_DE"}, "de"},    {{"pt-BR", "ja"}, "jp"}, {{"zh"}, "ch"},
        {{"pt", "ko"}, "en"}, {{"ch", "fr"}, "fr"},    {{}, "en"},
        {{"RU"}, "ru"},       {{"x", "nl-BE"}, "nl"},
    };
    for (const Case& c : cases) {
        Host::SystemLocale::SetProvider([&] { return c.system; });
        // Without the delete, the language saved by the previous case would win and the system's
        // list would not be consulted.
        Host::Files::Delete(TQSettingsPersister::GetPath());
        Restart();
        EXPECT_EQ(Locale().Lang(), c.expected) << (c.system.empty() ? "" : c.system.front());
    }
    Host::SystemLocale::SetProvider([] { return std::vector<std::string>{"de"}; });
    WriteSettings(R"({"FxVolume": 1, "BgmVolume": 1, "Lang": "it"})");
    Restart();
    EXPECT_EQ(Locale().Lang(), "it");
    // The provider is global and would otherwise still answer "de" in later tests.
    Host::SystemLocale::SetProvider(nullptr);
}

TEST_F(SettingsTest, SavedSettingsAreAppliedAtStart) {
    WriteSettings(R"({"FxVolume": 0.25, "BgmVolume": 0.5, "Lang": "de"})");
    Start();
    EXPECT_EQ(Locale().Lang(), "de");
    EXPECT_EQ(Locale().GetLocalizedText("menu_play"), "Spielen");
    EXPECT_FLOAT_EQ(Audio().Bgm()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Audio().Sfx()->FXVolume(), 0.25f);
    for (auto* s : Audio().m_sfxSources) EXPECT_FLOAT_EQ(s->MaxVolume(), 0.25f);
}

TEST_F(SettingsTest, ALanguageWithoutATableStartsInEnglish) {
    WriteSettings(R"({"FxVolume": 1, "BgmVolume": 1, "Lang": "xx"})");
    Start();
    EXPECT_EQ(Locale().Lang(), "en");
    EXPECT_EQ(Locale().GetLocalizedText("menu_play"), "Play");
    // The fallback is reported as a warning that names the refused code.
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Warning, "'xx'"));
}

TEST_F(SettingsTest, PlayersChangesAreWrittenAndSurviveARestart) {
    Start();
    // A slider drag: many changes, one write once the player lets go.
    for (float v = 0.9f; v > 0.35f; v -= 0.1f) {
        // The loop passes six values, from 0.9 down to about 0.4, and effects get half of each,
        // ending near 0.2. The bounds of 0.3 further down separate these two results.
        Audio().SetBgmVolume(v);
        Audio().Sfx()->SetFXVolume(v / 2);
        Frames(1);
    }
    Locale().SetLang("jp");
    // The language was changed last and no frame has run since, so the file must still hold the
    // old one.
    EXPECT_NE(SettingsFile().find("\"Lang\": \"en\""), std::string::npos);  // not yet written
    Frames(30);
    EXPECT_FLOAT_EQ(m_settings->BgmVolume(), Audio().Bgm()->Volume());
    EXPECT_NE(SettingsFile().find("\"Lang\": \"jp\""), std::string::npos);

    // The credits' own lowering of the music goes through the player and is not saved.
    Audio().Bgm()->SetVolume(0.0f);
    Frames(30);
    // Still about 0.4, although the player itself is now silent.
    const float saved = m_settings->BgmVolume();
    EXPECT_GT(saved, 0.3f);

    Restart();
    EXPECT_EQ(Locale().Lang(), "jp");
    EXPECT_FLOAT_EQ(Audio().Bgm()->Volume(), saved);
    // m_settings is the new engine's persister here, so this compares two values that were both
    // loaded from the file.
    EXPECT_FLOAT_EQ(Audio().Sfx()->FXVolume(), m_settings->SfxVolume());
    EXPECT_LT(m_settings->SfxVolume(), 0.3f);
}

TEST_F(SettingsTest, ANewGameKeepsTheSettings) {
    WriteSettings(R"({"FxVolume": 0.3, "BgmVolume": 0.6, "Lang": "ru"})");
    Start();
    m_engine->GetSystem<Velmora::GamePersisters>()->Reset();
    EXPECT_EQ(m_settings->Lang(), "ru");
    EXPECT_NE(SettingsFile().find("\"Lang\": \"ru\""), std::string::npos);
    // Looks for a part of the number only, so a float written with more digits, such as
    // 0.60000002, also matches.
    EXPECT_NE(SettingsFile().find("0.6"), std::string::npos);
}

}  // namespace
