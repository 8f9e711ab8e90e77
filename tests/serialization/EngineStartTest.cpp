/*
 * Builds an engine from prefab text and checks that a saved language is already loaded when a
 * later system starts. The fixture registers the component types and writes both system prefabs
 * under a temporary resource root; the test then puts a settings save on storage and instantiates
 * the engine, and that one call has to load the saves and start the systems. The reader passes
 * what it saw back through a static string.
 */
#include <gtest/gtest.h>

#include "StandInPersisters.h"
#include "core/VelEngine.h"
#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace {

using namespace StandIn;

// A system after GamePersisters in the engine's list: by its StartSystem the saves are in.
class SettingsReader : public Host::Component, public Velmora::ISystem {
public:
    void InitSystem() override {}
    void StartSystem(Velmora::Core::VelEngine& engine) override {
        auto* gp = engine.GetSystem<Velmora::GamePersisters>();
        auto* settings = gp ? gp->GetPersister<SettingsPersister>() : nullptr;
        s_langAtStart = settings ? settings->GetModel().Lang : "<none>";
    }
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    // Static, so the test can read it without finding the component the engine created. It
    // outlives each world, so it has to be cleared before a run.
    static inline std::string s_langAtStart;
};

class EngineStartTest : public TestSupport::WorldTest {
protected:
    EngineStartTest() : m_previousRoot(Host::Resources::Root()) {
        auto& r = Host::ComponentRegistry::Instance();
        r.Register<ProgressPersister>("StandInProgressPersister");
        r.Register<SettingsPersister>("StandInSettingsPersister");
        r.Register<PromoPersister>("StandInPromoPersister");
        r.Register<SettingsReader>("StandInSettingsReader");
        // The order of the children matters: the test expects CrossPromo, the inactive one, at
        // index 1.
        TestSupport::WriteFile(m_resources.File("prefabs/systems/persisters.prefab.json"), R"({
            "name": "GamePersisters",
            "components": [{"type": "GamePersisters"}],
            "children": [
                {"name": "Progress", "components": [{"type": "StandInProgressPersister"}]},
                {"name": "CrossPromo", "active": false, "components": [{"type": "StandInPromoPersister"}]},
                {"name": "Settings", "components": [{"type": "StandInSettingsPersister"}]}
            ]
        })");
        TestSupport::WriteFile(m_resources.File("prefabs/systems/reader.prefab.json"),
                               R"({"name": "Reader", "components": [{"type": "StandInSettingsReader"}]})");
        Host::Resources::SetRoot(m_resources.Path());
        // Drops anything cached under the previous root, so the prefab paths resolve to the files
        // just written.
        Host::Resources::ClearCaches();
    }
    ~EngineStartTest() override {
        // Base members are destroyed after this class's own, so without this reset the world would
        // outlive the temporary resource folder.
        m_world.reset();
        Host::Resources::SetRoot(m_previousRoot);
        Host::Resources::ClearCaches();
    }

    TestSupport::TempDir m_resources;
    std::string m_previousRoot;
};

TEST_F(EngineStartTest, SavesAreLoadedBeforeAnySystemStarts) {
    // Must be written before the engine is instantiated, as the loading happens inside that call.
    TestSupport::WriteFile(SettingsPersister::GetPath(), R"({"FxVolume": 0.3, "Lang": "fr"})");
    SettingsReader::s_langAtStart.clear();

    Host::SceneObject* engine = Host::Content::InstantiateFromText(R"({
        "name": "VelEngine",
        "components": [{"type": "VelEngine",
                        "m_systemTemplates": ["prefabs/systems/persisters", "prefabs/systems/reader"]}]
    })",
                                                                   "engine.prefab.json", nullptr);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(SettingsReader::s_langAtStart, "fr");

    auto* gp = engine->GetComponent<Velmora::Core::VelEngine>()->GetSystem<Velmora::GamePersisters>();
    ASSERT_NE(gp, nullptr);
    // Stops the test here on a wrong count, which keeps the index below in range.
    ASSERT_EQ(gp->Persisters().size(), 3u);
    EXPECT_NE(dynamic_cast<PromoPersister*>(gp->Persisters()[1]), nullptr);  // inactive, still found
    // The test wrote only the settings save, so this file and the next show that starting also
    // creates missing ones.
    EXPECT_TRUE(Host::Files::Exists(ProgressPersister::GetPath()));
    EXPECT_TRUE(Host::Files::Exists(PromoPersister::GetPath()));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
}

}  // namespace
