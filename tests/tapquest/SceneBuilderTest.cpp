/*
 * Checks that TQSceneBuilder turns a layout of entities into a scene data file and, when told to,
 * adds default fades to the entity templates themselves. The fixture writes small templates into a
 * temporary resource root, and Layout() builds a scene around a builder that refers to them. The
 * tests run a builder action by name and read the written files back. The resource root and caches
 * outlast a single test, so SetUp and TearDown both have to deal with them.
 */
#include <gtest/gtest.h>

#include "platform/Content.h"
#include "platform/FieldJson.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"
#include "tapquest/TQSceneBuilder.h"

namespace {

using namespace Velmora::Tapquest;

class SceneBuilderTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        // The old root is kept before it is replaced, and the caches are cleared after the switch,
        // so nothing loaded under the former root answers for these templates.
        m_oldRoot = Host::Resources::Root();
        Host::Resources::SetRoot(m_res.Path());
        Host::Resources::ClearCaches();
        // hall is always accessible and has puzzleables a and b, while nook has neither; the save
        // test looks for these values in this order.
        TestSupport::WriteFile(m_res.File("prefabs/entities/hall.prefab.json"), R"({"name": "hall",
            "components": [{"type": "PuzzleEntity", "m_puzzleEntityData": {"m_id": "hall", "m_isAlwaysAccessible": true}}],
            "children": [{"name": "A", "components": [{"type": "Puzzleable", "m_data": {"m_id": "a"}}]},
                         {"name": "B", "components": [{"type": "Puzzleable", "m_data": {"m_id": "b"}}]}]})");
        TestSupport::WriteFile(m_res.File("prefabs/entities/nook.prefab.json"), R"({"name": "nook",
            "components": [{"type": "PuzzleEntity", "m_puzzleEntityData": {"m_id": "nook"}}]})");
    }
    // m_res deletes its folder with the fixture, so a root left pointing there would break the
    // tests that follow.
    void TearDown() override {
        Host::Resources::SetRoot(m_oldRoot);
        Host::Resources::ClearCaches();
    }
    // Returns the builder, or null if the text gave no root. A wrong number of roots is recorded
    // as a failure but does not stop the caller.
    TQSceneBuilder* Layout(const std::string& sceneId, bool fades) {
        // sceneId goes into the JSON unescaped, so it must not hold quotes or backslashes. The
        // object named off is a second nook that the builder lists like the others; its inactive
        // state alone sets it apart.
        const std::string text = R"({"objects": [{"name": "L", "components": [{"type": "TQSceneBuilder",
            "m_sceneData": {"m_sceneId": ")" +
                                 sceneId + R"("}, "m_entityObjs": ["@L/hall", "@L/nook", "@L/off"],
            "m_shouldSetDefaultTween": )" +
                                 (fades ? "true" : "false") + R"(,
            "m_defaultPuzEntTween": {"m_timeData": {"m_duration": 0.5}},
            "m_outputFolder": ")" +
                                 m_out.Path() + R"("}],
            "children": [{"template": "prefabs/entities/hall"}, {"template": "prefabs/entities/nook"},
                         {"template": "prefabs/entities/nook", "name": "off", "active": false}]}]})";
        auto roots = Host::Content::BuildSceneFromText(*m_world, text, "authoring.scene.json");
        EXPECT_EQ(roots.size(), 1u);
        return roots.empty() ? nullptr : roots[0]->GetComponent<TQSceneBuilder>();
    }
    // Templates are read from and rewritten in m_res, while scene files go to m_out, so the two
    // kinds of output can be checked separately.
    TestSupport::TempDir m_res, m_out;
    std::string m_oldRoot;
};

TEST_F(SceneBuilderTest, WritesTheSceneTemplateFromTheActiveEntitiesInOrder) {
    TQSceneBuilder* builder = Layout("hall_scene", false);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->BuilderIds(), std::vector<std::string>{"Save Scene"});
    builder->BuildScene("Save Scene");
    EXPECT_TRUE(m_log.Contains("hall_scene successfully saved"));
    TQSceneData saved;
    ASSERT_TRUE(
        Host::FieldJson::FromText(Host::Files::ReadText(m_out.File("hall_scene.txt")).value_or(""), saved));
    // Three objects are listed and two are active, hence two records, in the order of
    // m_entityObjs: hall at 0, nook at 1.
    ASSERT_EQ(saved.m_puzzleEntitiesData.size(), 2u);  // the inactive one is left out
    EXPECT_EQ(saved.m_puzzleEntitiesData[0].m_prefabName, "hall");
    EXPECT_TRUE(saved.m_puzzleEntitiesData[0].m_isAlwaysAccessible);
    ASSERT_EQ(saved.m_puzzleEntitiesData[0].m_puzzleables.size(), 2u);
    EXPECT_EQ(saved.m_puzzleEntitiesData[0].m_puzzleables[1].m_id, "b");
    EXPECT_EQ(saved.m_puzzleEntitiesData[1].m_id, "nook");
}

TEST_F(SceneBuilderTest, DefaultFadesAreWrittenIntoTheEntityTemplates) {
    Layout("hall_scene", true)->BuildScene("Save Scene");
    // With fades on, the builder edits the template in the resource folder, so the text is read
    // from m_res and not from m_out.
    const std::string hall =
        Host::Files::ReadText(m_res.File("prefabs/entities/hall.prefab.json")).value_or("");
    EXPECT_NE(hall.find("\"puzshow\""), std::string::npos);
    EXPECT_NE(hall.find("\"puzhide\""), std::string::npos);
    EXPECT_NE(hall.find("\"AlphaGroup\""), std::string::npos);
    // The edited template still builds, and now carries both tweens.
    Host::Resources::ClearCaches();
    // Clearing the log here makes the error check below speak for this Instantiate alone.
    m_log.Clear();
    Host::SceneObject* o = Host::Content::Instantiate("prefabs/entities/hall", nullptr);
    ASSERT_NE(o, nullptr);
    // GoogleTest evaluates the streamed message only on failure, when the list has at least one
    // entry, so the index is valid.
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
    // Building twice does not add them twice.
    Host::Resources::ClearCaches();
    // This build starts from templates that already carry the tweens, unlike the first one.
    Layout("hall_scene", true)->BuildScene("Save Scene");
    const std::string again =
        Host::Files::ReadText(m_res.File("prefabs/entities/hall.prefab.json")).value_or("");
    // The first and the last position agree when the name occurs no more than once; a second copy
    // would pull them apart.
    EXPECT_EQ(again.find("\"puzshow\""), again.rfind("\"puzshow\""));
}

TEST_F(SceneBuilderTest, RefusesUnknownActionsAndSceneIdsThatAreNotFileNames) {
    // The id becomes the file name, so this one would put the file in the parent of the output
    // folder.
    Layout("../escape", false)->BuildScene("Save Scene");
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "cannot name a file"));
    // The id is valid this time, which leaves the action name as the reason for refusal; the
    // missing ok.txt shows that an unknown action does not fall back to saving.
    Layout("ok", false)->BuildScene("Delete Everything");
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no action 'Delete Everything'"));
    EXPECT_FALSE(Host::Files::Exists(m_out.File("ok.txt")));
}

}  // namespace
