// The hint screen's choice: the earliest open step, whatever order the player took.
#include <gtest/gtest.h>

#include "core/VelEngine.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/Hints.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

class HintsTest : public TestSupport::SceneTest {};

TEST_F(HintsTest, TheEarliestOpenHintIsShownWhateverOrderTheyCloseIn) {
    OpenScene("Gameplay");
    auto* hints = m_world->Find("Canvas/Game/Hints")->GetComponent<HintController>();
    auto* persister = Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<HintPersister>();
    ASSERT_TRUE(hints && persister);
    const int count = persister->m_hintCount;
    ASSERT_GE(count, 22);
    ASSERT_EQ(persister->GetModel().m_hintId.size(), static_cast<size_t>(count));
    EXPECT_EQ(persister->GetModel().m_hintId.front(), "hint_1");
    auto shown = [&] {
        hints->ShowView();
        return m_world->Find("Canvas/Hint/Panel/Text")->GetComponent<Host::Text>()->text;
    };
    const std::string first = shown();
    EXPECT_TRUE(hints->RemoveHint("hint_2"));
    EXPECT_EQ(shown(), first);
    EXPECT_FALSE(hints->RemoveHint("hint_2"));
    EXPECT_TRUE(hints->RemoveHint("hint_1"));
    EXPECT_EQ(persister->CurHintId(), "hint_3");
    for (int i = 3; i <= count; ++i) hints->RemoveHint("hint_" + std::to_string(i));
    // Every step done: a word to say so, not a missing text.
    EXPECT_EQ(shown(), "No hint for now. Look around!");
    // A new game opens them all again.
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    EXPECT_EQ(persister->CurHintId(), "hint_1");
}

// A save that lists a hint twice would keep it open after its puzzle closed the first copy, and
// an id outside the sequence can never close: each is one line, and the rest of the list loads.
TEST_F(HintsTest, ASavedHintListedTwiceOrUnknownIsDroppedWithALineAndTheRestLoads) {
    TestSupport::WriteFile(m_dataDir.File("hintdata.txt"),
                           R"({"m_hintId": ["hint_3", "hint_3", "hint_99", "hint_5", "hint_3", "hint_x"]})");
    OpenScene("Gameplay");
    auto* persister = Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<HintPersister>();
    ASSERT_NE(persister, nullptr);
    EXPECT_EQ(persister->GetModel().m_hintId, (std::vector<std::string>{"hint_3", "hint_5"}));
    EXPECT_EQ(m_log.Count(Host::LogLevel::Error), 4u);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "hint data: 'hint_3' is listed twice"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "hint data: 'hint_99' is not one of the " +
                                                          std::to_string(persister->m_hintCount) + " hints"));
    // The puzzle of hint 3 closes it for good.
    EXPECT_TRUE(persister->RemoveHint("hint_3"));
    EXPECT_EQ(persister->CurHintId(), "hint_5");
}

// A save whose hint list still names a puzzle that is solved (the hints were numbered anew when
// a room was added before it) closes that hint once the puzzle's room is built again.
TEST_F(HintsTest, AHintOfAPuzzleRestoredAsSolvedIsClosed) {
    TestSupport::WriteFile(m_dataDir.File("hintdata.txt"), R"({"m_hintId": ["hint_1", "hint_2", "hint_3"]})");
    TestSupport::WriteFile(m_dataDir.File("scene1_editable.txt"), R"({"m_sceneId": "scene1",
        "m_puzzleEntitiesData": [{"m_id": "s1_desk", "m_hasSolved": false,
            "m_puzzleables": [{"m_id": "s1_drawer", "m_hasSolved": true, "tags": []}]}]})");
    OpenScene("Gameplay");
    auto* persister = Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<HintPersister>();
    ASSERT_NE(persister, nullptr);
    EXPECT_EQ(persister->GetModel().m_hintId, (std::vector<std::string>{"hint_2", "hint_3"}));
}

}  // namespace
