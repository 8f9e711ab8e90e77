// The inventory in the real game screen: the bar's pages and selection, what a use consumes,
// the wrong-item lines, and the saved list coming back.
#include <gtest/gtest.h>

#include <new>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "support/TestSupport.h"
#include "tapquest/InventoryController.h"
#include "tapquest/InventoryParts.h"
#include "tapquest/InventoryView.h"
#include "tapquest/StoryText.h"

namespace {

using namespace Velmora::Tapquest;

class InventoryTest : public TestSupport::SceneTest {
protected:
    void Open() {
        OpenScene("Gameplay");
        for (const auto& root : m_world->Roots())
            if (!m_inventory) m_inventory = root->GetComponentInChildren<InventoryController>(true);
        ASSERT_NE(m_inventory, nullptr);
        m_view = m_inventory->m_inventoryView;
    }
    // Adds items made here (this fixture owns the records, as pick-ups own theirs).
    void Add(int count, int extraLife = 0) {
        static const char* const sprites[] = {"inv_item_note", "inv_item_key", "inv_item_oil"};
        for (int i = 0; i < count; ++i) {
            const int n = static_cast<int>(m_records.size());
            m_records.push_back(std::make_unique<InventoryUnitData>(
                sprites[n % 3], "item" + std::to_string(n), "inv_key", extraLife));
            ASSERT_TRUE(m_inventory->AddInventory(m_records.back().get(), true));
        }
    }
    InventoryItem* Slot(int page, int i) {
        auto* o =
            m_world->Find("Canvas/Hud/Display/Bar/Page" + std::to_string(page) + "/Slot" + std::to_string(i));
        return o ? o->GetComponent<InventoryItem>() : nullptr;
    }
    std::string Text(const std::string& path) {
        auto* o = m_world->Find(path);
        auto* t = o ? o->GetComponent<Host::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    float Alpha(const std::string& path) {
        auto* o = m_world->Find(path);
        auto* g = o ? o->GetComponent<Host::AlphaGroup>() : nullptr;
        return g ? g->alpha : -1.0f;
    }
    void Shot(const std::string& name) {
        m_device.Render(*m_world);
        if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
            m_device.SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    InventoryController* m_inventory = nullptr;
    InventoryView* m_view = nullptr;
    std::vector<std::unique_ptr<InventoryUnitData>> m_records;
};

TEST_F(InventoryTest, EightItemsFillTwoPagesThatTheArrowsTurnOnlyWhereItemsAre) {
    Open();
    Add(8);
    Frames(30);
    EXPECT_TRUE(m_inventory->IsShowing());
    EXPECT_EQ(m_view->CurrentBar(), 0);
    EXPECT_EQ(Slot(0, 5)->InventoryId, "item5");
    EXPECT_EQ(Slot(1, 1)->InventoryId, "item7");
    EXPECT_TRUE(Slot(1, 2)->IsAvailable());
    Shot("bar_page0");

    m_view->ShowPrevInventoryBar();
    EXPECT_EQ(m_view->CurrentBar(), 0);
    // A selection goes with the page it was made on.
    TapOn("Canvas/Hud/Display/Bar/Page0/Slot2");
    Frames(2);
    EXPECT_EQ(m_inventory->SelectedInventory, "item2");
    TapOn("Canvas/Hud/Display/Bar/Next");
    Frames(20);
    EXPECT_EQ(m_view->CurrentBar(), 1);
    EXPECT_TRUE(m_inventory->SelectedInventory.empty());
    EXPECT_FLOAT_EQ(Alpha("Canvas/Hud/Display/Bar/Page0"), 0.0f);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Hud/Display/Bar/Page1"), 1.0f);
    Shot("bar_page1");
    // Page 1 is not full: there is nothing after it.
    m_view->ShowNextInventoryBar();
    EXPECT_EQ(m_view->CurrentBar(), 1);
    m_view->ShowPrevInventoryBar();
    EXPECT_EQ(m_view->CurrentBar(), 0);
}

TEST_F(InventoryTest, SelectingShowsTheNameAndTappingAgainDeselects) {
    Open();
    m_records.push_back(std::make_unique<InventoryUnitData>("inv_item_key", "item_key", "inv_key"));
    m_records.push_back(std::make_unique<InventoryUnitData>("inv_item_oil", "item_odd", "inv_no_such_text"));
    m_inventory->AddInventory(m_records[0].get(), true);
    m_inventory->AddInventory(m_records[1].get(), true);
    Frames(30);
    TapOn("Canvas/Hud/Display/Bar/Page0/Slot0");
    Frames(20);
    EXPECT_EQ(Text("Canvas/Hud/Display/Bar/Log/Label"), "Brass key");
    EXPECT_GT(Alpha("Canvas/Hud/Display/Bar/Log"), 0.9f);
    EXPECT_TRUE(Slot(0, 0)->IsSelected());
    Shot("bar_selected");
    TapOn("Canvas/Hud/Display/Bar/Page0/Slot0");
    Frames(2);
    EXPECT_TRUE(m_inventory->SelectedInventory.empty());
    EXPECT_FALSE(Slot(0, 0)->IsSelected());
    EXPECT_FLOAT_EQ(Alpha("Canvas/Hud/Display/Bar/Log"), 0.0f);
    // An item whose name has no translation shows its text id.
    TapOn("Canvas/Hud/Display/Bar/Page0/Slot1");
    Frames(2);
    EXPECT_EQ(Text("Canvas/Hud/Display/Bar/Log/Label"), "inv_no_such_text");
    // Closing the bar drops the selection.
    m_inventory->ShowInventory(false, true);
    EXPECT_TRUE(m_inventory->SelectedInventory.empty());
}

TEST_F(InventoryTest, UsesConsumeTheSelectedItemOrOneOfItsExtraUses) {
    Open();
    Add(1, 2);  // item0: two extra uses
    Add(2);     // item1, item2
    const std::vector<ExceptionalNeedInventory> none;
    // Nothing selected: nothing matches and nobody is told.
    EXPECT_EQ(m_inventory->MatchSelectedInventory({"item0"}, none, false), "");
    EXPECT_EQ(m_inventory->Inventories().size(), 3u);
    for (int use = 0; use < 3; ++use) {
        m_view->SetSelectedInventory("item0", "inv_key");
        EXPECT_EQ(m_inventory->MatchSelectedInventory({"item9", "item0"}, none, false), "item0") << use;
        EXPECT_TRUE(m_inventory->SelectedInventory.empty());
        // A use closes the bar, so one tap on the bag opens it again.
        EXPECT_FALSE(m_inventory->IsShowing()) << use;
        EXPECT_TRUE(m_inventory->ToggleInventory()) << use;
    }
    ASSERT_EQ(m_inventory->Inventories().size(), 2u);
    EXPECT_EQ(m_inventory->Inventories()[0].m_inventoryId, "item1");
    // Kept back: a need that only looks.
    m_view->SetSelectedInventory("item2", "inv_key");
    EXPECT_EQ(m_inventory->MatchSelectedInventory({"item2"}, none, true), "item2");
    EXPECT_EQ(m_inventory->Inventories().size(), 2u);
    // The same record twice is one item.
    EXPECT_FALSE(m_inventory->AddInventory(m_records[1].get(), true));
}

// A close-up that is built again (the room was left and entered) may get its pick-up at the
// address of one that was freed: the new pick-up's item must still go into the bag.
TEST_F(InventoryTest, APickUpBuiltWhereAFreedOneWasStillAddsItsItem) {
    Open();
    alignas(InventoryUnitData) unsigned char storage[sizeof(InventoryUnitData)];
    auto* note = new (storage) InventoryUnitData("inv_item_note", "item_note", "inv_item_note");
    ASSERT_TRUE(m_inventory->AddInventory(note, true));
    note->~InventoryUnitData();
    auto* oil = new (storage) InventoryUnitData("inv_item_oil", "item_oil", "inv_item_oil");
    EXPECT_TRUE(m_inventory->AddInventory(oil, true));
    oil->~InventoryUnitData();
    ASSERT_EQ(m_inventory->Inventories().size(), 2u);
    EXPECT_EQ(m_inventory->Inventories()[1].m_inventoryId, "item_oil");
}

TEST_F(InventoryTest, AWrongItemEarnsThePlacesOwnLineOrAGeneralOneAndStaysSelected) {
    Open();
    Add(2);
    Frames(200);  // the pick-up caption fades out
    auto* story = m_world->Find("Canvas/Game/Story")->GetComponent<StoryTextController>();
    ASSERT_NE(story, nullptr);
    m_view->SetSelectedInventory("item1", "inv_key");
    EXPECT_EQ(m_inventory->MatchSelectedInventory({"item0"}, {{"item1", "inv_wrong_door_note"}}, false), "");
    EXPECT_EQ(Text("Canvas/Caption/Label"), "Paper will not turn a lock.");
    EXPECT_EQ(m_inventory->SelectedInventory, "item1");
    Frames(200);  // the caption fades out
    EXPECT_EQ(m_inventory->MatchSelectedInventory({"item0"}, {}, false), "");
    const std::string general = Text("Canvas/Caption/Label");
    EXPECT_TRUE(general == "That doesn’t fit here." || general == "Nothing happens." ||
                general == "Not with that, surely.")
        << general;
    // With no general lines there is nothing to say, and the game goes on.
    Frames(200);
    story->m_incorrectNotifIds.clear();
    m_inventory->MatchSelectedInventory({"item0"}, {}, false);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Warning, "no wrong-item lines"));
    EXPECT_EQ(m_inventory->Inventories().size(), 2u);
}

TEST_F(InventoryTest, TheSavedListComesBackInOrderWithTheBarClosedAndARepeatedItemDropped) {
    TestSupport::WriteFile(m_dataDir.File("inventorydata.txt"), R"({"m_inventories": [
        {"m_inventoryId": "item_key", "m_spriteName": "inv_item_key", "m_textId": "inv_key", "m_extraLife": 1},
        {"m_inventoryId": "item_note", "m_spriteName": "inv_item_note", "m_textId": "inv_note"},
        {"m_inventoryId": "item_key", "m_spriteName": "inv_item_key", "m_textId": "inv_key"}]})");
    Open();
    ASSERT_EQ(m_inventory->Inventories().size(), 2u);
    EXPECT_EQ(m_inventory->Inventories()[0].m_extraLife, 1);
    EXPECT_EQ(Slot(0, 1)->InventoryId, "item_note");
    EXPECT_FALSE(m_inventory->IsShowing());
    EXPECT_EQ(m_log.Errors().size(), 1u);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "'item_key' is carried twice"));
}

}  // namespace
