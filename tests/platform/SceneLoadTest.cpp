/*
 * Writes two small scenes into a temporary resource folder and checks the order of events when the
 * world loads them. Step components and a scene-loaded subscriber write to one shared journal, so
 * a single comparison covers creation, notification, start and destruction together. Immediate
 * loads go through LoadSceneNow, while a requested load waits for EndFrame.
 */
#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

// The world creates the Step components from JSON, so they reach the running test's journal
// through this pointer. SetUp must set it before a scene is loaded.
std::vector<std::string>* g_journal = nullptr;

struct Step : Host::Component {
    std::string m_name;
    // The name is read from the scene file before OnCreate runs; otherwise the ".create" entries
    // would have no name in front.
    void Fields(Host::FieldVisitor& v) override { v("m_name", m_name); }
    void OnCreate() override { g_journal->push_back(m_name + ".create"); }
    void OnStart() override { g_journal->push_back(m_name + ".start"); }
    void OnDestroy() override { g_journal->push_back(m_name + ".destroy"); }
};

class SceneLoadTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        Host::ComponentRegistry::Instance().Register<Step>("TestStep");
        g_journal = &m_journal;
        // The resource root is shared by the whole process, so TearDown puts the old one back for
        // later tests.
        m_oldRoot = Host::Resources::Root();
        Host::Resources::SetRoot(m_res.Path());
        // The position in this list becomes the build index: First is 0, Second is 1.
        TestSupport::WriteFile(m_res.File("scenes/index.json"), R"({"scenes": ["First", "Second"]})");
        TestSupport::WriteFile(m_res.File("scenes/First.scene.json"), R"({"objects": [
            {"name": "Keeper", "components": [{"type": "TestStep", "m_name": "keeper"}]},
            {"name": "A", "components": [{"type": "TestStep", "m_name": "a"}]}]})");
        TestSupport::WriteFile(m_res.File("scenes/Second.scene.json"), R"({"objects": [
            {"name": "B", "components": [{"type": "TestStep", "m_name": "b"}]},
            {"name": "C", "components": [{"type": "TestStep", "m_name": "c"}]}]})");
        m_world->SubscribeSceneLoaded([this](const Host::SceneInfo& s) {
            m_journal.push_back("loaded " + s.name + " #" + std::to_string(s.buildIndex));
        });
    }
    void TearDown() override { Host::Resources::SetRoot(m_oldRoot); }
    TestSupport::TempDir m_res;
    std::string m_oldRoot;
};

TEST_F(SceneLoadTest, LoadRunsCreateThenNotificationThenStart) {
    ASSERT_TRUE(m_world->LoadSceneNow("First"));
    // Both objects are created before the subscriber hears of the scene, and neither starts until
    // it has.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"keeper.create", "a.create", "loaded First #0",
                                                   "keeper.start", "a.start"}));
}

TEST_F(SceneLoadTest, RequestedLoadHappensAtFrameEndAndKeepsSurvivors) {
    ASSERT_TRUE(m_world->LoadSceneNow("First"));
    m_world->Find("Keeper")->DontDestroyOnLoad();
    m_journal.clear();

    // Tick and EndFrame are called separately so that the request can be made between them, in the
    // middle of a frame.
    m_world->Tick(0.016f);
    Host::Scenes::Load("Second");
    EXPECT_NE(m_world->Find("A"), nullptr);  // nothing changes before the frame ends
    m_world->EndFrame();

    // The old scene's object goes before the new ones are created. Keeper has no entry at all: it
    // is neither destroyed nor created or started again.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a.destroy", "b.create", "c.create", "loaded Second #1",
                                                   "b.start", "c.start"}));
    EXPECT_NE(m_world->Find("Keeper"), nullptr);
    EXPECT_EQ(m_world->Find("A"), nullptr);
    EXPECT_EQ(m_world->ActiveScene().name, "Second");
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorAndTheCurrentSceneStays) {
    ASSERT_TRUE(m_world->LoadSceneNow("First"));
    EXPECT_FALSE(m_world->LoadSceneNow("Nowhere"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "scene 'Nowhere' not found"));
    EXPECT_NE(m_world->Find("A"), nullptr);
}

}  // namespace
