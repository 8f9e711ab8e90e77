#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "StandInPersisters.h"
#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/FieldJson.h"
#include "platform/Resources.h"
#include "serialization/GamePersisters.h"
#include "serialization/JsonDataSerializer.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace S = Velmora::Serialization;
using namespace StandIn;

// What is on storage once the writer is done (and its failures are logged).
std::string Bytes(const std::string& path) {
    Host::Files::WaitForWrites();
    return Host::Files::ReadText(path).value_or("<none>");
}

template <class T>
std::string DefaultText() {
    T record{};
    return Host::FieldJson::ToText(record);
}

std::vector<std::string> SceneFiles() {
    std::vector<std::string> out;
    for (const auto& id : ScenePersister::SceneIds()) out.push_back(ScenePersister::PathOf(id));
    return out;
}

// Files a new game rewrites, and files that survive it.
std::vector<std::string> AdventureFiles() {
    std::vector<std::string> out = {ProgressPersister::GetPath(),  InventoryPersister::GetPath(),
                                    NoteDiaryPersister::GetPath(), NoteSolutionPersister::GetPath(),
                                    HintPersister::GetPath(),      MapPersister::GetPath()};
    for (const auto& f : SceneFiles()) out.push_back(f);
    return out;
}
std::vector<std::string> LastingFiles() {
    return {SettingsPersister::GetPath(), PromoPersister::GetPath(), ConsentPersister::GetPath()};
}

std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> out;
    for (const auto& f : AdventureFiles()) out[f] = Bytes(f);
    for (const auto& f : LastingFiles()) out[f] = Bytes(f);
    return out;
}

class GamePersistersTest : public TestSupport::WorldTest {
protected:
    Velmora::GamePersisters& Start() {
        m_system = BuildFullSet(*m_world);
        m_system->InitSystem();
        return *m_system;
    }
    // A later run of the game on the same data folder.
    Velmora::GamePersisters& Restart() {
        m_world = std::make_unique<Host::World>();
        m_log.Clear();
        return Start();
    }
    // Plays a while and saves, so every file holds something the player would miss.
    void PlayAndSave() {
        Start();
        PlaySome(*m_system);
        m_system->SaveAll();
        m_played = Snapshot();
    }

    // The files a new game rewrites hold their default records (scenes: their templates).
    void ExpectAdventureAtDefaults() {
        EXPECT_EQ(Bytes(ProgressPersister::GetPath()), DefaultText<ProgressRec>());
        EXPECT_EQ(Bytes(InventoryPersister::GetPath()), DefaultText<InventoryRec>());
        EXPECT_EQ(Bytes(NoteDiaryPersister::GetPath()), DefaultText<DiaryRec>());
        EXPECT_EQ(Bytes(NoteSolutionPersister::GetPath()), DefaultText<DiaryRec>());
        EXPECT_EQ(Bytes(HintPersister::GetPath()), DefaultText<HintRec>());
        EXPECT_EQ(Bytes(MapPersister::GetPath()), DefaultText<MapRec>());
        for (const auto& id : ScenePersister::SceneIds()) {
            SceneRec tpl = SceneTemplate(id, ScenePersister::kEntities);
            EXPECT_EQ(Bytes(ScenePersister::PathOf(id)), Host::FieldJson::ToText(tpl));
        }
    }

    Velmora::GamePersisters* m_system = nullptr;
    std::map<std::string, std::string> m_played;
};

TEST_F(GamePersistersTest, FirstStartCreatesEveryFileWithItsDefaultRecord) {
    Start();
    std::vector<std::string> lines;
    for (const auto& l : m_log.Texts(Host::LogLevel::Info))
        if (l.ends_with(" data doesnt exist, create new")) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "progress data doesnt exist, create new", "inventory data doesnt exist, create new",
                         "note diary data doesnt exist, create new",
                         "note solution data doesnt exist, create new", "hint data doesnt exist, create new",
                         "map data doesnt exist, create new", "settings data doesnt exist, create new"}));
    EXPECT_TRUE(m_log.Errors().empty());

    ExpectAdventureAtDefaults();
    EXPECT_EQ(Bytes(SettingsPersister::GetPath()), DefaultText<SettingsRec>());
    EXPECT_EQ(Bytes(PromoPersister::GetPath()), DefaultText<PromoRec>());
    EXPECT_EQ(Bytes(ConsentPersister::GetPath()), DefaultText<ConsentRec>());
    EXPECT_EQ(Host::Files::Combine(Host::Files::DataDir(), "playerdata.txt"), ProgressPersister::GetPath());
    EXPECT_EQ(Host::Files::Combine(Host::Files::DataDir(), "scene2_editable.txt"),
              ScenePersister::PathOf("scene2"));
}

TEST_F(GamePersistersTest, FindsPersistersInHierarchyOrderAndStartsThemAfterAllLoaded) {
    Velmora::GamePersisters& gp = Start();
    std::vector<std::string> order;
    for (S::IPersister<>* p : gp.Persisters()) {
        if (dynamic_cast<ScenePersister*>(p))
            order.push_back("scene");
        else
            order.push_back(dynamic_cast<Host::Component*>(p)->Object().Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Adventure", "scene", "Items", "Items", "Items", "Hints",
                                               "Map", "Settings", "CrossPromo", "Privacy"}));

    // The promotion store sits on an inactive object and is still found and loaded.
    ASSERT_NE(gp.GetPersister<PromoPersister>(), nullptr);
    EXPECT_TRUE(Host::Files::Exists(PromoPersister::GetPath()));
    // The first match wins: both diary stores keep a DiaryRec.
    EXPECT_EQ(gp.GetPersister<S::IPersister<DiaryRec>>(), gp.GetPersister<NoteDiaryPersister>());
    EXPECT_EQ(gp.GetPersister<S::IPersister<ConsentRec>>(), gp.GetPersister<ConsentPersister>());
    EXPECT_EQ(gp.GetPersister<S::IPersister<int>>(), nullptr);
    // The scene store looked its peer up in the second phase.
    EXPECT_EQ(gp.GetPersister<ScenePersister>()->m_progress, gp.GetPersister<ProgressPersister>());
}

TEST_F(GamePersistersTest, SavedProgressComesBackOnTheNextStart) {
    PlayAndSave();
    ProgressRec progress = m_system->GetPersister<ProgressPersister>()->GetModel();
    auto scenes = m_system->GetPersister<ScenePersister>()->m_sceneData;
    InventoryRec bag = m_system->GetPersister<InventoryPersister>()->GetModel();
    SettingsRec settings = m_system->GetPersister<SettingsPersister>()->GetModel();

    Velmora::GamePersisters& gp = Restart();
    EXPECT_EQ(gp.GetPersister<ProgressPersister>()->GetModel(), progress);
    EXPECT_EQ(gp.GetPersister<ScenePersister>()->m_sceneData, scenes);
    EXPECT_EQ(gp.GetPersister<InventoryPersister>()->GetModel(), bag);
    EXPECT_EQ(gp.GetPersister<SettingsPersister>()->GetModel(), settings);
    EXPECT_FALSE(gp.GetPersister<ConsentPersister>()->GetModel().m_firstStart);
    EXPECT_FALSE(m_log.Contains("doesnt exist"));
    EXPECT_TRUE(m_log.Errors().empty());
    EXPECT_EQ(Snapshot(), m_played);  // loading wrote nothing
}

TEST_F(GamePersistersTest, NewGameRewritesTheAdventureAndKeepsSettingsConsentAndPromotion) {
    PlayAndSave();
    InventoryRec& bag = m_system->GetPersister<InventoryPersister>()->GetModel();
    m_system->Reset();
    // A new game is on storage when Reset returns: nothing is left for the writer.
    for (const auto& f : AdventureFiles()) EXPECT_FALSE(Host::Files::IsWritePending(f)) << f;

    ExpectAdventureAtDefaults();
    for (const auto& f : LastingFiles()) EXPECT_EQ(Bytes(f), m_played[f]) << f;

    // Features holding the record see the new game.
    EXPECT_TRUE(bag.m_inventories.empty());
    EXPECT_EQ(m_system->GetPersister<SettingsPersister>()->GetModel().Lang, "de");
    EXPECT_FALSE(m_system->GetPersister<ConsentPersister>()->GetModel().m_firstStart);
    EXPECT_TRUE(m_log.Errors().empty());
}

// Save files that exist but cannot be used: the game starts, the bad file is kept aside, and
// every other record the player had is still there.
TEST_F(GamePersistersTest, UnreadableSaveIsSetAsideAndTheRestLoads) {
    struct Case {
        const char* name;
        std::string text;  // empty with folder set: a folder in the file's place
        bool folder = false;
    };
    const std::vector<Case> cases = {
        {"truncated", "{\n    \"m_inventories\": [\n        {\n            \"m_inventoryId\": \"lamp\","},
        {"not JSON", "lamp, rope, key"},
        {"wrong type", R"({"m_inventories": "lamp"})"},
        {"wrong nested type", R"({"m_inventories": [{"m_inventoryId": "lamp", "m_extraLife": "two"}]})"},
        {"not an object", R"([{"m_inventoryId": "lamp"}])"},
        {"empty", ""},
        {"blank", "  \n"},
        {"folder", "", true},
        // Well formed, but no save of ours is near this size: not read at all.
        {"larger than 1 MB", R"({"m_inventories": [], "pad": ")" + std::string(1 << 20, 'x') + R"("})"},
    };
    PlayAndSave();
    const std::string path = InventoryPersister::GetPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [f, bytes] : m_played) TestSupport::WriteFile(f, bytes);
        fs::remove_all(path);
        fs::remove_all(path + ".corrupt");
        if (c.folder) {
            fs::create_directory(path);
            TestSupport::WriteFile(path + "/keep.txt", "player's own");
        } else {
            TestSupport::WriteFile(path, c.text);
        }

        Velmora::GamePersisters& gp = Restart();

        // Kept aside, as it was.
        if (c.folder) {
            EXPECT_EQ(Bytes(path + ".corrupt/keep.txt"), "player's own");
        } else {
            EXPECT_EQ(Bytes(path + ".corrupt"), c.text);
        }
        ASSERT_EQ(m_log.Errors().size(), 1u);
        EXPECT_NE(m_log.Errors()[0].find(path), std::string::npos);
        EXPECT_NE(m_log.Errors()[0].find(path + ".corrupt"), std::string::npos);
        // Then as for a missing file.
        EXPECT_TRUE(m_log.Contains(Host::LogLevel::Info, "inventory data doesnt exist, create new"));
        EXPECT_TRUE(gp.GetPersister<InventoryPersister>()->GetModel().m_inventories.empty());
        EXPECT_EQ(Bytes(path), DefaultText<InventoryRec>());
        // Nothing else lost.
        for (const auto& [f, bytes] : m_played) {
            if (f != path) {
                EXPECT_EQ(Bytes(f), bytes) << f;
            }
        }
        EXPECT_EQ(gp.GetPersister<ProgressPersister>()->GetModel().m_currentScene, "scene3");
    }
}

TEST_F(GamePersistersTest, RepeatedCorruptionKeepsEveryBadCopy) {
    Start();
    const std::string path = HintPersister::GetPath();
    TestSupport::WriteFile(path, "first");
    Restart();
    TestSupport::WriteFile(path, "second");
    Restart();
    EXPECT_EQ(Bytes(path + ".corrupt"), "first");
    EXPECT_EQ(Bytes(path + ".corrupt.2"), "second");
    EXPECT_EQ(Bytes(path), DefaultText<HintRec>());
}

TEST_F(GamePersistersTest, FailedWriteIsLoggedAndTheOtherFilesStillSave) {
    Start();
    const std::string blocked = InventoryPersister::GetPath();
    const std::string before = Bytes(blocked);
    const std::string sceneBefore = Bytes(ScenePersister::PathOf("scene3"));

    PlaySome(*m_system);
    {
        TestSupport::FailFileOps full(TestSupport::FileOp::Write, "inventorydata");
        m_system->SaveAll();
    }

    EXPECT_EQ(Bytes(blocked), before);
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find(blocked), std::string::npos);
    EXPECT_NE(Bytes(HintPersister::GetPath()), DefaultText<HintRec>());
    EXPECT_NE(Bytes(ScenePersister::PathOf("scene3")), sceneBefore);
    // Still playing: the record in memory is intact and saves once the way is clear.
    EXPECT_EQ(m_system->GetPersister<InventoryPersister>()->GetModel().m_inventories.size(), 12u);
    m_system->SaveAll();
    EXPECT_NE(Bytes(blocked), before);
}

// The renames of a batch come after its writers were told all went well; a file whose rename
// failed must still reach the disk at the next save of the same record.
TEST_F(GamePersistersTest, SaveThatFailedAtItsRenameIsWrittenNextTime) {
    Start();
    const std::string path = InventoryPersister::GetPath();
    const std::string before = Bytes(path);
    PlaySome(*m_system);
    {
        TestSupport::FailFileOps failing(TestSupport::FileOp::Rename, "inventorydata");
        m_system->SaveAll();
        Host::Files::WaitForWrites();
        EXPECT_EQ(failing.Hits(), 1);
    }
    EXPECT_EQ(Bytes(path), before);
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find(path), std::string::npos);

    m_system->SaveAll();  // nothing changed in memory since
    EXPECT_NE(Bytes(path), before);
    EXPECT_EQ(Restart().GetPersister<InventoryPersister>()->GetModel().m_inventories.size(), 12u);
}

// The system as content lays it out: a template with the persisters under it.
TEST_F(GamePersistersTest, IsContentTypeGamePersisters) {
    EXPECT_TRUE(Host::ComponentRegistry::Instance().Has("GamePersisters"));
    Host::SceneObject* obj = Host::Content::InstantiateFromText(
        R"({"name": "GamePersisters", "components": [{"type": "GamePersisters"}]})", "test.prefab.json",
        nullptr);
    ASSERT_NE(obj, nullptr);
    auto* gp = obj->GetComponent<Velmora::GamePersisters>();
    ASSERT_NE(gp, nullptr);
    obj->CreateChild("Hints")->AddComponent<HintPersister>();
    gp->InitSystem();
    EXPECT_NE(gp->GetPersister<HintPersister>(), nullptr);
    EXPECT_TRUE(Host::Files::Exists(HintPersister::GetPath()));
}

TEST_F(GamePersistersTest, CreatesAMissingDataFolder) {
    Host::Files::SetDataDir(m_dataDir.File("saves/new"));
    Start();
    EXPECT_TRUE(Host::Files::Exists(m_dataDir.File("saves/new/playerdata.txt")));
    EXPECT_TRUE(m_log.Errors().empty());
}

}  // namespace
