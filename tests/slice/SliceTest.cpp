// Plays the first slice of the adventure through the real input pipeline: the menu, both
// rooms, every close-up and puzzle, a restart that resumes where the last save left off,
// and a new game.
#include <gtest/gtest.h>

#include <cmath>

#include "core/VelEngine.h"
#include "platform/EventSystem.h"
#include "platform/FieldJson.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQSceneData.h"

namespace {

using namespace Velmora;

class SliceTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        Host::SpriteAtlases::LoadFolder("sprites");
        Host::Sdl::DeviceOptions o;
        o.headless = true;
        o.width = 1280;
        o.height = 720;
        ASSERT_TRUE(m_device.Open(o));
        Boot();
    }

    // Draws the frame as the player sees it; it must be a picture, not an empty screen. With
    // DUSKMOOR_SHOTS=<folder> set, the frame is also written there for a look by eye.
    void Shot(const std::string& name) {
        m_device.Render(*m_world);
        std::vector<Host::Color32> pixels;
        int w = 0, h = 0;
        ASSERT_TRUE(m_device.ReadFrame(pixels, w, h));
        long sum = 0;
        for (const auto& p : pixels) sum += p.r + p.g + p.b;
        EXPECT_GT(sum / static_cast<long>(pixels.size()), 60) << name << " is nearly black";
        if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
            m_device.SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    void TearDown() override {
        Host::EventSystem::SetCurrent(nullptr);
        m_world.reset();
    }

    // Starts the program afresh: a new world, the menu scene, a new engine.
    void Boot() {
        Host::EventSystem::SetCurrent(nullptr);
        m_events.reset();
        m_world.reset();
        m_world = std::make_unique<Host::World>();
        m_events = std::make_unique<Host::EventSystem>(m_world.get());
        Host::EventSystem::SetCurrent(m_events.get());
        ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
        Settle(0.5f);
    }
    void Settle(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0f)) + 1); }

    Host::SceneObject* Find(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // A tap at the centre of the object, as the device layer would send it.
    void Tap(const std::string& path, float settle = 0.1f) {
        Host::SceneObject* o = Find(path);
        if (!o) return;
        Host::SceneObject* hit = m_events->Raycast(o->Rect().WorldCenter());
        EXPECT_TRUE(hit && (hit == o || hit->IsChildOf(o)))
            << path << " is covered by " << (hit ? hit->Path() : "nothing");
        TestSupport::TapCentre(*m_events, *o);
        Settle(settle);
    }
    void TapTimes(const std::string& path, int n, float settle = 0.1f) {
        for (int i = 0; i < n; ++i) Tap(path, settle);
    }
    // The container that shows the current adventure scene.
    std::string Room(const std::string& entity) {
        for (const char* c : {"A", "B"})
            if (auto* o = m_world->Find(std::string("Canvas/Scenes/") + c + "/" + entity);
                o && o->ActiveInHierarchy())
                return std::string("Canvas/Scenes/") + c + "/" + entity;
        ADD_FAILURE() << entity << " is not on show";
        return entity;
    }
    bool OnShow(const std::string& entity) {
        for (const char* c : {"A", "B"})
            if (auto* o = m_world->Find(std::string("Canvas/Scenes/") + c + "/" + entity);
                o && o->ActiveInHierarchy())
                return true;
        return false;
    }
    Tapquest::TQSceneData Saved(const std::string& sceneId) {
        Tapquest::TQSceneData d;
        EXPECT_TRUE(Host::FieldJson::FromText(
            Host::Files::ReadText(m_dataDir.File(sceneId + "_editable.txt")).value_or(""), d));
        return d;
    }
    static bool Solved(const Tapquest::TQSceneData& d, const std::string& entity) {
        for (const auto& e : d.m_puzzleEntitiesData)
            if (e.m_id == entity) return e.m_hasSolved;
        return false;
    }
    // The pause button, then the pause screen's way to the menu.
    void ToMenu() {
        Tap("Canvas/Hud/Display/Menu", 0.6f);
        Tap("Canvas/Pause/Panel/MainMenu", 1.0f);
    }
    void EnterGameplay() {
        Tap("Canvas/Title/Buttons/Play", 1.0f);
        ASSERT_EQ(m_world->ActiveScene().name, "Gameplay");
    }

    Host::Sdl::Device m_device;
    std::unique_ptr<Host::EventSystem> m_events;
};

TEST_F(SliceTest, PlaysBothRoomsThenResumesWhereTheLastSaveLeftOffAndANewGameStartsFresh) {
    Shot("menu");
    EnterGameplay();
    ASSERT_TRUE(OnShow("s1_room"));
    Shot("study");

    // The study's door stays shut until the safe is open.
    Tap(Room("s1_room") + "/Door/DoorSpot", 0.6f);
    EXPECT_TRUE(OnShow("s1_room"));

    // The desk: three number wheels to 4-1-5 and the lamp switch on.
    Tap(Room("s1_room") + "/DeskSpot", 0.6f);
    ASSERT_TRUE(OnShow("s1_desk"));
    Shot("desk");
    const std::string desk = Room("s1_desk") + "/Drawer";
    TapTimes(desk + "/Wheel1", 4);
    TapTimes(desk + "/Wheel2", 7);
    TapTimes(desk + "/Wheel3", 8);
    Tap(desk + "/Switch", 0.5f);
    Settle(0.8f);
    Shot("desk_solved");
    Tap(Room("s1_desk") + "/Back", 0.6f);
    ASSERT_TRUE(OnShow("s1_room"));
    Settle(1.0f);  // the lamp comes on and the note appears; the room takes no taps meanwhile

    // The safe: dial 7, 3, 9; a wrong digit first costs nothing but time.
    Tap(Room("s1_room") + "/SafeSpot", 0.6f);
    ASSERT_TRUE(OnShow("s1_safe"));
    Shot("safe");
    const std::string dial = Room("s1_safe") + "/Lock/Dial";
    for (int digit : {5, 7, 3, 9}) Tap(dial + "/Digit" + std::to_string(digit), 1.6f);
    // The open safe sends the player back to the room, where the door swings open.
    Settle(1.5f);
    ASSERT_TRUE(OnShow("s1_room"));
    auto alphaOf = [&](const std::string& path) {
        auto* image = Find(path) ? Find(path)->GetComponent<Host::Image>() : nullptr;
        return image ? image->color.a : -1.0f;
    };
    EXPECT_NEAR(alphaOf(Room("s1_room") + "/Door/Open"), 1.0f, 1e-3f);
    EXPECT_NEAR(alphaOf(Room("s1_room") + "/SafeOpen"), 1.0f, 1e-3f);

    // Both close-ups are done for good, and the door now leads on.
    Tap(Room("s1_room") + "/SafeSpot", 0.6f);
    EXPECT_TRUE(OnShow("s1_room"));
    Tap(Room("s1_room") + "/Door/DoorSpot", 1.0f);
    ASSERT_TRUE(OnShow("s2_room"));
    EXPECT_FALSE(OnShow("s1_room"));
    Shot("conservatory");
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_safe"));
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_desk"));

    // The conservatory: the stone wheel turned twice, the painting stepped to winter.
    Tap(Room("s2_room") + "/PedestalSpot", 0.6f);
    ASSERT_TRUE(OnShow("s2_pedestal"));
    Shot("pedestal");
    TapTimes(Room("s2_pedestal") + "/Wheel/Rotor", 2, 0.6f);
    Settle(1.0f);
    ASSERT_TRUE(OnShow("s2_room"));
    Tap(Room("s2_room") + "/PaintingSpot", 0.6f);
    ASSERT_TRUE(OnShow("s2_painting"));
    Shot("painting");
    TapTimes(Room("s2_painting") + "/Frame/Picture", 3);
    Settle(1.0f);
    ASSERT_TRUE(OnShow("s2_room"));
    Settle(1.5f);
    EXPECT_NEAR(alphaOf(Room("s2_room") + "/Gate/Open"), 1.0f, 1e-3f);
    Shot("conservatory_open");

    // Back to the menu saves everything.
    ToMenu();
    ASSERT_EQ(m_world->ActiveScene().name, "Menu");
    EXPECT_TRUE(Solved(Saved("scene2"), "s2_pedestal"));
    EXPECT_TRUE(Solved(Saved("scene2"), "s2_painting"));
    EXPECT_NE(Host::Files::ReadText(m_dataDir.File("playerdata.txt"))
                  .value_or("")
                  .find("\"m_currentScene\": \"scene2\""),
              std::string::npos);
    Tapquest::MapData map;
    Host::FieldJson::FromText(Host::Files::ReadText(m_dataDir.File("mapdata.txt")).value_or(""), map);
    EXPECT_EQ(map.m_openedSceneIds, (std::vector<std::string>{"scene1", "scene2"}));

    // A restart resumes in the conservatory with its close-ups solved (never created again).
    Boot();
    EnterGameplay();
    EXPECT_TRUE(OnShow("s2_room"));
    EXPECT_EQ(m_world->Find(Room("s2_room").substr(0, 16) + "/s2_pedestal"), nullptr);
    Tap(Room("s2_room") + "/PedestalSpot", 0.6f);
    EXPECT_TRUE(OnShow("s2_room"));

    // A new game starts in the study with everything unsolved.
    ToMenu();
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    EXPECT_FALSE(Solved(Saved("scene1"), "s1_safe"));
    EnterGameplay();
    EXPECT_TRUE(OnShow("s1_room"));
    Tap(Room("s1_room") + "/SafeSpot", 0.6f);
    EXPECT_TRUE(OnShow("s1_safe"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

}  // namespace
