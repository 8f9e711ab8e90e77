// The engine and the scene starter, driven through real scene files in a private resources folder.
#include <string>
#include <vector>

#include "core/ISceneController.h"
#include "core/ISystem.h"
#include "core/SceneStarter.h"
#include "core/VelEngine.h"
#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace {

using Velmora::Core::VelEngine;

// One log for all systems and controllers. They are created from JSON, so a test has no
// constructor through which to hand them a log of its own, and a single list also shows the order
// between the two kinds.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs its one-time calls under its tag but only counts updates, so that running frames does not
// change the log a test compares. The tag comes from the prefab through Fields and is already set
// when InitSystem runs, as entries such as "A.Init" show.
class TestSystem : public Host::Component, public Velmora::ISystem {
public:
    void InitSystem() override { Calls().push_back(m_tag + ".Init"); }
    void StartSystem(VelEngine& engine) override {
        EXPECT_EQ(&engine, VelEngine::Instance());
        Calls().push_back(m_tag + ".Start");
    }
    void UpdateSystem(float) override { ++m_updates; }
    void OnChangeScene(int index) override { Calls().push_back(m_tag + ".Change" + std::to_string(index)); }
    void Fields(Host::FieldVisitor& v) override { v("m_tag", m_tag); }

    std::string m_tag;
    int m_updates = 0;
};
// These two add nothing but a type of their own, which lets a lookup tell them apart while both
// still match TestSystem.
class TestSubSystem : public TestSystem {};
class OtherSystem : public TestSystem {};

// The controller counterpart of TestSystem, with the tag read from the scene file. It also checks
// what the starter offers at each stage: the engine during init, the other controllers during
// start.
class TestController : public Host::Component, public Velmora::ISceneController {
public:
    void InitSceneController(Velmora::ISceneStarter& starter) override {
        // The engine is there before the first controller hears anything.
        EXPECT_NE(starter.Engine(), nullptr);
        EXPECT_EQ(starter.Engine(), VelEngine::Instance());
        Calls().push_back(m_tag + ".Init");
    }
    void StartSceneController(Velmora::ISceneStarter& starter) override {
        // The tag of the controller found goes into the log, which shows that the lookup follows
        // the starter's list and not the order of the objects in the scene.
        auto* first = starter.GetController<TestController>();
        Calls().push_back(m_tag + ".Start first=" + (first ? first->m_tag : "none"));
    }
    void UpdateSceneController(float) override { ++m_updates; }
    void Fields(Host::FieldVisitor& v) override { v("m_tag", m_tag); }

    std::string m_tag;
    int m_updates = 0;
};

// Gives each test its own resources folder and fills it with the system prefabs the tests name.
// The resources root, the caches and the call log are shared by the whole process, so the
// constructor resets them, and the destructor puts back the old root.
class EngineTest : public TestSupport::WorldTest {
protected:
    // The old root is saved in the initialiser list, before the body replaces it.
    EngineTest() : m_oldRoot(Host::Resources::Root()) {
        auto& r = Host::ComponentRegistry::Instance();
        r.Register<TestSystem>("TestSystem");
        r.Register<TestSubSystem>("TestSubSystem");
        r.Register<OtherSystem>("OtherSystem");
        r.Register<TestController>("TestController");
        Host::Resources::SetRoot(m_res.Path());
        // Without this, content cached under the previous root could be served in place of the
        // files written below.
        Host::Resources::ClearCaches();
        Calls().clear();
        // The position in this list is the scene's index: loading First logs "Change0", loading
        // Second "Change1".
        Write("scenes/index.json", R"({"scenes": ["First", "Second"]})");
        for (const char* tag : {"A", "B", "C"}) System(tag, "TestSystem", tag);
        System("sub", "TestSubSystem", "Sub");
        System("other1", "OtherSystem", "O1");
        System("other2", "OtherSystem", "O2");
        Write("prefabs/sys/none.prefab.json", R"({"name": "NoSystem"})");
    }
    ~EngineTest() override {
        // This runs before the members are destroyed, so the root no longer points into m_res when
        // that object goes.
        Host::Resources::SetRoot(m_oldRoot);
        Host::Resources::ClearCaches();
    }

    void Write(const std::string& rel, const std::string& text) {
        TestSupport::WriteFile(m_res.File(rel), text);
    }
    // Writes a prefab with a single system component. System("sub", "TestSubSystem", "Sub") makes
    // prefabs/sys/sub.prefab.json, which an engine lists as "prefabs/sys/sub", without the ending.
    void System(const std::string& file, const std::string& type, const std::string& tag) {
        Write("prefabs/sys/" + file + ".prefab.json", R"({"name": "Sys)" + tag +
                                                          R"(", "components": [{"type": ")" + type +
                                                          R"(", "m_tag": ")" + tag + R"("}]})");
    }
    // Makes an engine without loading a scene. The templates are the text of a JSON array and are
    // pasted in as they are. The result is null if the object could not be made or carries no
    // engine.
    VelEngine* MakeEngine(const std::string& templates) {
        Host::SceneObject* o = Host::Content::InstantiateFromText(
            R"({"name": "VelEngine", "components": [{"type": "VelEngine", "m_systemTemplates": )" +
                templates + "}]}",
            "engine.prefab.json", nullptr);
        return o ? o->GetComponent<VelEngine>() : nullptr;
    }
    // Takes null or a TestSystem; the result of the cast is used without a check.
    static std::string Tag(Velmora::ISystem* s) { return s ? dynamic_cast<TestSystem*>(s)->m_tag : "none"; }

    TestSupport::TempDir m_res;
    std::string m_oldRoot;
};

TEST_F(EngineTest, StartupRunsSystemsThenSceneChangeThenControllersInOrder) {
    // The starter lists Ctrl2 before Ctrl1, against their order in the scene, so the log shows
    // which of the two orders counts.
    Write("scenes/First.scene.json", R"({"objects": [
        {"name": "VelEngine", "components": [{"type": "VelEngine",
            "m_systemTemplates": ["prefabs/sys/A", "prefabs/sys/B"]}]},
        {"name": "Ctrl1", "components": [{"type": "TestController", "m_tag": "C1"}]},
        {"name": "Plain"},
        {"name": "Ctrl2", "components": [{"type": "TestController", "m_tag": "C2"}]},
        {"name": "Starter", "components": [{"type": "SceneStarter",
            "m_sceneControllerObjs": ["@Ctrl2", "@Plain", "@Ctrl1", "@Ctrl2"]}]}
    ]})");
    ASSERT_TRUE(m_world->LoadSceneNow("First"));

    // Each system is initialised right after it is made, all start afterwards, and the first
    // scene's change notice reaches them before any controller is initialised. The controller
    // listed twice is taken once, in the place it was first listed.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"A.Init", "B.Init", "A.Start", "B.Start", "A.Change0", "B.Change0",
                                        "C2.Init", "C1.Init", "C2.Start first=C2", "C1.Start first=C2"}));
    // The wrong entry costs one error and no more: the controllers listed after it are still
    // started.
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{"scene controller objects Plain is not a scene controller"});

    Frames(3);
    auto* starter = m_world->Find("Starter")->GetComponent<Velmora::SceneStarter>();
    // The count is asserted before the loop, since a loop over an empty list would pass without
    // checking anything.
    ASSERT_EQ(starter->Controllers().size(), 2u);
    for (Velmora::ISceneController* c : starter->Controllers())
        EXPECT_EQ(dynamic_cast<TestController*>(c)->m_updates, 3);
    for (Velmora::ISystem* s : VelEngine::Instance()->Systems())
        EXPECT_EQ(dynamic_cast<TestSystem*>(s)->m_updates, 3);
}

TEST_F(EngineTest, SecondEngineInALaterSceneRemovesItselfAndTheFirstKeepsRunning) {
    Write("scenes/First.scene.json", R"({"objects": [
        {"name": "VelEngine", "components": [{"type": "VelEngine", "m_systemTemplates": ["prefabs/sys/A"]}]},
        {"name": "Ctrl", "components": [{"type": "TestController", "m_tag": "C1"}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["@Ctrl"]}]}
    ]})");
    // The second engine lists C and sits under a parent. If it made its systems before giving way,
    // "C.Init" would appear in the log.
    Write("scenes/Second.scene.json", R"({"objects": [
        {"name": "Holder", "children": [
            {"name": "VelEngine", "components": [{"type": "VelEngine", "m_systemTemplates": ["prefabs/sys/C"]}]}]},
        {"name": "Ctrl", "components": [{"type": "TestController", "m_tag": "C2"}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["@Ctrl"]}]}
    ]})");
    ASSERT_TRUE(m_world->LoadSceneNow("First"));
    VelEngine* first = VelEngine::Instance();
    ASSERT_NE(first, nullptr);
    Frames(1);
    // Drops the entries of the first load, so that the comparison below sees only what the second
    // one causes.
    Calls().clear();

    ASSERT_TRUE(m_world->LoadSceneNow("Second"));
    Frames(2);
    EXPECT_EQ(VelEngine::Instance(), first);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Change1", "C2.Init", "C2.Start first=C2"}));
    ASSERT_EQ(first->Systems().size(), 1u);
    // One frame in First and two in Second: the system was neither made anew nor updated twice in
    // a frame.
    EXPECT_EQ(dynamic_cast<TestSystem*>(first->Systems()[0])->m_updates, 3);

    // The copy went, and did not take the object it sat under into the next load with it.
    ASSERT_TRUE(m_world->LoadSceneNow("First"));
    EXPECT_EQ(VelEngine::Instance(), first);
    EXPECT_EQ(m_world->Find("Holder"), nullptr);
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(EngineTest, GetSystemReturnsTheFirstMatchInCreationOrderIncludingSubtypes) {
    VelEngine* engine = MakeEngine(
        R"(["prefabs/sys/other1", "prefabs/sys/none", "prefabs/sys/sub", "prefabs/sys/A", "prefabs/sys/other2"])");
    ASSERT_NE(engine, nullptr);
    // The engine holds O1, Sub, A and O2 in that order. OtherSystem therefore finds O1 rather than
    // O2, and TestSubSystem passes over O1 to reach Sub.
    EXPECT_EQ(Tag(engine->GetSystem<OtherSystem>()), "O1");
    EXPECT_EQ(Tag(engine->GetSystem<TestSubSystem>()), "Sub");
    EXPECT_EQ(Tag(engine->GetSystem<TestSystem>()), "O1");  // both others and Sub are TestSystems
    EXPECT_EQ(engine->Systems().size(), 4u);
    // A template without a system is reported and skipped.
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "prefabs/sys/none"));
}

TEST_F(EngineTest, EmptySystemListFindsNothing) {
    VelEngine* engine = MakeEngine("[]");
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(VelEngine::Instance(), engine);
    EXPECT_EQ(engine->GetSystem<TestSystem>(), nullptr);
    // Every system would match ISystem, so null here means that the list really is empty.
    EXPECT_EQ(engine->GetSystem<Velmora::ISystem>(), nullptr);
    Frames(1);
    EXPECT_TRUE(m_log.Errors().empty());
}

}  // namespace
