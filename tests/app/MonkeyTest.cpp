// A monkey at the screen: random pointer downs, moves, drags and ups over every engine scene
// and every adventure scene, a part of them aimed at whatever takes a tap so that puzzles get
// solved and screens opened, and a second finger now and then. Nothing it does may crash the
// game, trip the sanitizers, log an error or leave a save that does not read.
//
// DUSKMOOR_MONKEY_EVENTS sets the number of events (2,000 by default; the sanitizer run of
// .ci/run gives 20,000, ./run fuzz 200,000). The seed is fixed: a failure replays exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/Walkthrough.h"
#include "platform/EventSystem.h"
#include "platform/FieldJson.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"
#include "support/TestSupport.h"
#include "tapquest/TQProgressPersister.h"

namespace {

namespace fs = std::filesystem;

int EventBudget() {
    const char* env = std::getenv("DUSKMOOR_MONKEY_EVENTS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 2000;
}

// Where the monkey starts: an engine scene, for the adventure the room it is put in, or a
// part of the walkthrough played first from a new game, so that it meets solved puzzles,
// carried items and later rooms as a player would.
struct Stage {
    std::string engineScene;
    std::string adventureScene;  // empty: wherever a new game starts
    float walkthroughPart = 0.0f;
};

std::vector<Stage> Stages() {
    std::vector<Stage> stages = {{"Menu", "", 0.0f}, {"Gameplay", "", 0.0f}};
    for (const std::string& file : Host::Resources::ListFolder("saveddata/scenedata", ".txt"))
        stages.push_back({"Gameplay", fs::path(file).stem().string(), 0.0f});
    for (float part : {0.3f, 0.6f, 0.9f}) stages.push_back({"Menu", "", part});
    return stages;
}

constexpr float kDt = 1.0f / 60.0f;

// Plays the walkthrough for `frames` frames (all of it when negative); the frames it took.
int PlayWalkthrough(Host::World& world, Host::EventSystem& events, int frames) {
    Duskmoor::Walkthrough w;
    if (!w.Load()) return 0;
    int played = 0;
    for (; (frames < 0 || played < frames) && !w.Done() && !w.Failed() && played < 60 * 60 * 20; ++played) {
        w.Update(world, events, kDt);
        world.Frame(kDt);
    }
    return played;
}

class Monkey {
public:
    Monkey(Host::World& world, Host::EventSystem& events, unsigned seed)
        : m_world(world), m_events(events), m_random(seed) {}

    // One gesture: a tap, a short wander or a drag, anywhere or on something that takes input.
    void Gesture() {
        const int finger = Chance(0.05) ? 1 : 0;
        const Host::Vector2 from = Chance(0.5) ? AimedPoint() : AnyPoint();
        m_events.PointerDown(finger, from);
        Host::Vector2 at = from;
        const int moves = Chance(0.4) ? 0 : Uniform(1, 8);
        const Host::Vector2 step = {Real(-40, 40), Real(-40, 40)};
        for (int i = 0; i < moves; ++i) {
            at = {at.x + step.x + Real(-5, 5), at.y + step.y + Real(-5, 5)};
            m_events.PointerMove(finger, at);
            if (Chance(0.3)) Frames(1);
        }
        if (Chance(0.02)) return;  // a finger that never comes up: the next scene load cancels it
        m_events.PointerUp(finger, at);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_world.Frame(kDt);
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

private:
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_random); }

    Host::Vector2 AnyPoint() {
        const Host::Vector2 size = Host::Screen::Size();
        return {Real(-10, size.x + 10), Real(-10, size.y + 10)};
    }

    // The middle of a random object that takes raycasts now, or anywhere when none does.
    Host::Vector2 AimedPoint() {
        m_targets.clear();
        for (const auto& root : m_world.Roots()) Collect(*root);
        if (m_targets.empty()) return AnyPoint();
        const Host::SceneObject* o = m_targets[Uniform(0, static_cast<int>(m_targets.size()) - 1)];
        return o->Rect().WorldCenter();
    }
    void Collect(const Host::SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        if (Host::EventSystem::IsRaycastTarget(o) && Host::EventSystem::GroupsAllowInteraction(o))
            m_targets.push_back(&o);
        for (const auto& child : o.Children()) Collect(*child);
    }

    Host::World& m_world;
    Host::EventSystem& m_events;
    std::mt19937 m_random;
    std::vector<const Host::SceneObject*> m_targets;
};

class MonkeyTest : public TestSupport::WorldTest {};

TEST_F(MonkeyTest, RandomFingersOverEverySceneBreakNothing) {
    Host::SpriteAtlases::LoadFolder("sprites");
    const std::vector<Stage> stages = Stages();
    const int perStage = EventBudget() / static_cast<int>(stages.size()) + 1;
    unsigned seed = 20261223;
    int walkthroughFrames = 0;
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.engineScene + " " + stage.adventureScene + " " +
                     std::to_string(stage.walkthroughPart));
        // A world of its own for each stage, the player put in its room by the progress file,
        // or a new game for the walkthrough.
        m_world.reset();
        Host::Files::WaitForWrites();
        if (stage.walkthroughPart > 0.0f) {
            for (const auto& entry : fs::directory_iterator(m_dataDir.Path())) fs::remove_all(entry.path());
        } else if (!stage.adventureScene.empty()) {
            Velmora::Tapquest::TQProgressData progress;
            progress.m_currentScene = stage.adventureScene;
            ASSERT_TRUE(Host::Files::WriteTextAtomic(Host::Files::Combine(m_dataDir.Path(), "playerdata.txt"),
                                                     Host::FieldJson::ToText(progress)));
        }
        TestSupport::WriteStartedBefore();
        m_world = std::make_unique<Host::World>();
        Host::EventSystem events(m_world.get());
        Host::EventSystem::SetCurrent(&events);
        ASSERT_TRUE(m_world->LoadSceneNow(stage.engineScene));
        if (stage.walkthroughPart > 0.0f) {
            if (walkthroughFrames == 0) {
                // Once, to learn its length: the whole walkthrough in a world of its own.
                walkthroughFrames = PlayWalkthrough(*m_world, events, -1);
                m_world.reset();
                Host::Files::WaitForWrites();
                for (const auto& entry : fs::directory_iterator(m_dataDir.Path()))
                    fs::remove_all(entry.path());
                TestSupport::WriteStartedBefore();
                m_world = std::make_unique<Host::World>();
                events.SetWorld(m_world.get());
                ASSERT_TRUE(m_world->LoadSceneNow(stage.engineScene));
            }
            PlayWalkthrough(*m_world, events, static_cast<int>(walkthroughFrames * stage.walkthroughPart));
        }
        Monkey monkey(*m_world, events, seed++);
        monkey.Frames(30);
        for (int i = 0; i < perStage; ++i) {
            monkey.Gesture();
            monkey.Frames(monkey.Chance(0.1) ? monkey.Uniform(10, 90) : 1);
        }
        events.CancelAll();
        monkey.Frames(120);
        Host::EventSystem::SetCurrent(nullptr);
        ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
    }
    m_world.reset();
    Host::Files::WaitForWrites();
    // Every save the monkey left reads back as JSON; how far it got is worth a line.
    int solved = 0;
    for (const auto& entry : fs::directory_iterator(m_dataDir.Path())) {
        if (!entry.is_regular_file()) continue;  // the promotion's picture folder
        const auto text = Host::Files::ReadText(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        Velmora::Tapquest::TQProgressData any;  // lenient: only that it is a JSON object
        EXPECT_TRUE(Host::FieldJson::FromText(*text, any)) << entry.path();
        for (size_t at = text->find("\"m_hasSolved\": true"); at != std::string::npos;
             at = text->find("\"m_hasSolved\": true", at + 1))
            ++solved;
    }
    std::printf("monkey: %d events over %zu stages; %d solved records in the saves\n", EventBudget(),
                stages.size(), solved);
}

}  // namespace
