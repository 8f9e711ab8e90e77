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
    ASSERT_EQ(persister->GetModel().m_hintId.size(), 7u);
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
    for (int i = 3; i <= 7; ++i) hints->RemoveHint("hint_" + std::to_string(i));
    // Every step done: a word to say so, not a missing text.
    EXPECT_EQ(shown(), "No hint for now. Look around!");
    // A new game opens them all again.
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    EXPECT_EQ(persister->CurHintId(), "hint_1");
}

}  // namespace
