// The credits screen of the game: it rolls in every language, and credits that could never
// end do not strand the player.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "core/SceneStarter.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/World.h"
#include "puzzle/PuzzleEntity.h"
#include "support/TestSupport.h"
#include "tapquest/Credits.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

class CreditsTest : public TestSupport::SceneTest {
protected:
    void Open() {
        OpenScene("Gameplay");
        auto* o = m_world->Find("Credits");
        m_credits = o ? o->GetComponent<CreditsController>() : nullptr;
        ASSERT_NE(m_credits, nullptr);
        ASSERT_NE(m_credits->m_view, nullptr);
    }
    CreditsController* m_credits = nullptr;
};

TEST_F(CreditsTest, TheCreditsRollInEveryLanguageAndEndOnceWithTheirCallback) {
    Open();
    auto* locale = Core::VelEngine::Instance()->GetSystem<Locale::LocalizationManager>();
    ASSERT_NE(locale, nullptr);
    for (const char* lang : {"en", "ru", "ch", "jp"}) {
        locale->SetLang(lang);
        const std::string text = locale->GetLocalizedText("credits_text");
        EXPECT_NE(text.find("SDL2"), std::string::npos) << lang;
        m_credits->m_view->Setup(*m_credits, text);
        // Each role and list has its heading set apart, the heading's mark gone.
        int headings = 0;
        for (const auto& line : m_world->Find("Canvas/Credits/Roll")->Children()) {
            if (!line->ActiveSelf()) continue;
            headings += line->Name() == "Heading";
            EXPECT_NE(line->GetComponent<Host::Text>()->text.rfind(CreditsView::HeadingMark, 0), 0u) << lang;
        }
        EXPECT_GE(headings, 6) << lang;
        int ended = 0;
        m_credits->AnimateCredits([&] { ++ended; });
        Frames(8 * 60);
        EXPECT_TRUE(m_world->Find("Canvas/Credits")->ActiveSelf());
        m_device.Render(*m_world);
        if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
            m_device.SaveScreenshot(std::string(dir) + "/credits_" + lang + ".png");
        Frames(14 * 60);
        EXPECT_EQ(ended, 1) << lang;
        Frames(60);
        EXPECT_EQ(ended, 1) << lang;
    }
}

TEST_F(CreditsTest, CreditsThatCannotScrollEndAtOnceWithOneWarning) {
    Open();
    m_credits->m_view->m_moveSpeed = 0.0f;
    int ended = 0;
    m_credits->AnimateCredits([&] { ++ended; });
    Frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(m_log.Warnings().size(), 1u);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Warning, "would never end"));
}

// The credits bring their own track. Shown on their own they give the room its music back;
// rolled by the ending (which hushes the room first) they rise to the player's volume, and the
// menu's music comes back after them, at that volume too.
TEST_F(CreditsTest, TheCreditsPlayTheirOwnTrackAndTheMusicComesBackAfterThem) {
    Open();
    auto* audio = Core::VelEngine::Instance()->GetSystem<AudioManager>();
    ASSERT_TRUE(audio && audio->Bgm());
    BgmManager* bgm = audio->Bgm();
    auto clip = [&] {
        const Host::AudioClip* c = bgm->Source()->Source().Clip();
        return c ? c->name : std::string();
    };
    auto until = [&](const std::string& name, float volume, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !(clip() == name && bgm->Volume() >= volume);
             ++i)
            Frames(1);
        return clip() == name && bgm->Volume() >= volume;
    };
    audio->SetBgmVolume(0.6f);
    EXPECT_TRUE(until("house", 0.6f, 5));

    m_credits->Show();
    EXPECT_TRUE(until("credits", 0.6f, 5));
    EXPECT_LE(bgm->Volume(), 0.6f);
    EXPECT_TRUE(until("house", 0.6f, 40));

    auto* starter = m_world->Find("SceneStarter")->GetComponent<SceneStarter>();
    auto* entity = m_world->Find("Canvas/Scenes/A/s1_room")->GetComponent<Puzzle::PuzzleEntity>();
    ASSERT_TRUE(starter && entity);
    auto& ending = m_world->Find("Canvas")->CreateChild("Ending")->AddComponent<TQCreditsEnding>();
    ending.SetupStateObserver(*starter, *entity);
    ending.OnPuzzleableStartSolved();
    Frames(30);
    EXPECT_EQ(bgm->Volume(), 0.0f);
    ending.OnPuzzleableDoneSolving();
    Frames(2);
    // The hushed room's track does not come back in between: the credits' track replaces it.
    EXPECT_EQ(bgm->Volume(), 0.0f);
    EXPECT_EQ(clip(), "credits");
    EXPECT_TRUE(until("credits", 0.6f, 5));
    EXPECT_TRUE(until("menu", 0.6f, 40));
    EXPECT_NE(m_world->Find("Canvas/Title"), nullptr);
    EXPECT_LE(bgm->Volume(), 0.6f);
}

}  // namespace
