// Plays the first slice of the adventure through the real input pipeline: the menu, both
// rooms, every close-up and puzzle, a restart that resumes where the last save left off,
// and a new game.
#include <gtest/gtest.h>

#include <cmath>

#include "core/VelEngine.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/FieldJson.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/InventoryController.h"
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

    Tapquest::InventoryController* Inventory() {
        for (const auto& root : m_world->Roots())
            if (auto* c = root->GetComponentInChildren<Tapquest::InventoryController>(true)) return c;
        return nullptr;
    }
    std::vector<std::string> Carried() {
        std::vector<std::string> ids;
        if (auto* c = Inventory())
            for (const auto& item : c->Inventories()) ids.push_back(item.m_inventoryId);
        return ids;
    }
    std::string TextAt(const std::string& path) {
        auto* o = m_world->Find(path);
        auto* t = o ? o->GetComponent<Host::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    std::string Caption() { return TextAt("Canvas/Caption/Label"); }
    std::string BarLog() { return TextAt("Canvas/Hud/Display/Bar/Log/Label"); }
    void OpenBag() { Tap("Canvas/Hud/Display/Bag", 0.5f); }
    void TapSlot(int i) { Tap("Canvas/Hud/Display/Bar/Page0/Slot" + std::to_string(i), 0.3f); }

    Host::Sdl::Device m_device;
    std::unique_ptr<Host::EventSystem> m_events;
};

TEST_F(SliceTest, PlaysBothRoomsWithTheirItemsThenResumesWhereTheLastSaveLeftOffAndANewGameStartsFresh) {
    Shot("menu");
    EnterGameplay();
    ASSERT_TRUE(OnShow("s1_room"));
    Shot("study");

    // The study's door is locked; it says so.
    Tap(Room("s1_room") + "/Door/DoorSpot", 0.6f);
    EXPECT_TRUE(OnShow("s1_room"));
    EXPECT_EQ(Caption(), "The door is locked. There is a keyhole.");
    Settle(3.2f);

    // The desk: three number wheels to 4-1-5 and the lamp switch on; the drawer slides open.
    Tap(Room("s1_room") + "/DeskSpot", 0.6f);
    ASSERT_TRUE(OnShow("s1_desk"));
    Shot("desk");
    const std::string desk = Room("s1_desk") + "/Drawer";
    TapTimes(desk + "/Wheel1", 4);
    TapTimes(desk + "/Wheel2", 7);
    TapTimes(desk + "/Wheel3", 8);
    auto* digit = Find(desk + "/Wheel2/Digit")->GetComponent<Host::Image>();
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->SpriteName(), "s1_counter_digit_1");
    Tap(desk + "/Switch", 0.5f);
    Settle(0.8f);
    Shot("desk_solved");
    // The note in the open drawer goes into the bar, which opens to show it.
    Tap(Room("s1_desk") + "/NotePick/Item", 0.6f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note"}));
    EXPECT_TRUE(Inventory()->IsShowing());
    EXPECT_FALSE(Find(Room("s1_desk") + "/NotePick/Item")->ActiveSelf());
    Tap(Room("s1_desk") + "/Back", 0.6f);
    ASSERT_TRUE(OnShow("s1_room"));
    EXPECT_FALSE(Inventory()->IsShowing());
    Settle(1.0f);

    // The safe: dial 7, 3, 9 from the note; it opens on the brass key.
    Tap(Room("s1_room") + "/SafeSpot", 0.6f);
    ASSERT_TRUE(OnShow("s1_safe"));
    Shot("safe");
    const std::string dial = Room("s1_safe") + "/Lock/Dial";
    for (int d : {5, 7, 3, 9}) Tap(dial + "/Digit" + std::to_string(d), 1.6f);
    Settle(0.5f);
    ASSERT_TRUE(OnShow("s1_safe"));
    Shot("safe_open");
    Tap(Room("s1_safe") + "/KeyPick/Item", 0.6f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key"}));
    Settle(3.0f);
    Tap(Room("s1_safe") + "/Back", 1.2f);
    ASSERT_TRUE(OnShow("s1_room"));
    auto alphaOf = [&](const std::string& path) {
        auto* image = Find(path) ? Find(path)->GetComponent<Host::Image>() : nullptr;
        return image ? image->color.a : -1.0f;
    };
    EXPECT_NEAR(alphaOf(Room("s1_room") + "/SafeOpen"), 1.0f, 1e-3f);

    // The note on the keyhole is the wrong item: its own line, and it stays selected.
    OpenBag();
    TapSlot(0);
    EXPECT_EQ(BarLog(), "Torn note: 7 · 3 · 9");
    Shot("selected_item");
    Tap(Room("s1_room") + "/Door/Keyhole", 0.3f);
    EXPECT_EQ(Caption(), "Paper will not turn a lock.");
    EXPECT_EQ(Inventory()->SelectedInventory, "item_note");
    // The key opens the door and keeps its second use.
    TapSlot(1);
    Tap(Room("s1_room") + "/Door/Keyhole", 1.5f);
    EXPECT_NEAR(alphaOf(Room("s1_room") + "/Door/Open"), 1.0f, 1e-3f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key"}));
    EXPECT_EQ(Inventory()->Inventories()[1].m_extraLife, 0);
    Tap(Room("s1_room") + "/Door/DoorSpot", 1.0f);
    ASSERT_TRUE(OnShow("s2_room"));
    EXPECT_FALSE(OnShow("s1_room"));
    Shot("conservatory");
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_safe"));
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_desk"));

    // The pedestal: the stone wheel turned twice opens a hollow with the oil can.
    Tap(Room("s2_room") + "/PedestalSpot", 0.6f);
    ASSERT_TRUE(OnShow("s2_pedestal"));
    Shot("pedestal");
    TapTimes(Room("s2_pedestal") + "/Wheel/Rotor", 2, 0.6f);
    Settle(1.0f);
    Tap(Room("s2_pedestal") + "/OilPick/Item", 0.6f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key", "item_oil"}));
    Settle(3.0f);
    Tap(Room("s2_pedestal") + "/Back", 1.2f);
    ASSERT_TRUE(OnShow("s2_room"));

    // The painting is rusted fast until its hinge is oiled; the can is used up.
    Tap(Room("s2_room") + "/PaintingSpot", 0.6f);
    ASSERT_TRUE(OnShow("s2_painting"));
    Tap(Room("s2_painting") + "/Hinge/Spot", 0.3f);
    EXPECT_EQ(Caption(), "The frame is rusted fast. Its hinge needs oil.");
    TapTimes(Room("s2_painting") + "/Frame/Picture", 3);
    Settle(1.0f);
    EXPECT_TRUE(OnShow("s2_painting"));
    Shot("painting");
    OpenBag();
    TapSlot(2);
    Tap(Room("s2_painting") + "/Hinge/Spot", 0.8f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key"}));
    TapTimes(Room("s2_painting") + "/Frame/Picture", 3);
    Settle(1.0f);
    ASSERT_TRUE(OnShow("s2_room"));
    Settle(1.5f);

    // The gate takes the key's last use.
    OpenBag();
    TapSlot(1);
    Tap(Room("s2_room") + "/Gate/Keyhole", 2.0f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note"}));
    EXPECT_NEAR(alphaOf(Room("s2_room") + "/Gate/Open"), 1.0f, 1e-3f);
    Shot("conservatory_open");

    // Escape in a room opens the pause screen, and Escape there goes back to the game.
    Host::Button::PressBack();
    Settle(0.6f);
    EXPECT_TRUE(Find("Canvas/Pause")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Hud/Display")->ActiveSelf());
    Shot("pause");
    Host::Button::PressBack();
    Settle(0.6f);
    EXPECT_FALSE(Find("Canvas/Pause")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Hud/Display")->ActiveSelf());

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

    // A restart resumes in the conservatory with its close-ups solved and the note in the
    // closed bar.
    Boot();
    EnterGameplay();
    EXPECT_TRUE(OnShow("s2_room"));
    EXPECT_EQ(m_world->Find(Room("s2_room").substr(0, 16) + "/s2_pedestal"), nullptr);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note"}));
    EXPECT_FALSE(Inventory()->IsShowing());
    Tap(Room("s2_room") + "/PedestalSpot", 0.6f);
    EXPECT_TRUE(OnShow("s2_room"));

    // A new game starts in the study with everything unsolved and nothing carried.
    ToMenu();
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    EXPECT_FALSE(Solved(Saved("scene1"), "s1_safe"));
    EnterGameplay();
    EXPECT_TRUE(OnShow("s1_room"));
    EXPECT_TRUE(Carried().empty());
    Tap(Room("s1_room") + "/SafeSpot", 0.6f);
    EXPECT_TRUE(OnShow("s1_safe"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

}  // namespace
