#include <gtest/gtest.h>

#include <optional>

#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/ContentCheck.h"
#include "platform/SpriteAtlas.h"
#include "puzzle/kinds/LinearSwipingUnit.h"
#include "puzzle/kinds/PuzzleHanoi.h"
#include "puzzle/kinds/PuzzleSolvers.h"
#include "puzzle/kinds/PuzzleSwipeBlocks.h"
#include "support/TestSupport.h"

namespace {

using namespace Velmora::Puzzle;
using Host::Vector2;

class SolversTest : public TestSupport::WorldTest {};

TEST_F(SolversTest, TowersNeedTwoToTheDiscsLessOneMovesAndCannotBeBuiltUpsideDown) {
    struct Case {
        std::vector<int> weights;
        int pegs, target;
        std::optional<int> moves;
    };
    const Case cases[] = {
        {{3, 2, 1}, 3, 2, 7},
        {{4, 3, 2, 1}, 3, 1, 15},
        {{2, 2}, 3, 2, 2},  // equal weights lie on each other in either order: two moves
        {{3, 2, 1}, 3, 0, 0},
        {{3, 2, 1}, 2, 1, std::nullopt},  // two pegs cannot move a tower of three
        {{1, 2}, 3, 2, std::nullopt},     // listed lightest first: never stacked at all
        {{2, 1}, 3, 5, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MinimalTowerMoves(c.weights, c.pegs, c.target), c.moves);
}

// The target runs right along y 0 and must pass x 300; blocks are 40 x 120 unless said.
TEST_F(SolversTest, BlocksSearchFindsTheShortestWayOrNone) {
    auto vertical = [](float x, float y, float min, float max) {
        return BlocksSetup::Block{{x, y}, {40, 120}, 1, min, max};
    };
    BlocksSetup open;
    open.targetPos = {-200, 0};
    open.targetSize = {40, 40};
    open.targetEnd = 300;
    EXPECT_EQ(MinimalBlockMoves(open), 0) << "nothing in the way";

    BlocksSetup one = open;
    one.blocks = {vertical(0, 0, -200, 200)};
    EXPECT_EQ(MinimalBlockMoves(one), 1);

    // The gate can only go up, and a bar above it must first slide aside.
    BlocksSetup two = open;
    two.blocks = {vertical(0, 0, 0, 200), {{0, 140}, {120, 40}, 0, 0, 200}};
    EXPECT_EQ(MinimalBlockMoves(two), 2);

    BlocksSetup stuck = open;
    stuck.blocks = {vertical(0, 0, -10, 10)};  // cannot leave the target's row
    EXPECT_EQ(MinimalBlockMoves(stuck), std::nullopt);
}

// The shipped set-ups, read as the game reads them.
TEST_F(SolversTest, ShippedTrayAndTowerAreSolvable) {
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::SceneObject* tray = Host::Content::Instantiate("prefabs/entities/s3_tray", nullptr);
    ASSERT_NE(tray, nullptr);
    auto* blocks = tray->GetComponentsInChildren<PuzzleSwipeBlocks>(true).front();
    const auto setup = blocks->Setup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(MinimalBlockMoves(*setup), 3);

    Host::SceneObject* weights = Host::Content::Instantiate("prefabs/entities/s4_weights", nullptr);
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->GetComponentsInChildren<PuzzleHanoi>(true).front()->MinimalMoves(), 7);
    // The adventure's own parts of the close-ups (their hint removers) are unknown down here.
    for (const auto& error : m_log.Errors())
        EXPECT_NE(error.find("unknown component type 'TQ"), std::string::npos) << error;
}

// The content check: a tray whose only block cannot leave the gear's row is a problem, and a
// tower whose discs are listed lightest first is one too.
TEST_F(SolversTest, ContentCheckCallsAnUnsolvableSetUpAProblem) {
    Host::SceneObject* root = m_world->CreateObject("tray");
    auto& blocks = root->AddComponent<PuzzleSwipeBlocks>();
    blocks.m_target = root->CreateChild("gear");
    blocks.m_target->Rect().sizeDelta = {40, 40};
    blocks.m_targetEnd = 300;
    Host::SceneObject* gate = root->CreateChild("gate");
    gate->Rect().anchoredPosition = {100, 0};
    gate->Rect().sizeDelta = {40, 120};
    auto& unit = gate->AddComponent<LinearSwipingUnit>();
    unit.m_target = gate;
    unit.m_axis = SwipeAxis::Vertical;
    unit.m_min = -10;
    unit.m_max = 10;
    blocks.m_units.push_back(&unit);

    Host::SceneObject* towerRoot = m_world->CreateObject("tower");
    auto& towers = towerRoot->AddComponent<PuzzleHanoi>();
    for (int i = 0; i < 3; ++i)
        towers.m_stacks.push_back(&towerRoot->CreateChild("peg")->AddComponent<HanoiStack>());
    towers.m_targetStack = towers.m_stacks[2];
    for (int w : {1, 2}) {
        auto& disc = towerRoot->CreateChild("disc")->AddComponent<HanoiUnit>();
        disc.m_weight = w;
        towers.m_units.push_back(&disc);
    }

    struct Case {
        const char* type;
        Host::Component* component;
    };
    for (Case c : {Case{"PuzzleSwipeBlocks", &blocks}, Case{"PuzzleHanoi", &towers}}) {
        const auto* check = Host::ComponentRegistry::Instance().CheckOf(c.type);
        ASSERT_NE(check, nullptr) << c.type;
        Host::ContentCheck out("file: $");
        (*check)(*c.component, out);
        EXPECT_EQ(out.Problems().size(), 1u) << c.type;
    }
}

}  // namespace
