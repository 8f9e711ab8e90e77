/*
 * Loads the menu scene into a world, taps it through an event system and reads the results back
 * from the text objects, the audio system and the settings file. The one test walks a single
 * session in order: title screen, settings, language, music volume, back, then a second start.
 * Load() builds the event system and scene for the current world, and Restart() swaps that world
 * and loads again. What carries over between the two starts is what was written to disk.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/EventSystem.h"
#include "platform/ParticleEmitter.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "shell/TQSettingsPersister.h"
#include "support/TestSupport.h"

namespace {

// The shipped menu through real input: its music, its chooser and a restart.
class MenuTest : public TestSupport::WorldTest {
protected:
    MenuTest() {
        Host::Screen::SetSize(1280, 720);
        Host::SpriteAtlases::LoadFolder("sprites");
    }
    // Needs a fresh m_world, because the event system keeps working on the world it is given here.
    // WriteStartedBefore comes before the scene load so that its effect is in place when the menu
    // starts.
    void Load() {
        m_events = std::make_unique<Host::EventSystem>(m_world.get());
        TestSupport::WriteStartedBefore();
        ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
        Frames(40);  // the title screen fades in before it takes taps
    }
    // The event system goes first because it refers to the world that the next line destroys.
    // Pointers fetched before this call, such as the audio manager, are dangling afterwards and
    // must be looked up again.
    void Restart() {
        m_events.reset();
        m_world = std::make_unique<Host::World>();
        Load();
    }
    // A wrong path or an object without a text gives "(none)", so the test fails on a comparison
    // instead of crashing.
    std::string TextOf(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        auto* t = o ? o->GetComponent<Host::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    void TapObject(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        TestSupport::TapCentre(*m_events, *o);
    }
    std::unique_ptr<Host::EventSystem> m_events;
};

TEST_F(MenuTest, PlaysItsMusicAndTheChosenLanguageRendersAtOnceAndSurvivesARestart) {
    Load();
    ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
    auto* audio = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::AudioManager>();
    ASSERT_NE(audio, nullptr);
    Frames(10);
    EXPECT_TRUE(audio->m_bgmSource->IsPlaying());
    EXPECT_EQ(audio->m_bgmSource->GetAudioName(), "menu");
    EXPECT_EQ(TextOf("Canvas/Title/Plate/TitleText"), "DUSKMOOR");
    EXPECT_EQ(TextOf("Canvas/Title/Buttons/Play/Label"), "Play");

    EXPECT_TRUE(Host::ParticleDrawing::CamerasShowParticles());
    TapObject("Canvas/Title/Buttons/Settings");
    Frames(90);
    EXPECT_FALSE(Host::ParticleDrawing::CamerasShowParticles())
        << "the settings screen hides the menu's particles";
    const std::string chooser = "Canvas/Settings/Panel/Language/Buttons/";
    ASSERT_TRUE(m_world->Find(chooser)->ActiveInHierarchy());
    EXPECT_EQ(m_world->Find(chooser)->ChildCount(), 9u);
    EXPECT_TRUE(m_world->Find(chooser + "button_en/Selected")->ActiveSelf());

    // No frames run between this tap and the text checks, so the switch has to reach the texts
    // within the tap itself.
    TapObject(chooser + "button_ru");
    // Every text of the scene at once, the hidden title screen's too.
    EXPECT_EQ(TextOf("Canvas/Settings/Panel/Heading"), "Настройки");
    EXPECT_EQ(TextOf("Canvas/Settings/Panel/Language/Label"), "Язык");
    EXPECT_EQ(TextOf("Canvas/Title/Buttons/Play/Label"), "Играть");
    EXPECT_EQ(TextOf("Canvas/Title/Plate/TitleText"), "DUSKMOOR");  // the game's name in every language
    EXPECT_TRUE(m_world->Find(chooser + "button_ru/Selected")->ActiveSelf());
    EXPECT_FALSE(m_world->Find(chooser + "button_en/Selected")->ActiveSelf());

    // The music slider sets the volume and, once let go, the settings file.
    TapObject("Canvas/Settings/Panel/Music/Slider");
    // The tap lands on the slider's centre, hence about half volume.
    EXPECT_NEAR(audio->Bgm()->Volume(), 0.5f, 0.05f);
    // The write is delayed, so frames must pass before the file is read.
    Frames(30);
    const std::string file =
        Host::Files::ReadText(Velmora::Tapquest::TQSettingsPersister::GetPath()).value_or("");
    EXPECT_NE(file.find("\"ru\""), std::string::npos) << file;
    EXPECT_EQ(file.find("\"BgmVolume\": 1,"), std::string::npos) << file;

    TapObject("Canvas/Settings/Panel/Back");
    Frames(90);
    EXPECT_TRUE(Host::ParticleDrawing::CamerasShowParticles());

    Restart();
    EXPECT_EQ(TextOf("Canvas/Title/Buttons/Play/Label"), "Играть");
    EXPECT_TRUE(m_world->Find(chooser + "button_ru/Selected")->ActiveSelf());
    audio = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::AudioManager>();
    EXPECT_NEAR(audio->Bgm()->Volume(), 0.5f, 0.05f);
    auto* slider = m_world->Find("Canvas/Settings/Panel/Music/Slider")->GetComponent<Host::Slider>();
    EXPECT_NEAR(slider->Value(), 0.5f, 0.05f);
}

}  // namespace
