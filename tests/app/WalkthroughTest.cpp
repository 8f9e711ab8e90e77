#include <gtest/gtest.h>

#include "app/Walkthrough.h"
#include "platform/EventSystem.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

class WalkthroughTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        Host::SpriteAtlases::LoadFolder("sprites");
        m_events = std::make_unique<Host::EventSystem>(m_world.get());
        Host::EventSystem::SetCurrent(m_events.get());
    }
    void TearDown() override { Host::EventSystem::SetCurrent(nullptr); }
    // Plays a script to its end (or its first failed step), at most `seconds` of game time.
    bool Play(Duskmoor::Walkthrough& w, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !w.Done() && !w.Failed(); ++i) {
            w.Update(*m_world, *m_events, 1.0f / 60.0f);
            Frames(1);
        }
        return w.Done() && !w.Failed();
    }
    std::unique_ptr<Host::EventSystem> m_events;
};

TEST_F(WalkthroughTest, TheShippedWalkthroughPlaysFromTheMenuToTheOpenGardenAndBack) {
    Duskmoor::Walkthrough w;
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
    EXPECT_TRUE(Play(w, 120.0f)) << (m_log.Errors().empty() ? "" : m_log.Errors().front());
    EXPECT_EQ(m_world->ActiveScene().name, "Menu");
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(WalkthroughTest, AStepThatFindsNothingStopsTheWalkthroughWithTheStepNamed) {
    TestSupport::TempDir res;
    const std::string old = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("walkthrough.json"),
                           R"({"steps": [{"wait": 0.1}, {"tap": "Nowhere/*/Button"}]})");
    TestSupport::WriteFile(res.File("broken.json"), R"({"steps": [{"tap": 3}]})");
    Duskmoor::Walkthrough w, broken;
    ASSERT_TRUE(w.Load());
    EXPECT_FALSE(broken.Load("broken.json"));
    Host::Resources::SetRoot(old);
    EXPECT_FALSE(Play(w, 1.0f));
    EXPECT_TRUE(w.Failed());
    EXPECT_TRUE(
        m_log.Contains(Host::LogLevel::Error, "walkthrough step 2: nothing to tap at Nowhere/*/Button"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "broken.json: $.steps[0]"));
}

}  // namespace
