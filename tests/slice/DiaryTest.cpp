// The diary: pages found in the rooms, read one at a time, and a new game that starts it afresh.
#include <gtest/gtest.h>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/World.h"
#include "puzzle/Puzzleable.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/Diary.h"
#include "tapquest/TQGameScreenController.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

class DiaryTest : public TestSupport::SceneTest {
protected:
    std::string Page() { return m_world->Find("Canvas/Diary/Panel/Page")->GetComponent<Host::Text>()->text; }
    TQGameScreenController* Screens() {
        return m_world->Find("Canvas/Game/Screens")->GetComponent<TQGameScreenController>();
    }
    void Shot(const std::string& name) {
        m_device.Render(*m_world);
        if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
            m_device.SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(DiaryTest, PagesAreReadFromTheLatestBackAndANewGameShowsNoStalePage) {
    OpenScene("Gameplay");
    auto* diary = m_world->Find("Canvas/Game/Diary")->GetComponent<DiaryController>();
    auto* persister =
        Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<NoteDiaryPersister>();
    ASSERT_TRUE(diary && persister);
    // With nothing collected the diary shows no page.
    Screens()->ShowDiary(true);
    Frames(30);
    EXPECT_EQ(Page(), "");
    TapOn("Canvas/Diary/Panel/Close");
    Frames(30);

    // The study's page, picked up by a tap: the bar opens and says so; a second tap does nothing.
    TapOn("Canvas/Scenes/A/s1_room/Diary/Page");
    Frames(2);
    EXPECT_EQ(persister->GetModel().m_units.size(), 1u);
    EXPECT_FALSE(m_world->Find("Canvas/Scenes/A/s1_room/Diary/Page")->ActiveSelf());
    EXPECT_FALSE(diary->AddDiary(DiaryType::Diary, "diary_page_1"));
    EXPECT_TRUE(diary->AddDiary(DiaryType::Diary, "diary_page_2"));
    EXPECT_TRUE(diary->AddDiary(DiaryType::Diary, "hint_1"));
    Frames(60);
    auto* locale = Core::VelEngine::Instance()->GetSystem<Locale::LocalizationManager>();
    Screens()->ShowDiary(true);
    Frames(30);
    EXPECT_EQ(Page(), locale->GetLocalizedText("hint_1"));
    TapOn("Canvas/Diary/Panel/Prev");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_2"));
    Shot("diary_page2");
    TapOn("Canvas/Diary/Panel/Prev");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_1"));
    Shot("diary_page1");
    TapOn("Canvas/Diary/Panel/Prev");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_1"));
    TapOn("Canvas/Diary/Panel/Next");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_2"));

    // A new game empties the diary and its reading position with it.
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    EXPECT_EQ(persister->ReadingPosition(), 0);
    diary->ShowLast();
    EXPECT_EQ(Page(), "");
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

TEST_F(DiaryTest, TheSafeOpensOnlyOnceTheDrawersNoteSolutionIsHeld) {
    OpenScene("Gameplay");
    auto* notes =
        Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<NoteSolutionPersister>();
    ASSERT_NE(notes, nullptr);
    TapOn("Canvas/Scenes/A/s1_room/SafeSpot");
    Frames(40);
    for (int d : {7, 3, 9}) {
        TapOn("Canvas/Scenes/A/s1_safe/Lock/Dial/Digit" + std::to_string(d));
        Frames(100);
    }
    auto* safe = m_world->Find("Canvas/Scenes/A/s1_safe/Lock")->GetComponent<Puzzle::Puzzleable>();
    ASSERT_NE(safe, nullptr);
    EXPECT_FALSE(safe->HasSolved());
    // The right digits wait for the clue: once it is held, the safe opens.
    notes->AddDiaryUnit(DiaryUnitData("note_safe_code"));
    Frames(120);
    EXPECT_TRUE(safe->HasSolved());
}

TEST_F(DiaryTest, TheDiaryReadsInEnglishRussianChineseAndJapanese) {
    OpenScene("Gameplay");
    auto* locale = Core::VelEngine::Instance()->GetSystem<Locale::LocalizationManager>();
    auto* persister =
        Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<NoteDiaryPersister>();
    persister->AddDiaryUnit(DiaryUnitData("diary_page_1"));
    persister->AddDiaryUnit(DiaryUnitData("diary_page_2"));
    for (const char* lang : {"en", "ru", "ch", "jp"}) {
        locale->SetLang(lang);
        ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
        Frames(40);
        Screens()->ShowDiary(true);
        Frames(40);
        EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_2")) << lang;
        Shot(std::string("diary_") + lang);
    }
}

}  // namespace
