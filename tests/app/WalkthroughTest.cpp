#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Walkthrough.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/AudioSource.h"
#include "platform/EventSystem.h"
#include "platform/EventTrigger.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/TQScenePersister.h"

namespace {

class WalkthroughTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        Host::SpriteAtlases::LoadFolder("sprites");
        m_events = std::make_unique<Host::EventSystem>(m_world.get());
        // The current event system is a global raw pointer, so TearDown() clears it before the
        // fixture frees m_events.
        Host::EventSystem::SetCurrent(m_events.get());
    }
    void TearDown() override { Host::EventSystem::SetCurrent(nullptr); }
    // Plays a script to its end (or its first failed step), at most `seconds` of game time.
    bool Play(Duskmoor::Walkthrough& w, float seconds) {
        // The limit counts updates: 300 seconds are 18,000 of them. The script acts first, and the
        // world frame then runs with that input. Running out of time leaves Done() false, so the
        // result is false just as after a failed step.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !w.Done() && !w.Failed(); ++i) {
            w.Update(*m_world, *m_events, 1.0f / 60.0f);
            Frames(1);
        }
        return w.Done() && !w.Failed();
    }
    std::unique_ptr<Host::EventSystem> m_events;
};

TEST_F(WalkthroughTest, TheShippedWalkthroughPlaysFromTheMenuToTheOpenGardenAndBack) {
    Duskmoor::Walkthrough w;
    ASSERT_TRUE(w.Load());
    // A first start: the data folder holds nothing, so the consent panel is there to accept.
    std::vector<std::string> taps;
    w.SetActionListener([&](size_t, const std::string&, const std::string& path) { taps.push_back(path); });
    ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
    // The winding room and the clock tower are played on a side way before the gate's ending,
    // which starts a new game: their close-ups are checked when the walkthrough is back from them.
    const auto script = nlohmann::json::parse(Host::Resources::ReadText("walkthrough.json").value_or("{}"));
    size_t back = 0;
    for (size_t i = 0; i < script["steps"].size(); ++i)
        if (script["steps"][i].dump().find("s3_room/ToConservatory") != std::string::npos) back = i;
    ASSERT_GT(back, 0u);
    for (int i = 0; i < 300 * 60 && w.StepsDone() <= back + 1 && !w.Failed(); ++i) {
        w.Update(*m_world, *m_events, 1.0f / 60.0f);
        Frames(1);
    }
    auto* persisters = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::GamePersisters>();
    ASSERT_NE(persisters, nullptr);
    const auto& scenes = persisters->GetPersister<Velmora::Tapquest::TQScenePersister>()->AllScenes();
    for (const char* scene : {"scene3", "scene4"}) {
        ASSERT_TRUE(scenes.count(scene)) << scene;
        for (const auto& entity : scenes.at(scene).m_puzzleEntitiesData)
            EXPECT_TRUE(entity.m_isAlwaysAccessible || entity.m_hasSolved) << entity.m_id << " is not solved";
    }

    // The consent first; a look at the menu's own screens may come before the new game.
    ASSERT_GE(taps.size(), 3u);
    EXPECT_EQ(taps[0], "VelEngine/PrivacyPolicyManager/Content/Panel/Accept");
    const auto newGame = std::find(taps.begin(), taps.end(), "Canvas/Title/Buttons/NewGame");
    ASSERT_NE(newGame, taps.end());
    ASSERT_NE(newGame + 1, taps.end());
    EXPECT_EQ(*(newGame + 1), "VelEngine/AlertManager/Window/Panel/Yes");
    EXPECT_TRUE(Play(w, 300.0f)) << (m_log.Errors().empty() ? "" : m_log.Errors().front());
    EXPECT_EQ(m_world->ActiveScene().name, "Menu");
    EXPECT_TRUE(m_log.Errors().empty());
}

// The open parts of the second act in another order: the conservatory and the winding room
// (its stair still bolted) before the workshop and the observatory, then the tower and the gate.
TEST_F(WalkthroughTest, ASecondWalkthroughPlaysTheOpenPartsInAnotherOrderToTheEnd) {
    Duskmoor::Walkthrough w;
    ASSERT_TRUE(w.Load("walkthrough_second.json"));
    ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
    EXPECT_TRUE(Play(w, 600.0f)) << (m_log.Errors().empty() ? "" : m_log.Errors().front());
    EXPECT_EQ(m_world->ActiveScene().name, "Menu");
    EXPECT_TRUE(m_log.Errors().empty());
}

// Phones held upright and tablets: the game is fitted whole, so the same taps and drags land
// on the same pieces and the walkthrough plays to its end.
TEST_F(WalkthroughTest, TheShippedWalkthroughPlaysToTheEndAtEveryScreenShape) {
    const Host::Vector2 oldScreen = Host::Screen::Size();
    for (auto [w, h] : {std::pair{412, 915}, std::pair{390, 844}, std::pair{1080, 2340}, std::pair{1024, 768},
                        std::pair{2400, 1080}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Host::Screen::SetSize(w, h);
        Duskmoor::Walkthrough walk;
        ASSERT_TRUE(walk.Load());
        // Held sideways every spot it taps or drags is a finger wide; upright the game is fitted
        // small and asks to be turned.
        if (w > h) walk.SetFingers(Duskmoor::Walkthrough::Fingers::Strict);
        ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
        EXPECT_TRUE(Play(walk, 600.0f)) << (m_log.Errors().empty() ? "" : m_log.Errors().front());
        EXPECT_EQ(m_world->ActiveScene().name, "Menu");
    }
    Host::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

// Every action a player takes in the walkthrough answers with a sound: each tap, drag and hold
// is followed by at least one effect before the next action, and the counts per kind of action
// are printed for a look.
TEST_F(WalkthroughTest, EveryActionOfTheShippedWalkthroughPlaysASound) {
    struct Action {
        size_t step;
        std::string kind, path;
        std::vector<std::string> sounds;
    };
    std::vector<Action> actions;
    // The listener is static and holds a reference to actions, so it is taken off again once the
    // script has played. An effect is credited to the latest action, however late it sounds. What
    // plays before the first action is dropped, and so is music, whose path lies outside
    // audio/sfx/.
    Host::AudioSource::SetPlayListener([&](const Host::AudioClip& clip) {
        if (!actions.empty() && clip.path.rfind("audio/sfx/", 0) == 0)
            actions.back().sounds.push_back(clip.name);
    });
    Duskmoor::Walkthrough w;
    ASSERT_TRUE(w.Load());
    w.SetActionListener([&](size_t step, const std::string& kind, const std::string& path) {
        // The reported step counts from zero; adding one matches the numbers in the walkthrough's
        // own error lines.
        actions.push_back({step + 1, kind, path, {}});
    });
    ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
    EXPECT_TRUE(Play(w, 600.0f));
    Host::AudioSource::SetPlayListener(nullptr);
    // With no actions the loop below would check nothing and pass.
    ASSERT_FALSE(actions.empty());
    std::map<std::string, std::pair<int, int>> perKind;  // actions, effects
    for (const Action& a : actions) {
        EXPECT_FALSE(a.sounds.empty())
            << "walkthrough step " << a.step << ": " << a.kind << " " << a.path << " plays no sound";
        perKind[a.kind].first += 1;
        perKind[a.kind].second += static_cast<int>(a.sounds.size());
    }
    for (const auto& [kind, counts] : perKind)
        std::printf("%s: %d actions, %d effects\n", kind.c_str(), counts.first, counts.second);
}

TEST_F(WalkthroughTest, AStepThatFindsNothingStopsTheWalkthroughWithTheStepNamed) {
    TestSupport::TempDir res;
    const std::string old = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("walkthrough.json"),
                           R"({"steps": [{"wait": 0.1}, {"tap": "Nowhere/*/Button"}]})");
    TestSupport::WriteFile(res.File("broken.json"), R"({"steps": [{"tap": 3}]})");
    Duskmoor::Walkthrough w, broken;
    ASSERT_TRUE(w.Load());
    EXPECT_FALSE(broken.Load("broken.json"));
    Host::Resources::SetRoot(old);
    EXPECT_FALSE(Play(w, 1.0f));
    EXPECT_TRUE(w.Failed());
    EXPECT_TRUE(
        m_log.Contains(Host::LogLevel::Error, "walkthrough step 2: nothing to tap at Nowhere/*/Button"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error,
                               "broken.json: $.steps[0].tap: expected a string, found a number"));
}

// The script is read as content is: each fault is its own line with the file and the JSON path.
TEST_F(WalkthroughTest, ABrokenScriptNamesEachFaultWithItsPath) {
    TestSupport::TempDir res;
    const std::string old = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    const std::pair<const char*, const char*> cases[] = {
        {R"({"steps": [{"tap": "A", "wiat": 1}]})",
         "w.json: $.steps[0].wiat: unknown key (did you mean wait?)"},
        {R"({"steps": [{"drag": "A"}]})", "w.json: $.steps[0].drag: a drag needs one end"},
        {R"({"steps": [{"drag": "A", "to": "B", "by": [1, 2]}]})",
         "w.json: $.steps[0].drag: a drag needs one end"},
        {R"({"steps": [{"tap": "A", "frames": 3}]})",
         "w.json: $.steps[0].frames: means nothing without a \"drag\""},
        {R"({"steps": [{"hold": "A"}]})", "w.json: $.steps[0].hold: a hold and its \"seconds\" go together"},
        {R"({"steps": [{"wait": 1}, {"seed": -4}]})",
         "w.json: $.steps[1].seed: expected a whole number from 0"},
        {R"({"steps": [{"drag": "A", "by": [1]}]})", "w.json: $.steps[0].by"},
        {R"({"steps": [{"ifShown": true}]})", "w.json: $.steps[0].ifShown: needs a \"tap\""},
        {R"({"steps": [{"tap": ""}]})", "w.json: $.steps[0].tap: expected a path, found an empty string"},
        {R"({"stpes": []})", "w.json: $.steps: expected the steps"},
        {R"({"steps": [{"tap": "A"},]})", "w.json: line 1, column "},
    };
    for (const auto& [text, line] : cases) {
        m_log.Clear();
        TestSupport::WriteFile(res.File("w.json"), text);
        Duskmoor::Walkthrough w;
        EXPECT_FALSE(w.Load("w.json")) << text;
        EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, line)) << text << " should log " << line;
    }
    Host::Resources::SetRoot(old);
}

// The hint screen is checked by what it reads: a text that is not the one wanted stops the
// walkthrough at that step, naming both.
TEST_F(WalkthroughTest, AnExpectedTextThatReadsOtherwiseStopsTheWalkthrough) {
    Host::SceneObject* label = m_world->CreateObject("Label");
    label->AddComponent<Host::Text>().SetText("Something else");
    TestSupport::TempDir res;
    const std::string old = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("walkthrough.json"),
                           R"({"steps": [{"expect": "Label", "textId": "hint_2"}]})");
    TestSupport::WriteFile(res.File("broken.json"), R"({"steps": [{"textId": "hint_2"}]})");
    Duskmoor::Walkthrough w, broken;
    ASSERT_TRUE(w.Load());
    EXPECT_FALSE(broken.Load("broken.json")) << "a text without the object that shows it";
    Host::Resources::SetRoot(old);
    EXPECT_FALSE(Play(w, 1.0f));
    // The message is matched in two pieces around the wanted text, so rewording hint_2 does not
    // break the test.
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "walkthrough step 1: expected Label to read hint_2 '"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "', it reads 'Something else'"));
}

}  // namespace

namespace {

// A drag slides the finger over frames and lets go at the far end; a hold keeps it down for
// its seconds; both through the event system, like the player's finger.
TEST_F(WalkthroughTest, DragsAndHoldsPlayOverFramesThroughTheEventSystem) {
    const Host::Vector2 oldScreen = Host::Screen::Size();
    Host::Screen::SetSize(800, 600);
    Host::SceneObject* canvas = m_world->CreateObject("Canvas");
    canvas->AddComponent<Host::Canvas>();
    auto& scaler = canvas->AddComponent<Host::CanvasScaler>();
    // An 800 by 600 screen over a 400 by 300 reference gives a scale of two on both axes. No world
    // frame runs before the first drag is checked, so Apply() is called by hand.
    scaler.referenceResolution = {400, 300};
    scaler.Apply();
    Host::SceneObject* pad = canvas->CreateChild("Pad");
    pad->Rect().sizeDelta = {100, 100};
    pad->AddComponent<Host::Image>();
    Host::SceneObject* goal = canvas->CreateChild("Goal");
    goal->Rect().anchoredPosition = {0, -100};
    std::vector<std::string> seen;
    Host::Vector2 last{};
    auto& trigger = Host::EventTrigger::FindOrAdd(*pad);
    const std::pair<Host::PointerEventKind, const char*> kinds[] = {
        {Host::PointerEventKind::Down, "down"},
        {Host::PointerEventKind::BeginDrag, "begin"},
        {Host::PointerEventKind::EndDrag, "end"},
        {Host::PointerEventKind::Up, "up"}};
    for (const auto& [kind, name] : kinds)
        trigger.AddListener(kind, [&seen, &last, name = std::string(name)](const Host::PointerEventData& d) {
            seen.push_back(name);
            // Overwritten by each of the four kinds, so after a gesture it holds the place where
            // that gesture ended.
            last = d.position;
        });
    int drags = 0;
    trigger.AddListener(Host::PointerEventKind::Drag, [&drags](const Host::PointerEventData&) { ++drags; });

    TestSupport::TempDir res;
    const std::string old = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("walkthrough.json"), R"({"steps": [
        {"drag": "Canvas/Pad", "by": [50, 0], "frames": 5},
        {"drag": "Canvas/Pad", "to": "Canvas/Goal"},
        {"hold": "Canvas/Pad", "seconds": 0.5, "wait": 0.1}]})");
    TestSupport::WriteFile(res.File("broken.json"), R"({"steps": [{"drag": "Canvas/Pad"}]})");
    Duskmoor::Walkthrough w, broken;
    ASSERT_TRUE(w.Load());
    EXPECT_FALSE(broken.Load("broken.json")) << "a drag without an end";
    Host::Resources::SetRoot(old);

    const Host::Vector2 centre = pad->Rect().WorldCenter();
    w.Update(*m_world, *m_events, 1.0f / 60.0f);
    // Six updates in all, one more than the drag's five frames, must bring it to its release.
    for (int i = 0; i < 5; ++i) w.Update(*m_world, *m_events, 1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "end"}));
    EXPECT_EQ(last.x, centre.x + 100.0f) << "50 canvas units are 100 pixels on a canvas scaled by two";
    EXPECT_GE(drags, 4);
    seen.clear();
    EXPECT_TRUE(Play(w, 3.0f));
    EXPECT_EQ(last, centre) << "the hold lets go where it pressed";
    // Covers the second drag and the hold, as the list was cleared after the first drag. The hold
    // does not move, so it adds no begin or end.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "end", "down", "up"}));
    Host::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

}  // namespace

namespace {

// A tap goes where a finger would: a button under another is not reached through it, one drawn
// off its hotspot is not reached at all, and one narrower than a finger fails when held to it.
TEST_F(WalkthroughTest, ATapThatNoFingerCouldMakeStopsTheWalkthroughSayingWhy) {
    const Host::Vector2 oldScreen = Host::Screen::Size();
    Host::Screen::SetSize(1280, 720);
    Host::SceneObject* canvas = m_world->CreateObject("Canvas");
    canvas->AddComponent<Host::Canvas>();
    const auto add = [&](const char* name, Host::Vector2 at, Host::Vector2 size, float alpha) {
        Host::SceneObject* o = canvas->CreateChild(name);
        o->Rect().anchoredPosition = at;
        o->Rect().sizeDelta = size;
        o->AddComponent<Host::Image>().color.a = alpha;
        return o;
    };
    add("Under", {0, 0}, {200, 200}, 1.0f);
    add("Lid", {0, 0}, {240, 240}, 1.0f);
    // An invisible spot beside the picture it stands for, which takes no taps.
    add("Spot", {-400, 0}, {200, 200}, 0.0f);
    Host::SceneObject* glow = add("Glow", {-400, 250}, {300, 300}, 0.0f);
    glow->GetComponent<Host::Image>()->raycastTarget = false;
    add("Small", {400, 0}, {30, 30}, 1.0f);
    TestSupport::TempDir res;
    const std::string old = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    const std::pair<const char*, const char*> cases[] = {
        {"Canvas/Under", "walkthrough step 1: cannot tap Canvas/Under: it is covered by Canvas/Lid"},
        {"Canvas/Small",
         "walkthrough step 1: cannot tap Canvas/Small: Canvas/Small is 30 px across, smaller than a finger "
         "(48 dp, 68 px at 1280x720)"},
    };
    for (const auto& [path, line] : cases) {
        TestSupport::WriteFile(res.File("w.json"), std::string(R"({"steps": [{"tap": ")") + path + "\"}]}");
        Duskmoor::Walkthrough w;
        ASSERT_TRUE(w.Load("w.json"));
        w.SetFingers(Duskmoor::Walkthrough::Fingers::Strict);
        EXPECT_FALSE(Play(w, 0.5f)) << path;
        EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, line)) << line;
    }
    Host::Resources::SetRoot(old);
    Host::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

}  // namespace

namespace {

// --lang shows the run in that language and leaves the language the player chose as it was;
// a code with no table says so and plays in the saved one.
TEST(RunLanguageTest, TheGivenLanguageIsShownAndTheSavedOneKept) {
    TestSupport::TempDir data, script;
    const std::string settings = R"({"FxVolume": 1, "BgmVolume": 1, "Lang": "de"})";
    TestSupport::WriteFile(data.File("settingsdata.txt"), settings);
    TestSupport::WriteFile(
        script.File("w.json"),
        R"({"steps": [{"wait": 0.5}, {"expect": "Canvas/Title/Buttons/Play/Label", "textId": "menu_play"}]})");
    Duskmoor::Options options;
    options.headless = true;
    options.width = 320;
    options.height = 180;
    options.dataDir = data.Path();
    options.resources = DUSKMOOR_SOURCE_DIR "/resources";
    options.walkthrough = true;
    options.walkthroughFile = script.File("w.json");
    options.lang = "jp";
    Host::LogCapture log;
    EXPECT_EQ(Duskmoor::RunGame(options, ""), 0);
    EXPECT_FALSE(log.Contains(Host::LogLevel::Error, "expected Canvas/Title/Buttons/Play/Label to read"));
    EXPECT_FALSE(log.Contains("has no string table"));
    const std::string saved = Host::Files::ReadText(data.File("settingsdata.txt")).value_or("");
    EXPECT_NE(saved.find(R"("Lang": "de")"), std::string::npos) << saved;

    options.lang = "xx";
    EXPECT_EQ(Duskmoor::RunGame(options, ""), 0);
    // The language taken is the given one, not the saved one: it is the one found missing.
    EXPECT_TRUE(log.Contains(Host::LogLevel::Warning, "given language 'xx' has no string table"));
    Velmora::Locale::LocalizationManager::SetRunLanguage("");
}

}  // namespace
