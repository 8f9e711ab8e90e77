// Plays the first slice of the adventure through the real input pipeline: the menu, both
// rooms, every close-up and puzzle, a restart that resumes where the last save left off,
// and a new game.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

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
        TestSupport::WriteStartedBefore();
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
    // Taps through the opening conversation, as a new adventure plays it in the study.
    void HearOpening() {
        Settle(0.5f);
        ASSERT_TRUE(Find("Canvas/Dialog")->ActiveSelf()) << "the opening conversation plays";
        for (int i = 0; i < 20 && Find("Canvas/Dialog")->ActiveSelf(); ++i) Tap("Canvas/Dialog/Dim", 0.4f);
        EXPECT_FALSE(Find("Canvas/Dialog")->ActiveSelf());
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
    float CaptionAlpha() { return Find("Canvas/Caption")->GetComponent<Host::AlphaGroup>()->alpha; }
    std::string BarLog() { return TextAt("Canvas/Hud/Display/Bar/Log/Label"); }
    void OpenBag() { Tap("Canvas/Hud/Display/Bag", 0.5f); }
    void TapSlot(int i) { Tap("Canvas/Hud/Display/Bar/Page0/Slot" + std::to_string(i), 0.3f); }

    Host::Sdl::Device m_device;
    std::unique_ptr<Host::EventSystem> m_events;
};

TEST_F(SliceTest, PlaysBothRoomsWithTheirItemsResumesWhereTheLastSaveLeftOffAndEndsThroughTheGarden) {
    Shot("menu");
    EnterGameplay();
    ASSERT_TRUE(OnShow("s1_room"));
    Shot("study");

    // The study's door is locked; it says so wherever it is tapped.
    Tap(Room("s1_room") + "/Door/Keyhole", 0.6f);
    EXPECT_TRUE(OnShow("s1_room"));
    EXPECT_EQ(Caption(), "The door is locked. There is a keyhole.");
    Settle(3.2f);
    // The mantel clock tells its time when tapped.
    Tap(Room("s1_room") + "/Clock", 0.6f);
    EXPECT_EQ(Caption(), "The mantel clock has stopped at a quarter past four.");
    Settle(3.2f);
    // The first hint points at the desk and the clock; a caption does not show through behind it.
    Tap(Room("s1_room") + "/Clock", 0.3f);
    EXPECT_GT(CaptionAlpha(), 0.3f);
    Tap("Canvas/Hud/Display/HintButton", 0.5f);
    EXPECT_EQ(CaptionAlpha(), 0.0f);
    EXPECT_EQ(TextAt("Canvas/Hint/Panel/Text").rfind("The desk’s wheels want a time.", 0), 0u);
    Shot("hint");
    Tap("Canvas/Hint/Panel/Close", 0.5f);

    // The desk: three number wheels to 4-1-5 and the lamp switch on; the drawer slides open.
    // What the room said goes as the close-up shows, so it never covers the close-up's words.
    Tap(Room("s1_room") + "/Clock", 0.3f);
    EXPECT_GT(CaptionAlpha(), 0.3f);
    Tap(Room("s1_room") + "/DeskSpot", 0.6f);
    ASSERT_TRUE(OnShow("s1_desk"));
    EXPECT_EQ(CaptionAlpha(), 0.0f);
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
    // With the desk done, the hint moves on to the safe.
    Tap("Canvas/Hud/Display/HintButton", 0.5f);
    EXPECT_EQ(TextAt("Canvas/Hint/Panel/Text"),
              "The note from the drawer holds three numbers. Dial them on the safe, in order.");
    Tap("Canvas/Hint/Panel/Close", 0.5f);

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

    // The gate waits for the clock tower: the key, tried on it, stays in the bar and the gate
    // says what it waits for.
    OpenBag();
    TapSlot(1);
    Tap(Room("s2_room") + "/GateLock/Spot", 0.6f);
    EXPECT_EQ(
        Caption(),
        "The garden gate is locked. Its lock is wired to the pedestal, the painting, the clock tower, the "
        "great bell and the roof above it, and waits for all of them to be set right.");
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key"}));
    EXPECT_NEAR(alphaOf(Room("s2_room") + "/Gate/Open"), 0.0f, 1e-3f);
    Settle(3.2f);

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

    // The clock tower, the bell loft and the roof walk above it, played in the meantime: their
    // close-ups are solved in their records.
    for (const std::string scene : {"scene4", "scene9", "scene10"}) {
        Tapquest::TQSceneData record;
        ASSERT_TRUE(Host::FieldJson::FromText(
            Host::Resources::ReadText("saveddata/scenedata/" + scene + ".txt").value_or(""), record));
        for (auto& e : record.m_puzzleEntitiesData)
            if (e.m_id.find("_room") == std::string::npos) e.m_hasSolved = true;
        ASSERT_TRUE(Host::Files::WriteTextAtomic(m_dataDir.File(scene + "_editable.txt"),
                                                 Host::FieldJson::ToText(record)));
    }
    // And the garden's moonstone and crank, set in the great orrery: it waits only for its rings.
    Tapquest::TQSceneData garden;
    ASSERT_TRUE(Host::FieldJson::FromText(
        Host::Resources::ReadText("saveddata/scenedata/scene11.txt").value_or(""), garden));
    for (auto& e : garden.m_puzzleEntitiesData)
        for (const char* id : {"s11_orrery_moon", "s11_orrery_crank"})
            if (auto* p = e.GetPuzzleable(id)) p->m_hasSolved = true;
    ASSERT_TRUE(Host::Files::WriteTextAtomic(m_dataDir.File("scene11_editable.txt"),
                                             Host::FieldJson::ToText(garden)));

    // A restart resumes in the conservatory with its close-ups solved and the items in the
    // closed bar.
    Boot();
    EnterGameplay();
    EXPECT_TRUE(OnShow("s2_room"));
    EXPECT_EQ(m_world->Find(Room("s2_room").substr(0, 16) + "/s2_pedestal"), nullptr);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key"}));
    EXPECT_FALSE(Inventory()->IsShowing());
    Tap(Room("s2_room") + "/PedestalSpot", 0.6f);
    EXPECT_TRUE(OnShow("s2_room"));
    Settle(2.0f);

    // The gate takes the key's last use and opens on the moonlit garden; its great orrery is
    // the way out: turned true, the morning comes, the credits roll, then the menu waits with a
    // new game, the player's settings as they were.
    const auto settings = Host::Files::ReadText(m_dataDir.File("settingsdata.txt"));
    ASSERT_TRUE(settings.has_value());
    OpenBag();
    TapSlot(1);
    Tap(Room("s2_room") + "/Gate/Keyhole", 0.9f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note"}));
    EXPECT_NEAR(alphaOf(Room("s2_room") + "/Gate/Open"), 1.0f, 1e-3f);
    Settle(2.0f);
    ASSERT_TRUE(OnShow("s11_room"));
    EXPECT_FALSE(Find("Canvas/Credits")->ActiveSelf());
    Tap(Room("s11_room") + "/OrrerySpot", 0.8f);
    for (const char* ring :
         {"Center", "Left", "Right", "Center", "Left", "Right", "Center", "Left", "Right", "Center"})
        Tap(Room("s11_orrery") + "/Rings/" + ring, 0.7f);
    Settle(5.0f);
    EXPECT_TRUE(OnShow("s11_room"));
    // The morning comes while the Queen and Wren speak; the credits wait for the last line.
    Settle(9.0f);
    EXPECT_TRUE(Find("Canvas/Dialog")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Credits")->ActiveSelf());
    for (int line = 0; line < 8; ++line) Tap("Canvas/Dialog/Dim", 2.0f);
    Settle(1.0f);
    EXPECT_TRUE(Find("Canvas/Credits")->ActiveSelf());
    Settle(8.0f);
    Shot("credits");
    Settle(16.0f);
    ASSERT_EQ(m_world->ActiveScene().name, "Menu");
    EXPECT_FALSE(Solved(Saved("scene1"), "s1_safe"));
    EXPECT_FALSE(Solved(Saved("scene2"), "s2_painting"));
    EXPECT_EQ(Host::Files::ReadText(m_dataDir.File("inventorydata.txt")).value_or("").find("item_"),
              std::string::npos);
    EXPECT_EQ(Host::Files::ReadText(m_dataDir.File("settingsdata.txt")), settings);

    // The new game starts in the study with everything unsolved and nothing carried, and
    // the opening conversation greets it again.
    EnterGameplay();
    HearOpening();
    EXPECT_TRUE(OnShow("s1_room"));
    EXPECT_TRUE(Carried().empty());
    Tap(Room("s1_room") + "/SafeSpot", 0.6f);
    EXPECT_TRUE(OnShow("s1_safe"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

// --- Ending the game in the middle of a room ---------------------------------------------

// The first steps of the study: the desk opened and its note taken, the safe dialled.
std::string StudySteps(bool takeKey, float lastDigitWait) {
    std::string s = R"({"wait": 0.8}, {"tap": "Canvas/Title/Buttons/Play", "wait": 1.2},
        {"tap": "Canvas/Scenes/*/s1_room/DeskSpot", "wait": 0.8})";
    for (auto [wheel, taps] : {std::pair{1, 4}, {2, 7}, {3, 8}})
        for (int i = 0; i < taps; ++i)
            s += R"(, {"tap": "Canvas/Scenes/*/s1_desk/Drawer/Wheel)" + std::to_string(wheel) +
                 R"(", "wait": 0.25})";
    s += R"(, {"tap": "Canvas/Scenes/*/s1_desk/Drawer/Switch", "wait": 1.5},
        {"tap": "Canvas/Scenes/*/s1_desk/NotePick/Item", "wait": 1.0},
        {"tap": "Canvas/Scenes/*/s1_desk/Back", "wait": 1.8},
        {"tap": "Canvas/Scenes/*/s1_room/SafeSpot", "wait": 0.8},
        {"tap": "Canvas/Scenes/*/s1_safe/Lock/Dial/Digit7", "wait": 1.4},
        {"tap": "Canvas/Scenes/*/s1_safe/Lock/Dial/Digit3", "wait": 1.4},
        {"tap": "Canvas/Scenes/*/s1_safe/Lock/Dial/Digit9", "wait": )" +
         std::to_string(lastDigitWait) + "}";
    if (takeKey) s += R"(, {"tap": "Canvas/Scenes/*/s1_safe/KeyPick/Item", "wait": 1.0})";
    return s;
}

// Save folders written by the game before the puzzle kinds kept their arrangements as records
// of their own (in tags): they load, show what they saved, and are written back as records.
class OldSaveTest : public SliceTest {
protected:
    void Restore(const std::string& folder) {
        // The first start's files are written first, so they cannot land over the copies.
        Host::Files::WaitForWrites();
        for (const auto& entry : std::filesystem::directory_iterator(std::string(DUSKMOOR_SOURCE_DIR) +
                                                                     "/tests/slice/saves/" + folder))
            std::filesystem::copy_file(entry.path(), m_dataDir.File(entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing);
        Boot();
        EnterGameplay();
    }
    const Puzzle::PuzzleableData* Record(const Tapquest::TQSceneData& scene, const std::string& id) {
        for (const auto& e : scene.m_puzzleEntitiesData)
            for (const auto& p : e.m_puzzleables)
                if (p.m_id == id) return &p;
        ADD_FAILURE() << "no record " << id;
        return nullptr;
    }
    float Apart(const std::string& a, const std::string& b) {
        Host::SceneObject *x = Find(a), *y = Find(b);
        return x && y ? Host::Vector2::Distance(x->Rect().WorldCenter(), y->Rect().WorldCenter()) : -1.0f;
    }
};

TEST_F(OldSaveTest, TwoGearsPlacedAndAWonBoardComeBackAndAreSavedAsRecords) {
    Restore("gears-half-placed");
    ASSERT_TRUE(OnShow("s5_room"));
    Tap(Room("s5_room") + "/GearsSpot", 0.8f);
    ASSERT_TRUE(OnShow("s5_gears"));
    const std::string movement = Room("s5_gears") + "/Movement/";
    EXPECT_LT(Apart(movement + "GearSmall", movement + "AxleSmall"), 1.0f);
    EXPECT_LT(Apart(movement + "GearMedium", movement + "AxleMedium"), 1.0f);
    EXPECT_GT(Apart(movement + "GearLarge", movement + "AxleLarge"), 50.0f)
        << "the third gear was never placed";
    Shot("old-save-gears");
    ToMenu();

    const Tapquest::TQSceneData scene = Saved("scene5");
    const Puzzle::PuzzleableData* gears = Record(scene, "s5_gears");
    ASSERT_NE(gears, nullptr);
    EXPECT_FALSE(gears->m_hasSolved);
    EXPECT_TRUE(gears->tags.empty());
    EXPECT_EQ(gears->m_state.json, R"({"m_placed":{"AxleMedium":"gear_medium","AxleSmall":"gear_small"}})");
    // The noughts and crosses were won in that save; the board is only read when it is shown,
    // so until then the tag stays as it was.
    const Puzzle::PuzzleableData* board = Record(scene, "s5_ttt");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->m_hasSolved);
    EXPECT_EQ(board->tags, std::vector<std::string>{"tictactoe:XOOOX.X.X"});

    // The record this build wrote brings them back too.
    Boot();
    EnterGameplay();
    Tap(Room("s5_room") + "/GearsSpot", 0.8f);
    ASSERT_TRUE(OnShow("s5_gears"));
    const std::string again = Room("s5_gears") + "/Movement/";
    EXPECT_LT(Apart(again + "GearSmall", again + "AxleSmall"), 1.0f);
    EXPECT_LT(Apart(again + "GearMedium", again + "AxleMedium"), 1.0f);
    EXPECT_GT(Apart(again + "GearLarge", again + "AxleLarge"), 50.0f);
}

// A solved close-up is never built again, so its tagged record is kept as it was, unread.
TEST_F(OldSaveTest, ASolvedOrreryAndItsRoomComeBackSolvedWithTheirTagsKept) {
    Restore("orrery-solved");
    ASSERT_TRUE(OnShow("s6_room"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
    ToMenu();
    const Tapquest::TQSceneData scene = Saved("scene6");
    const Puzzle::PuzzleableData* orrery = Record(scene, "s6_orrery");
    ASSERT_NE(orrery, nullptr);
    EXPECT_TRUE(orrery->m_hasSolved);
    EXPECT_EQ(orrery->tags, std::vector<std::string>{"chaincircle:0,2,2,2,1"});
    EXPECT_TRUE(orrery->m_state.Empty());
}

class SliceProcessTest : public SliceTest {
protected:
    // Starts the game on a script in this test's data folder. With a signal, it is sent once
    // the script has been played, while the game goes on running; without one, the script
    // itself ends the game. Returns the exit status (-1 when the game had to be killed).
    int Run(const std::string& steps, int signal) {
        Child game = Play(steps);
        return Finish(game, signal);
    }
    // A game started on a script, the script played (or a minute gone).
    struct Child {
        pid_t pid = -1;
        int out = -1;
        bool finished = false;
    };
    Child Play(const std::string& steps) {
        const std::string script = m_dataDir.File("script.json");
        // The last step has no wait of its own, so the script is done the moment it is played.
        TestSupport::WriteFile(script, "{\"steps\": [" + steps + ", {\"wait\": 0}]}");
        TestSupport::WriteStartedBefore();
        Child game = Spawn({"--frames", "1000000", "--walkthrough-file", script});
        // The game says when the script is done; a minute is far more than it needs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (game.out >= 0 && !game.finished && std::chrono::steady_clock::now() < deadline) {
            pollfd p{game.out, POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(game.out, buf, sizeof buf);
            if (n <= 0) break;
            m_childLog.append(buf, static_cast<size_t>(n));
            game.finished = m_childLog.find("walkthrough finished") != std::string::npos;
        }
        return game;
    }
    // The game on this test's folders, headless and small, its log read from `out`.
    Child Spawn(const std::vector<std::string>& more) {
        m_childLog.clear();
        const std::string dataDir = m_dataDir.Path(), resources = Host::Resources::Root();
        std::vector<std::string> args = {DUSKMOOR_EXE, "--headless", "--size",      "160x90",
                                         "--data-dir", dataDir,      "--resources", resources};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            return {};
        }
        return {pid, out[0], false};
    }
    // Sends `signal` once a played script is done (0: the game ends by itself) and waits for
    // the end: the exit status, 128 + a signal's number, -1 when the game had to be killed.
    int Finish(Child& game, int signal) {
        if (game.pid < 0) return -2;
        // The saves made along the way reach storage on the game's writer thread: give it a
        // moment, so that the last save is the one the script made last.
        if (signal == SIGKILL) std::this_thread::sleep_for(std::chrono::milliseconds(800));
        if (signal != 0 && game.finished) kill(game.pid, signal);
        int status = 0;
        for (int i = 0; i < 300 && waitpid(game.pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const bool hung = waitpid(game.pid, &status, WNOHANG) == 0;
        if (hung) {
            kill(game.pid, SIGKILL);
            waitpid(game.pid, &status, 0);
        }
        // Drain what is left, for the message of a failed expectation.
        char buf[4096];
        for (ssize_t n; (n = read(game.out, buf, sizeof buf)) > 0;)
            m_childLog.append(buf, static_cast<size_t>(n));
        close(game.out);
        game = {};
        if (hung) return -1;
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Every save file's name and text.
    std::map<std::string, std::string> SaveFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_dataDir.Path()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] =
                    Host::Files::ReadText(entry.path().string()).value_or("");
        return files;
    }
    static bool PuzzleableSolved(const Tapquest::TQSceneData& d, const std::string& id) {
        for (const auto& e : d.m_puzzleEntitiesData)
            for (const auto& p : e.m_puzzleables)
                if (p.m_id == id) return p.m_hasSolved;
        return false;
    }
    void SetUp() override {
        SliceTest::SetUp();
        // The game runs in its own process on the same folders: nothing of ours is open.
        Host::EventSystem::SetCurrent(nullptr);
        m_events.reset();
        m_world.reset();
    }
    std::string m_childLog;
};

TEST_F(SliceProcessTest, StoppedBySigtermInARoomTheGameSavesAndARestartFindsEveryItemAndSolvedPuzzle) {
    ASSERT_EQ(Run(StudySteps(true, 2.0f), SIGTERM), 0) << m_childLog;
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_desk"));
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_safe"));
    Boot();
    EnterGameplay();
    ASSERT_TRUE(OnShow("s1_room"));
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key"}));
    // Both close-ups are done: their spots lead nowhere now.
    Tap(Room("s1_room") + "/SafeSpot", 0.6f);
    EXPECT_TRUE(OnShow("s1_room"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

TEST_F(SliceProcessTest, ClosingTheWindowWhileTheDrawerOpensLetsItFinishThenSaves) {
    // The window closes a moment after the lamp switch, while the drawer plays its opening.
    std::string steps = StudySteps(false, 0.0f);
    steps = steps.substr(0, steps.find(R"(, {"tap": "Canvas/Scenes/*/s1_desk/NotePick)"));
    const std::string sw = R"({"tap": "Canvas/Scenes/*/s1_desk/Drawer/Switch", "wait": 1.5})";
    steps.replace(steps.find(sw), sw.size(),
                  R"({"tap": "Canvas/Scenes/*/s1_desk/Drawer/Switch", "wait": 0.05})");
    ASSERT_EQ(Run(steps + R"(, {"close": true})", 0), 0) << m_childLog;
    EXPECT_TRUE(PuzzleableSolved(Saved("scene1"), "s1_drawer")) << m_childLog;
    Boot();
    EnterGameplay();
    EXPECT_TRUE(Carried().empty());
    // The drawer stands open with the note still in it.
    Tap(Room("s1_room") + "/DeskSpot", 0.6f);
    ASSERT_TRUE(OnShow("s1_desk"));
    Tap(Room("s1_desk") + "/NotePick/Item", 0.6f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note"}));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

// A double click starts the game twice on one folder: the second says so and goes, writing
// nothing, and the first plays on and saves all it did. Killed, the first leaves no lock.
TEST_F(SliceProcessTest, ASecondGameOnTheSameFolderRefusesAndTheFirstLosesNothing) {
    Child first = Play(StudySteps(true, 2.0f));
    ASSERT_TRUE(first.finished) << m_childLog;
    const std::string firstLog = m_childLog;
    const auto before = SaveFiles();
    Child second = Spawn({"--frames", "30"});
    EXPECT_EQ(Finish(second, 0), 4) << m_childLog;
    EXPECT_NE(m_childLog.find("[error] another Duskmoor is already playing from the data folder " +
                              m_dataDir.Path()),
              std::string::npos)
        << m_childLog;
    EXPECT_EQ(SaveFiles(), before);
    m_childLog = firstLog;
    ASSERT_EQ(Finish(first, SIGTERM), 0) << m_childLog;
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_desk"));
    EXPECT_TRUE(Solved(Saved("scene1"), "s1_safe"));

    Child killed = Play(R"({"wait": 0.2})");
    ASSERT_TRUE(killed.finished) << m_childLog;
    ASSERT_EQ(Finish(killed, SIGKILL), 128 + SIGKILL);
    Child next = Spawn({"--frames", "30"});
    EXPECT_EQ(Finish(next, 0), 0) << m_childLog;
    EXPECT_EQ(m_childLog.find("another Duskmoor"), std::string::npos) << m_childLog;
}

TEST_F(SliceProcessTest, KilledOutrightTheGameResumesFromItsLastSaveWithEveryFileReadable) {
    const std::string steps = StudySteps(true, 2.0f) + R"(,
        {"tap": "Canvas/Scenes/*/s1_safe/Back", "wait": 1.2},
        {"tap": "Canvas/Hud/Display/Bag", "wait": 0.5},
        {"tap": "Canvas/Hud/Display/Bar/Page0/Slot1", "wait": 0.3},
        {"tap": "Canvas/Scenes/*/s1_room/Door/Keyhole", "wait": 1.5},
        {"tap": "Canvas/Scenes/*/s1_room/Door/DoorSpot", "wait": 1.5},
        {"tap": "Canvas/Scenes/*/s2_room/PedestalSpot", "wait": 0.8},
        {"tap": "Canvas/Scenes/*/s2_pedestal/Wheel/Rotor", "wait": 0.6},
        {"tap": "Canvas/Scenes/*/s2_pedestal/Wheel/Rotor", "wait": 1.5},
        {"tap": "Canvas/Scenes/*/s2_pedestal/OilPick/Item", "wait": 1.0})";
    ASSERT_EQ(Run(steps, SIGKILL), 128 + SIGKILL) << m_childLog;
    // Every save file is whole: each one reads as JSON.
    for (const auto& entry : std::filesystem::directory_iterator(m_dataDir.Path())) {
        if (entry.path().extension() != ".txt") continue;
        const auto text = Host::Files::ReadText(entry.path().string());
        ASSERT_TRUE(text.has_value()) << entry.path();
        EXPECT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded()) << entry.path();
    }
    // The last save was made on the way out of the study, with the study still current: the
    // game resumes there with the study done, the door open and the pedestal not yet turned.
    Boot();
    EnterGameplay();
    ASSERT_TRUE(OnShow("s1_room")) << m_childLog;
    EXPECT_EQ(Carried(), (std::vector<std::string>{"item_note", "item_key"})) << m_childLog;
    EXPECT_FALSE(Solved(Saved("scene2"), "s2_pedestal"));
    Tap(Room("s1_room") + "/Door/DoorSpot", 1.2f);
    ASSERT_TRUE(OnShow("s2_room"));
    Tap(Room("s2_room") + "/PedestalSpot", 0.6f);
    EXPECT_TRUE(OnShow("s2_pedestal"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

}  // namespace
