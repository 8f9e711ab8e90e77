/*
 * Drives the shipped scenes to check how TQPuzzleController moves between adventure scenes. The
 * fixture goes through the menu into Gameplay, lets frames run, then takes the controller from the
 * world and the persisters from the engine. The tests ask for moves with SetNextScene and compare
 * its answer with the busy state, the containers, the log and the saved progress. A move needs
 * frames to finish, so a test runs Frames before it asks for the next one that should succeed.
 */
#include <gtest/gtest.h>

#include "core/VelEngine.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"
#include "puzzle/PuzzleEntityContainer.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQPuzzleController.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

// The shipped Gameplay scene, entered the way the menu enters it.
class PuzzleControllerTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        Host::SpriteAtlases::LoadFolder("sprites");
        // The data folder must be filled before the menu loads, so that the persisters start with
        // the consent already given.
        TestSupport::WriteStartedBefore();
        ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
        Host::Scenes::Load("Gameplay");
        // Sixty frames of 1/60 s are one simulated second, enough for the requested load and the
        // fade.
        Frames(60);  // the first scene fades in
        for (const auto& root : m_world->Roots())
            if (auto* c = root->GetComponentInChildren<TQPuzzleController>(true)) m_controller = c;
        ASSERT_NE(m_controller, nullptr);
        m_persisters = Core::VelEngine::Instance()->GetSystem<GamePersisters>();
    }
    std::string CurrentScene() { return m_persisters->GetPersister<TQProgressPersister>()->CurrentScene(); }

    TQPuzzleController* m_controller = nullptr;
    GamePersisters* m_persisters = nullptr;
};

TEST_F(PuzzleControllerTest, SceneWithoutDataIsRefusedAndNotRemembered) {
    // A refused move must leave no trace: the progress stays as it was and the controller is free
    // for another move.
    EXPECT_FALSE(m_controller->SetNextScene("scene99"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "cannot move to adventure scene 'scene99'"));
    EXPECT_EQ(CurrentScene(), "");
    EXPECT_FALSE(m_controller->IsBusy());
}

TEST_F(PuzzleControllerTest, ASecondMoveDuringTheTransitionIsRefusedAndVisitsAreCountedOnce) {
    EXPECT_TRUE(m_controller->SetNextScene("scene2"));
    EXPECT_FALSE(m_controller->SetNextScene("scene1"));  // the same frame: still changing
    // The progress names the new scene while the transition is still running, so the record
    // changes at the start of a move and not at its end.
    EXPECT_EQ(CurrentScene(), "scene2");
    EXPECT_TRUE(m_controller->IsBusy());
    Frames(60);
    EXPECT_FALSE(m_controller->IsBusy());
    ASSERT_NE(m_controller->CurrentContainer(), nullptr);
    EXPECT_NE(m_controller->CurrentContainer()->GetPuzzleEntity("s2_room"), nullptr);
    // The container that was left has been emptied once the transition ended.
    for (auto* c : m_controller->m_puzzleContainers) {
        if (c != m_controller->CurrentContainer()) {
            EXPECT_EQ(c->PuzzleEntityCount(), 0u);
        }
    }

    // Going back to scene1 and again to scene2 visits both twice, yet the map lists two ids.
    // scene1 comes first although scene2 was the first move asked for, so the starting scene
    // counts as opened too.
    EXPECT_TRUE(m_controller->SetNextScene("scene1"));
    Frames(60);
    EXPECT_TRUE(m_controller->SetNextScene("scene2"));
    Frames(60);
    EXPECT_EQ(m_persisters->GetPersister<MapPersister>()->OpenedSceneIds(),
              (std::vector<std::string>{"scene1", "scene2"}));
}

}  // namespace
