// A restart in the middle of a puzzle: the walkthrough plays until the player's first move in
// a close-up has changed what the puzzle saves, the game quits as it does on the platform's
// word, and a new game on the same folder opens the close-up again. Every piece stands where it
// was left, and the puzzle's saved record is the one it quit with.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Walkthrough.h"
#include "platform/EventSystem.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "puzzle/Puzzleable.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "puzzle/kinds/PuzzleGridRolling.h"
#include "puzzle/kinds/PuzzlePathway.h"
#include "puzzle/kinds/PuzzleSwipeBlocks.h"
#include "support/TestSupport.h"
#include "tapquest/TQGameController.h"

namespace {

using Velmora::Puzzle::Puzzleable;

struct Pose {
    Host::Vector2 at;
    float angle = 0.0f;
    // The words and the picture it shows (a wheel's number, a painting's frame).
    std::string look;
};

std::string LookOf(const Host::SceneObject& o) {
    std::string look;
    if (const auto* text = o.GetComponent<Host::Text>()) look = text->text;
    if (const auto* image = o.GetComponent<Host::Image>(); image && image->sprite)
        look += "|" + image->sprite->name;
    return look;
}

class PuzzleRestartTest : public TestSupport::WorldTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Host::SpriteAtlases::LoadFolder("sprites");
        m_events = std::make_unique<Host::EventSystem>(m_world.get());
        Host::EventSystem::SetCurrent(m_events.get());
    }
    void TearDown() override {
        Host::EventSystem::SetCurrent(nullptr);
        m_events.reset();
        m_world.reset();
    }
    Host::SceneObject* CloseUp() {
        return Duskmoor::Walkthrough::FindActive(*m_world, std::string("Canvas/Scenes/*/") + GetParam());
    }
    // The close-up's puzzle records, by id.
    std::map<std::string, std::string> States() {
        std::map<std::string, std::string> states;
        if (Host::SceneObject* closeUp = CloseUp())
            for (Puzzleable* p : closeUp->GetComponentsInChildren<Puzzleable>(true))
                if (p->IsInitialised()) states[p->PuzzleData().m_id] = p->PuzzleData().m_state.json;
        return states;
    }
    // Where every piece of the close-up stands (the rolling floor's ball and the sliding blocks
    // too, and the pathway's piece) and what it shows, and every text of the close-up (a lock's display).
    std::map<std::string, Pose> Poses() {
        std::map<std::string, Pose> poses;
        Host::SceneObject* closeUp = CloseUp();
        if (!closeUp) return poses;
        // By the path below the close-up: a restart may show it in the other container.
        const size_t below = closeUp->Path().size();
        const auto add = [&poses, below](const Host::SceneObject& o) {
            poses[o.Path().substr(below)] = {o.Rect().WorldCenter(), o.Rect().localEulerAngles.z, LookOf(o)};
        };
        for (auto* text : closeUp->GetComponentsInChildren<Host::Text>(true)) add(text->Object());
        for (auto* unit : closeUp->GetComponentsInChildren<Velmora::Puzzle::IPuzzleableUnit>(true))
            if (auto* c = dynamic_cast<Host::Component*>(unit)) {
                add(c->Object());
                // What a ring carries round with it (the orrery's planets), and a piece's parts.
                for (const auto& child : c->Object().Children()) add(*child);
            }
        for (auto* floor : closeUp->GetComponentsInChildren<Velmora::Puzzle::PuzzleGridRolling>(true))
            if (floor->m_target) add(*floor->m_target);
        for (auto* path : closeUp->GetComponentsInChildren<Velmora::Puzzle::PuzzlePathway>(true))
            if (path->m_movingObj) add(*path->m_movingObj);
        for (auto* blocks : closeUp->GetComponentsInChildren<Velmora::Puzzle::PuzzleSwipeBlocks>(true)) {
            if (blocks->m_target) add(*blocks->m_target);
            for (const auto* block : blocks->m_units)
                if (block && block->m_target) add(*block->m_target);
        }
        return poses;
    }
    // Plays the walkthrough until the player's first move in the close-up has changed what its
    // puzzle saves (what changes by itself, a target that runs until it is held, does not
    // count), and a little longer for the move to come to rest. Returns the spot that opened
    // the close-up.
    std::string PlayToTheFirstMove() {
        Duskmoor::Walkthrough w;
        EXPECT_TRUE(w.Load());
        std::string lastTap, opener;
        std::optional<std::map<std::string, std::string>> before;
        bool moved = false;
        w.SetActionListener([&](size_t, const std::string& action, const std::string& path) {
            if (action == "tap") lastTap = path;
            if (!before || path.find("/" + std::string(GetParam()) + "/") == std::string::npos) return;
            moved = true;
            // A drag changes the puzzle when it ends; a tap already has.
            if (action != "tap") before = States();
        });
        EXPECT_TRUE(m_world->LoadSceneNow("Menu"));
        for (int i = 0; i < 600 * 60 && !w.Done() && !w.Failed(); ++i) {
            w.Update(*m_world, *m_events, 1.0f / 60.0f);
            Frames(1);
            if (!CloseUp()) continue;
            if (!before) {
                before = States();
                opener = lastTap;
            } else if (moved && States() != *before) {
                Frames(150);
                return opener;
            }
        }
        ADD_FAILURE() << "the walkthrough never changed what " << GetParam() << " saves";
        return opener;
    }
    void Restart() {
        Velmora::Tapquest::TQGameController::SaveBeforeExit(*m_world);
        Host::EventSystem::SetCurrent(nullptr);
        m_events.reset();
        m_world = std::make_unique<Host::World>();
        m_events = std::make_unique<Host::EventSystem>(m_world.get());
        Host::EventSystem::SetCurrent(m_events.get());
        ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
        Frames(60);
    }
    void Tap(const std::string& path) {
        Host::SceneObject* o = Duskmoor::Walkthrough::FindActive(*m_world, path);
        ASSERT_NE(o, nullptr) << path;
        TestSupport::TapCentre(*m_events, *o);
        Frames(90);
    }

    std::unique_ptr<Host::EventSystem> m_events;
};

TEST_P(PuzzleRestartTest, AfterARestartInTheMiddleEveryPieceStandsWhereItWasLeft) {
    const std::string opener = PlayToTheFirstMove();
    ASSERT_FALSE(opener.empty());
    const auto poses = Poses();
    const auto states = States();
    ASSERT_FALSE(poses.empty());

    Restart();
    Tap("Canvas/Title/Buttons/Play");
    Tap(opener);
    ASSERT_NE(CloseUp(), nullptr) << opener << " opens " << GetParam() << " again";
    EXPECT_EQ(States(), states);
    const auto again = Poses();
    ASSERT_EQ(again.size(), poses.size());
    for (const auto& [path, pose] : poses) {
        SCOPED_TRACE(path);
        const auto it = again.find(path);
        ASSERT_NE(it, again.end());
        EXPECT_LT(Host::Vector2::Distance(it->second.at, pose.at), 1.0f);
        EXPECT_LT(std::fabs(std::remainder(it->second.angle - pose.angle, 360.0f)), 0.5f);
        EXPECT_EQ(it->second.look, pose.look);
    }
    for (const std::string& line : m_log.Warnings())
        EXPECT_EQ(line.find("saved arrangement"), std::string::npos) << line;
}

// Towers, the shelf, the gears, the tiles, the clock face, the rolling floor, the orrery and
// the sliding blocks of the gear tray; the desk's number wheels, the safe's dial, the painting's
// frames, the pedestal's and the vane's turns.
INSTANTIATE_TEST_SUITE_P(EveryKindThatBuildsUp, PuzzleRestartTest,
                         ::testing::Values("s4_weights", "s5_shelf", "s5_gears", "s5_tiles", "s4_clockface",
                                           "s6_floor", "s6_orrery", "s3_tray", "s1_desk", "s1_safe",
                                           "s2_painting", "s2_pedestal", "s10_vane", "s5_board", "s6_track"));

}  // namespace
