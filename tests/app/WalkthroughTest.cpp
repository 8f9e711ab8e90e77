#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Walkthrough.h"
#include "core/VelEngine.h"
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
        Host::EventSystem::SetCurrent(m_events.get());
    }
    void TearDown() override { Host::EventSystem::SetCurrent(nullptr); }
    // Plays a script to its end (or its first failed step), at most `seconds` of game time.
    bool Play(Duskmoor::Walkthrough& w, float seconds) {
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

    ASSERT_GE(taps.size(), 3u);
    EXPECT_EQ(taps[0], "VelEngine/PrivacyPolicyManager/Content/Panel/Accept");
    EXPECT_EQ(taps[1], "Canvas/Title/Buttons/NewGame");
    EXPECT_EQ(taps[2], "VelEngine/AlertManager/Window/Panel/Yes");
    EXPECT_TRUE(Play(w, 300.0f)) << (m_log.Errors().empty() ? "" : m_log.Errors().front());
    EXPECT_EQ(m_world->ActiveScene().name, "Menu");
    EXPECT_TRUE(m_log.Errors().empty());
}

// Phones held upright and tablets: the game is fitted whole, so the same taps and drags land
// on the same pieces and the walkthrough plays to its end.
TEST_F(WalkthroughTest, TheShippedWalkthroughPlaysToTheEndAtEveryScreenShape) {
    const Host::Vector2 oldScreen = Host::Screen::Size();
    for (auto [w, h] : {std::pair{412, 915}, std::pair{390, 844}, std::pair{1080, 2340}, std::pair{1024, 768},
                        std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Host::Screen::SetSize(w, h);
        Duskmoor::Walkthrough walk;
        ASSERT_TRUE(walk.Load());
        ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
        EXPECT_TRUE(Play(walk, 400.0f)) << (m_log.Errors().empty() ? "" : m_log.Errors().front());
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
    Host::AudioSource::SetPlayListener([&](const Host::AudioClip& clip) {
        if (!actions.empty() && clip.path.rfind("audio/sfx/", 0) == 0)
            actions.back().sounds.push_back(clip.name);
    });
    Duskmoor::Walkthrough w;
    ASSERT_TRUE(w.Load());
    w.SetActionListener([&](size_t step, const std::string& kind, const std::string& path) {
        actions.push_back({step + 1, kind, path, {}});
    });
    ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
    EXPECT_TRUE(Play(w, 600.0f));
    Host::AudioSource::SetPlayListener(nullptr);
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
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "broken.json: $.steps[0]"));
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
    for (int i = 0; i < 5; ++i) w.Update(*m_world, *m_events, 1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "end"}));
    EXPECT_EQ(last.x, centre.x + 100.0f) << "50 canvas units are 100 pixels on a canvas scaled by two";
    EXPECT_GE(drags, 4);
    seen.clear();
    EXPECT_TRUE(Play(w, 3.0f));
    EXPECT_EQ(last, centre) << "the hold lets go where it pressed";
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "end", "down", "up"}));
    Host::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

}  // namespace
