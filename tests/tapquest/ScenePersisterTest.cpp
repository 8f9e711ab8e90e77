/*
 * Checks how templates, save files and records in memory combine in the adventure's persisters,
 * without loading a shipped scene. Start() builds a new set of persisters over the same data
 * folder, so a second call in one test acts as a restart: memory is fresh while the files remain.
 * The tests plant files before Start(), change records through the persisters, and read the data
 * folder again to see what was really written. The lookup tests at the end reuse this setup with a
 * scene starter that has no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/FieldJson.h"
#include "platform/Resources.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQScenePersister.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

// room is always accessible and safe is not. Tests that need a solved entity use safe, because an
// always-accessible one never counts as solved. All flags start false, so a true one must come
// from a save or from the test.
const char* kScene1 = R"({"m_sceneId": "scene1", "m_puzzleEntitiesData": [
    {"m_id": "room", "m_isAlwaysAccessible": true, "m_prefabName": "s1_room", "m_hasSolved": false,
     "m_puzzleables": [{"m_id": "door", "m_hasSolved": false, "tags": []}]},
    {"m_id": "safe", "m_isAlwaysAccessible": false, "m_prefabName": "s1_safe", "m_hasSolved": false,
     "m_puzzleables": [{"m_id": "dial", "m_hasSolved": false, "tags": []}]}]})";
// The ids differ from those of scene1, so finding hall proves that the data came from this
// template.
const char* kScene2 = R"({"m_sceneId": "scene2", "m_puzzleEntitiesData": [
    {"m_id": "hall", "m_isAlwaysAccessible": false, "m_prefabName": "s2_hall", "m_hasSolved": false,
     "m_puzzleables": [{"m_id": "rotor", "m_hasSolved": false, "tags": []}]}]})";

// A persistence system with the adventure's three persisters, over a temporary resources
// folder holding two scene templates.
class ScenePersisterTest : public TestSupport::WorldTest {
protected:
    // The templates must be in place before Start(), whose InitSystem call reads them.
    void SetUp() override {
        m_oldRoot = Host::Resources::Root();
        Host::Resources::SetRoot(m_res.Path());
        TestSupport::WriteFile(m_res.File("saveddata/scenedata/scene1.txt"), kScene1);
        TestSupport::WriteFile(m_res.File("saveddata/scenedata/scene2.txt"), kScene2);
    }
    void TearDown() override { Host::Resources::SetRoot(m_oldRoot); }

    // The three persisters are attached before InitSystem so that it can find them. The counter
    // gives every set its own object name, persisters1, then persisters2; an earlier set stays in
    // the world, which owns them all.
    GamePersisters& Start() {
        Host::SceneObject* o = m_world->CreateObject("persisters" + std::to_string(++m_starts));
        auto& gp = o->AddComponent<GamePersisters>();
        o->CreateChild("progress")->AddComponent<TQProgressPersister>();
        o->CreateChild("scenes")->AddComponent<TQScenePersister>();
        o->CreateChild("map")->AddComponent<MapPersister>();
        gp.InitSystem();
        return gp;
    }
    std::string SavedText(const std::string& name) {
        return Host::Files::ReadText(m_dataDir.File(name)).value_or("");
    }
    // The parse result is ignored, so a missing or unreadable file gives a default record. Callers
    // index it with at(), which then throws and fails the test instead of reading past the end.
    TQSceneData SavedScene(const std::string& sceneId) {
        TQSceneData d;
        Host::FieldJson::FromText(SavedText(sceneId + "_editable.txt"), d);
        return d;
    }

    TestSupport::TempDir m_res;
    std::string m_oldRoot;
    int m_starts = 0;
};

TEST_F(ScenePersisterTest, FirstStartCopiesEveryTemplateAndStartsInSceneOne) {
    GamePersisters& gp = Start();
    auto* scenes = gp.GetPersister<TQScenePersister>();
    // The copies are on disk straight after Start(), with no explicit save.
    EXPECT_EQ(SavedScene("scene1").m_puzzleEntitiesData.size(), 2u);
    EXPECT_EQ(SavedScene("scene2").m_puzzleEntitiesData.at(0).m_id, "hall");
    EXPECT_NE(SavedText("playerdata.txt").find("\"m_currentScene\": \"\""), std::string::npos);
    ASSERT_NE(scenes->CurrentScene(), nullptr);
    EXPECT_EQ(scenes->CurrentScene()->m_sceneId, "scene1");
    EXPECT_TRUE(m_log.Contains("progress data doesnt exist, create new"));
    EXPECT_TRUE(m_log.Contains("map data doesnt exist, create new"));
}

TEST_F(ScenePersisterTest, SolvedStateReachesTheFileOfTheSceneBeingLeftAndResetClearsIt) {
    GamePersisters& gp = Start();
    auto* scenes = gp.GetPersister<TQScenePersister>();
    auto* progress = gp.GetPersister<TQProgressPersister>();
    scenes->GetPuzzleEntityData("scene1", "safe")->SetSolveAll(true);
    // The order matters: this save takes in the safe but comes before the move to scene2 and the
    // solved rotor, so neither of those may show up in the files.
    gp.SaveAll();  // still in scene1
    progress->SetCurrentScene("scene2");
    scenes->GetPuzzleableData("scene2", "rotor")->m_hasSolved = true;

    // Index 1 is the safe, the second entity of kScene1.
    EXPECT_TRUE(SavedScene("scene1").m_puzzleEntitiesData.at(1).m_hasSolved);
    EXPECT_FALSE(SavedScene("scene2").m_puzzleEntitiesData.at(0).m_puzzleables.at(0).m_hasSolved);

    // The next start sees what was saved, not what was only in memory.
    GamePersisters& again = Start();
    auto* scenes2 = again.GetPersister<TQScenePersister>();
    EXPECT_TRUE(scenes2->HasPuzzleEntitySolved("scene1", "safe"));
    EXPECT_FALSE(scenes2->HasPuzzleableSolved("scene2", "rotor"));
    // The move to scene2 came after the last save, so the restart is back in scene1.
    EXPECT_EQ(scenes2->CurrentScene()->m_sceneId, "scene1");

    // Reset has to clear the file and the memory alike; scenes2 stays usable because the persister
    // itself survives.
    again.Reset();
    EXPECT_FALSE(SavedScene("scene1").m_puzzleEntitiesData.at(1).m_hasSolved);
    EXPECT_FALSE(scenes2->HasPuzzleEntitySolved("scene1", "safe"));
}

TEST_F(ScenePersisterTest, ASaveFileOfAnotherSceneIsSetAsideAndTheTemplateUsed) {
    // The name says scene2 but the content is scene1, so the mismatch can be noticed only from the
    // m_sceneId inside the file.
    TestSupport::WriteFile(m_dataDir.File("scene2_editable.txt"), kScene1);
    GamePersisters& gp = Start();
    auto* scenes = gp.GetPersister<TQScenePersister>();
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "holds scene 'scene1', not 'scene2'"));
    // The first entity of the planted file is room, so hall shows that the template won.
    EXPECT_EQ(scenes->GetSceneData("scene2")->m_puzzleEntitiesData.at(0).m_id, "hall");
    EXPECT_TRUE(std::filesystem::exists(m_dataDir.File("scene2_editable.txt.corrupt")));
    // The bad file was renamed rather than deleted, and a new copy of the template now stands
    // under the old name.
    EXPECT_EQ(SavedScene("scene2").m_sceneId, "scene2");
}

// A save from an older version of the content: the safe was not there yet, the study had a
// lamp that is gone, and the door's template was renamed since.
TEST_F(ScenePersisterTest, AnOldSaveFollowsTheCurrentContentAndKeepsItsProgress) {
    // The save differs from kScene1 in several ways at once: lamp and room/window exist only here,
    // safe is absent, and room has another prefab name and access flag. The solved door and its
    // key tag are the progress that must survive.
    TestSupport::WriteFile(m_dataDir.File("scene1_editable.txt"), R"({"m_sceneId": "scene1",
        "m_puzzleEntitiesData": [
        {"m_id": "lamp", "m_isAlwaysAccessible": false, "m_prefabName": "s1_lamp", "m_hasSolved": true,
         "m_puzzleables": [{"m_id": "bulb", "m_hasSolved": true, "tags": []}]},
        {"m_id": "room", "m_isAlwaysAccessible": false, "m_prefabName": "s1_old_room", "m_hasSolved": true,
         "m_puzzleables": [{"m_id": "door", "m_hasSolved": true, "tags": ["key"]},
                           {"m_id": "window", "m_hasSolved": true, "tags": []}]}]})");
    GamePersisters& gp = Start();
    TQSceneData* scene = gp.GetPersister<TQScenePersister>()->GetSceneData("scene1");
    ASSERT_NE(scene, nullptr);
    // The template decides which entities exist: lamp goes and safe comes, which makes two again.
    ASSERT_EQ(scene->m_puzzleEntitiesData.size(), 2u);
    // The order follows the template as well: room is second in the save but first after the
    // merge.
    const auto& room = scene->m_puzzleEntitiesData[0];
    const auto& safe = scene->m_puzzleEntitiesData[1];
    EXPECT_EQ(room.m_id, "room");
    EXPECT_EQ(room.m_prefabName, "s1_room") << "content fields come from the template";
    EXPECT_TRUE(room.m_isAlwaysAccessible);
    EXPECT_FALSE(room.m_hasSolved) << "an always-accessible entity is never solved";
    ASSERT_EQ(room.m_puzzleables.size(), 1u);
    EXPECT_TRUE(room.m_puzzleables[0].m_hasSolved) << "progress comes from the save";
    EXPECT_EQ(room.m_puzzleables[0].tags, std::vector<std::string>{"key"});
    EXPECT_EQ(safe.m_id, "safe") << "a record the save lacks starts from the template";
    ASSERT_EQ(safe.m_puzzleables.size(), 1u);
    EXPECT_FALSE(safe.m_puzzleables[0].m_hasSolved);

    const auto infos = m_log.Texts(Host::LogLevel::Info);
    // One line reports everything dropped from the scene, although an entity and a puzzleable are
    // both gone.
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& l) { return l.find("are dropped") != std::string::npos; }),
              1);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Info, "entity 'lamp'"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Info, "puzzleable 'room/window'"));
    // Content that has moved on is an expected case, so it is logged as information and not as an
    // error.
    EXPECT_EQ(m_log.Count(Host::LogLevel::Error), 0u);

    // The file keeps its format: the next save writes the merged record as it stands.
    gp.SaveAll();
    EXPECT_EQ(SavedScene("scene1").m_puzzleEntitiesData.at(1).m_id, "safe");
}

TEST_F(ScenePersisterTest, ASavedSceneWithoutSceneDataStartsTheAdventureInItsFirstScene) {
    // The file itself is well formed; what fails is that no template has the id scene9.
    TestSupport::WriteFile(m_dataDir.File("playerdata.txt"), R"({"m_currentScene": "scene9"})");
    GamePersisters& gp = Start();
    // The assertion stops the test on an empty list, so the index on the next line is valid.
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find("'scene9' has no scene data"), std::string::npos);
    EXPECT_EQ(gp.GetPersister<TQScenePersister>()->CurrentScene()->m_sceneId, "scene1");
    // Once the player moves on, the file names a scene that exists.
    gp.SaveAllAndWait();
    // The first start's error is dropped here, so the check below covers the second start alone.
    m_log.Clear();
    Start();
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(ScenePersisterTest, TemplatesWithUnusableSceneIdsAreRefused) {
    // Scene ids become save file names, so this one would lead out of the data folder. The twin
    // has an acceptable id, but sharing it would leave two scenes with one key and one save file.
    TestSupport::WriteFile(m_res.File("saveddata/scenedata/evil.txt"), R"({"m_sceneId": "../../evil"})");
    TestSupport::WriteFile(m_res.File("saveddata/scenedata/twin.txt"), kScene2);
    GamePersisters& gp = Start();
    // Four template files are present and two are accepted; a refused one does not stop the others
    // from loading.
    EXPECT_EQ(gp.GetPersister<TQScenePersister>()->AllScenes().size(), 2u);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no usable m_sceneId ('../../evil')"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "repeats the scene id 'scene2'"));
    // This is where the save would have landed had the id been joined to the data folder as it
    // stands.
    EXPECT_FALSE(std::filesystem::exists(m_dataDir.Path() + "/../../evil_editable.txt"));
}

// The fixture is itself the scene starter that TQOtherPuzzleLookup asks for. Its engine is null,
// so a test must call SetScenePersister before DoLookup.
class LookupTest : public ScenePersisterTest, public ISceneStarter {
protected:
    Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<ISceneController*>& Controllers() const override { return m_none; }
    // Controllers() returns a reference, so the empty list has to be a member and not a temporary.
    std::vector<ISceneController*> m_none;
};

TEST_F(LookupTest, LookupNeedsEveryListedEntityAndPuzzleableSolved) {
    GamePersisters& gp = Start();
    auto* scenes = gp.GetPersister<TQScenePersister>();
    // The flag is set on the entity alone and its dial stays unsolved, yet a lookup of safe
    // succeeds: the entity's own flag counts.
    scenes->GetPuzzleEntityData("scene1", "safe")->m_hasSolved = true;

    // A lookup holds a scene id, entity ids and puzzleable ids, and everything listed must be
    // solved. With nothing listed the answer is true. The unsolved door makes the fourth case
    // false, and in the fifth the rotor fails the whole list although safe passes. scene9 is
    // unknown, so its safe does not match the solved one in scene1.
    struct Case {
        std::vector<TQLookupData> lookups;
        bool expected;
    } cases[] = {
        {{}, true},
        {{{"scene1", {}, {}}}, true},
        {{{"scene1", {"safe"}, {}}}, true},
        {{{"scene1", {"safe"}, {"door"}}}, false},
        {{{"scene1", {"safe"}, {}}, {"scene2", {}, {"rotor"}}}, false},
        {{{"scene9", {"safe"}, {}}}, false},
    };
    for (const auto& c : cases) {
        // The lookup finds the persister through the engine; give it the persister directly.
        TQOtherPuzzleLookup lookup(*this, c.lookups);
        lookup.SetScenePersister(scenes);
        EXPECT_EQ(lookup.DoLookup(), c.expected) << c.lookups.size();
    }
    // This repeats the fourth case with the door now solved, and the answer turns true. The door's
    // entity, room, is not listed and need not be solved.
    scenes->GetPuzzleableData("scene1", "door")->m_hasSolved = true;
    TQOtherPuzzleLookup both(*this, {{"scene1", {"safe"}, {"door"}}});
    both.SetScenePersister(scenes);
    EXPECT_TRUE(both.DoLookup());
}

}  // namespace
