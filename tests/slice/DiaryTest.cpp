// The diary: pages found in the rooms, read one at a time, and a new game that starts it afresh.
#include <gtest/gtest.h>

#include <fstream>

#include "core/SceneStarter.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/World.h"
#include "puzzle/Puzzleable.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/Diary.h"
#include "tapquest/InventoryParts.h"
#include "tapquest/TQGameScreenController.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

class DiaryTest : public TestSupport::SceneTest {
protected:
    std::string Page() {
        return m_world->Find("Canvas/Diary/Panel/Pages/Page")->GetComponent<Host::Text>()->text;
    }
    TQGameScreenController* Screens() {
        return m_world->Find("Canvas/Game/Screens")->GetComponent<TQGameScreenController>();
    }
    std::string Number(const std::string& view) {
        return m_world->Find("Canvas/Diary/Panel/" + view + "/Number")->GetComponent<Host::Text>()->text;
    }
    bool Shown(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    Locale::LocalizationManager* Locale() {
        return Core::VelEngine::Instance()->GetSystem<Locale::LocalizationManager>();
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
    EXPECT_EQ(Number("Pages"), "3 / 3");
    TapOn("Canvas/Diary/Panel/Pages/Prev");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_2"));
    EXPECT_EQ(Number("Pages"), "2 / 3");
    Shot("diary_page2");
    TapOn("Canvas/Diary/Panel/Pages/Prev");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_1"));
    Shot("diary_page1");
    TapOn("Canvas/Diary/Panel/Pages/Prev");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_1"));
    TapOn("Canvas/Diary/Panel/Pages/Next");
    Frames(2);
    EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_2"));

    // A new game empties the diary and its reading position with it.
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    EXPECT_EQ(persister->ReadingPosition(), 0);
    diary->ShowLast();
    EXPECT_EQ(Page(), "");
    EXPECT_EQ(Number("Pages"), "");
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
    Core::VelEngine::Instance()
        ->GetSystem<GamePersisters>()
        ->GetPersister<NoteSolutionPersister>()
        ->AddDiaryUnit(DiaryUnitData("note_safe_code"));
    for (const char* lang : {"en", "ru", "ch", "jp"}) {
        locale->SetLang(lang);
        ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
        Frames(40);
        Screens()->ShowDiary(true);
        Frames(40);
        EXPECT_EQ(Page(), locale->GetLocalizedText("diary_page_2")) << lang;
        Shot(std::string("diary_") + lang);
        TapOn("Canvas/Diary/Panel/Tabs/NotesTab");
        Frames(2);
        EXPECT_TRUE(Shown("Canvas/Diary/Panel/Notes/Units/note_safe_code/Caption")) << lang;
        Shot(std::string("diary_notes_") + lang);
    }
}

// The second view: the note solutions, one prepared picture at a time, behind their own tab.
TEST_F(DiaryTest, TheNotesTabShowsTheCollectedNotePicturesAndPagesThroughThem) {
    OpenScene("Gameplay");
    auto* diary = m_world->Find("Canvas/Game/Diary")->GetComponent<DiaryController>();
    ASSERT_NE(diary, nullptr);
    const std::string notes = "Canvas/Diary/Panel/Notes";
    const std::string picture = notes + "/Units/note_safe_code/Picture";
    Screens()->ShowDiary(true);
    Frames(30);
    // The pages open first; with nothing collected each view says so.
    EXPECT_TRUE(Shown("Canvas/Diary/Panel/Pages/Empty"));
    TapOn("Canvas/Diary/Panel/Tabs/NotesTab");
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/Diary/Panel/Pages"));
    EXPECT_TRUE(Shown(notes + "/Empty"));
    EXPECT_FALSE(Shown(picture));
    Shot("diary_notes_empty");
    TapOn("Canvas/Diary/Panel/Close");
    Frames(30);

    EXPECT_TRUE(diary->AddDiary(DiaryType::NoteSolution, "note_safe_code"));
    EXPECT_FALSE(diary->AddDiary(DiaryType::NoteSolution, "note_safe_code"));
    EXPECT_TRUE(diary->AddDiary(DiaryType::NoteSolution, "note_without_picture"));
    // The view stays where the player left it: on the notes, which open on the latest one.
    Screens()->ShowDiary(true);
    Frames(30);
    EXPECT_TRUE(Shown(notes));
    EXPECT_FALSE(Shown(picture));
    EXPECT_TRUE(Shown(notes + "/Empty"));
    EXPECT_EQ(Number("Notes"), "2 / 2");
    TapOn(notes + "/Prev");
    Frames(2);
    EXPECT_TRUE(Shown(picture));
    EXPECT_EQ(Number("Notes"), "1 / 2");
    EXPECT_TRUE(Shown(notes + "/Units/note_safe_code/Caption"));
    EXPECT_FALSE(Shown(notes + "/Empty"));
    TapOn(notes + "/Prev");
    Frames(2);
    EXPECT_TRUE(Shown(picture));
    // A note without a picture hides the one on show and shows nothing.
    TapOn(notes + "/Next");
    Frames(2);
    EXPECT_FALSE(Shown(picture));
    TapOn(notes + "/Prev");
    Frames(2);
    EXPECT_TRUE(Shown(picture));
    Shot("diary_notes");

    TapOn("Canvas/Diary/Panel/Tabs/PagesTab");
    Frames(2);
    EXPECT_TRUE(Shown("Canvas/Diary/Panel/Pages"));
    EXPECT_FALSE(Shown(notes));
    EXPECT_EQ(diary->ShownView(), DiaryType::Diary);

    // A new game empties both lists: neither view shows a stale entry.
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    diary->ShowLast();
    diary->ShowView(DiaryType::NoteSolution);
    EXPECT_FALSE(Shown(picture));
    EXPECT_TRUE(Shown(notes + "/Empty"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

// Collecting, as the pick-ups in the rooms do: an automatic note waits for its puzzle, then a moment
// more, and the diary icon in the bar announces it; one already held is not news.
TEST_F(DiaryTest, AnAutomaticNotePicksAMomentAfterItsPuzzleOpensAndTheDiaryIconAnnouncesIt) {
    struct FakeCore final : Puzzle::IPuzzleableCore {
        Puzzle::PuzzleableData data;
        bool canPlay = false;
        Puzzle::PuzzleableData& PuzzleData() override { return data; }
        void SetPuzzleData(Puzzle::PuzzleableData&) override {}
        bool CanPlay() override { return canPlay; }
        bool IsBusy() const override { return false; }
        void BroadcastUnsolved() override {}
    };
    OpenScene("Gameplay");
    auto* starter = m_world->Find("SceneStarter")->GetComponent<SceneStarter>();
    auto* notes =
        Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<NoteSolutionPersister>();
    ASSERT_TRUE(starter && notes);
    auto* glow = m_world->Find("Canvas/Hud/Display/DiaryButton/Glow")->GetComponent<Host::Image>();
    auto* log = m_world->Find("Canvas/Hud/Display/Bar/Log/Label")->GetComponent<Host::Text>();
    ASSERT_TRUE(glow && log);
    EXPECT_EQ(glow->color.a, 0.0f);

    auto make = [&](const std::string& id, FakeCore& core) {
        Host::SceneObject* o = m_world->Find("Canvas")->CreateChild("Note_" + id);
        auto& pick = o->AddComponent<TQPickNoteSolution>();
        pick.m_noteSolutionId = id;
        pick.m_isAutoPick = true;
        pick.StartVariant(*starter, core);
        return &pick;
    };
    FakeCore core;
    TQPickNoteSolution* pick = make("note_safe_code", core);
    for (int i = 0; i < 10; ++i) pick->UpdateVariant(0.125f);
    EXPECT_FALSE(pick->HasSolved()) << "picked while its puzzle could not be played";
    core.canPlay = true;
    pick->UpdateVariant(0.125f);  // the timer starts
    pick->UpdateVariant(0.125f);
    pick->UpdateVariant(0.125f);
    EXPECT_FALSE(pick->HasSolved());
    pick->UpdateVariant(0.125f);  // 0.375 s counted: more than 0.3
    EXPECT_TRUE(pick->HasSolved());
    EXPECT_TRUE(notes->Exists("note_safe_code"));
    Frames(15);
    EXPECT_GT(glow->color.a, 0.5f);
    Shot("diary_new_entry");
    EXPECT_EQ(log->text, Locale()->GetLocalizedText("inv_new_entry"));
    Frames(240);
    EXPECT_EQ(glow->color.a, 0.0f);

    // A second pick-up of a note already held solves its own puzzle but announces nothing.
    FakeCore again;
    again.canPlay = true;
    TQPickNoteSolution* twice = make("note_safe_code", again);
    for (int i = 0; i < 5; ++i) twice->UpdateVariant(0.125f);
    EXPECT_TRUE(twice->HasSolved());
    Frames(15);
    EXPECT_EQ(glow->color.a, 0.0f);
    EXPECT_EQ(notes->GetModel().m_units.size(), 1u);

    // One whose puzzle was restored as solved sets nothing up and never picks.
    FakeCore restored;
    restored.canPlay = true;
    restored.data.m_hasSolved = true;
    TQPickNoteSolution* done = make("note_other", restored);
    for (int i = 0; i < 10; ++i) done->UpdateVariant(0.125f);
    EXPECT_FALSE(done->HasSolved());
    EXPECT_FALSE(notes->Exists("note_other"));
}

// Saves that list a page or a note twice: each repeat is one error line and the rest loads.
TEST_F(DiaryTest, APageOrANoteListedTwiceInTheSavesLoadsOnceWithOneErrorLineEach) {
    std::ofstream(m_dataDir.Path() + "/notediarydata.txt")
        << R"({"m_units": [{"m_id": "diary_page_1"}, {"m_id": "diary_page_2"}, {"m_id": "diary_page_1"},
                          {"m_id": "diary_page_2"}]})";
    std::ofstream(m_dataDir.Path() + "/notesolutiondata.txt")
        << R"({"m_units": [{"m_id": "note_safe_code"}, {"m_id": "note_safe_code"}]})";
    OpenScene("Gameplay");
    auto* persisters = Core::VelEngine::Instance()->GetSystem<GamePersisters>();
    const auto& pages = persisters->GetPersister<NoteDiaryPersister>()->GetModel().m_units;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].m_id, "diary_page_1");
    EXPECT_EQ(pages[1].m_id, "diary_page_2");
    EXPECT_EQ(persisters->GetPersister<NoteSolutionPersister>()->GetModel().m_units.size(), 1u);
    const auto errors = m_log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("'diary_page_1' is listed twice"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'diary_page_2' is listed twice"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("'note_safe_code' is listed twice"), std::string::npos) << errors[2];
    // The diary reads as it should: the latest page, then back to the first and no further.
    Screens()->ShowDiary(true);
    Frames(30);
    EXPECT_EQ(Page(), Locale()->GetLocalizedText("diary_page_2"));
    TapOn("Canvas/Diary/Panel/Pages/Prev");
    TapOn("Canvas/Diary/Panel/Pages/Prev");
    Frames(2);
    EXPECT_EQ(Page(), Locale()->GetLocalizedText("diary_page_1"));

    // Two prepared pictures for one note: one error line, and the first one is the note's.
    Host::SceneObject* units = m_world->Find("Canvas/Diary/Panel/Notes/Units");
    Host::SceneObject* copy = units->CreateChild("note_safe_code_again");
    copy->AddComponent<DiaryUnit>().m_id = "note_safe_code";
    auto* view = m_world->Find("Canvas/Diary/Panel/Notes")->GetComponent<NoteSolutionView>();
    view->SetupDiary(*m_world->Find("Canvas/Game/Diary")->GetComponent<DiaryController>());
    ASSERT_EQ(m_log.Errors().size(), 4u);
    EXPECT_NE(m_log.Errors()[3].find("a second note picture for 'note_safe_code'"), std::string::npos);
    view->ShowDiary("note_safe_code");
    EXPECT_EQ(view->CurShowing(), units->Find("note_safe_code")->GetComponent<DiaryUnit>());
}

}  // namespace
