#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "StandInPersisters.h"
#include "platform/Resources.h"
#include "serialization/JsonDataSerializer.h"
#include "support/TestSupport.h"

namespace {

using Velmora::Serialization::JsonDataSerializer;
namespace fs = std::filesystem;

// What is on storage once the writer is done (and its failures are logged).
std::string Bytes(const std::string& path) {
    Host::Files::WaitForWrites();
    return Host::Files::ReadText(path).value_or("<none>");
}

class JsonDataSerializerTest : public ::testing::Test {
protected:
    TestSupport::TempDir m_dir;
    Host::LogCapture m_log;
    JsonDataSerializer m_serializer;
};

TEST_F(JsonDataSerializerTest, WritesPrettyJsonInDeclarationOrderWithAbsentStringsEmpty) {
    StandIn::SettingsRec settings{0.25f, 0.5f, "de"};
    ASSERT_TRUE(m_serializer.Save(settings, m_dir.File("settingsdata.txt")));
    const std::string text = Bytes(m_dir.File("settingsdata.txt"));
    EXPECT_EQ(text, "{\n    \"FxVolume\": 0.25,\n    \"BgmVolume\": 0.5,\n    \"Lang\": \"de\"\n}");

    StandIn::InventoryRec bag;
    StandIn::InventoryUnitRec key;  // sprite and text ids never set
    key.m_inventoryId = "key";
    bag.m_inventories.push_back(key);
    ASSERT_TRUE(m_serializer.Save(bag, m_dir.File("inventorydata.txt")));
    EXPECT_NE(Bytes(m_dir.File("inventorydata.txt")).find("\"m_spriteName\": \"\""), std::string::npos);

    auto back = m_serializer.Load<StandIn::InventoryRec>(m_dir.File("inventorydata.txt"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bag);
    // The write went through a temporary beside the file, and nothing of it is left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 2);
}

TEST_F(JsonDataSerializerTest, ReadsLenientlyAndDropsUnknownKeysOnTheNextSave) {
    const std::string path = m_dir.File("settingsdata.txt");
    TestSupport::WriteFile(path, R"({"Lang": "fr", "Brightness": 3, "BgmVolume": null})");
    auto settings = m_serializer.Load<StandIn::SettingsRec>(path);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Lang, "fr");
    EXPECT_EQ(settings->FxVolume, 1.0f);  // missing: the constructor's value
    EXPECT_EQ(settings->BgmVolume, 1.0f);

    ASSERT_TRUE(m_serializer.Save(*settings, path));
    EXPECT_EQ(Bytes(path).find("Brightness"), std::string::npos);
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(JsonDataSerializerTest, MissingFileIsNothingAndNoFault) {
    const std::string path = m_dir.File("mapdata.txt");
    EXPECT_FALSE(m_serializer.Exists(path));
    EXPECT_FALSE(m_serializer.Load<StandIn::MapRec>(path));
    m_serializer.Delete(path);  // nothing there: nothing happens

    ASSERT_TRUE(m_serializer.Save(StandIn::MapRec{{"scene1"}}, path));
    EXPECT_TRUE(m_serializer.Exists(path));
    m_serializer.Delete(path);
    EXPECT_FALSE(m_serializer.Exists(path));
    EXPECT_TRUE(m_log.Errors().empty());
    EXPECT_TRUE(fs::is_empty(m_dir.Path()));
}

// Unchanged records are not written again, but a file that went missing still comes back.
TEST_F(JsonDataSerializerTest, SaveRewritesAFileRemovedBehindItsBack) {
    const std::string path = m_dir.File("mapdata.txt");
    const StandIn::MapRec map{{"scene1", "scene2"}};
    ASSERT_TRUE(m_serializer.Save(map, path));
    fs::remove(path);
    ASSERT_TRUE(m_serializer.Save(map, path));
    EXPECT_EQ(m_serializer.Load<StandIn::MapRec>(path), map);
}

// What a crash or power cut leaves behind: a half-written temporary beside a whole save.
TEST_F(JsonDataSerializerTest, InterruptedSaveLeavesThePreviousFileWhole) {
    const std::string path = m_dir.File("hintdata.txt");
    const StandIn::HintRec hints{{"hint3", "hint4", "hint5"}};
    ASSERT_TRUE(m_serializer.Save(hints, path));
    TestSupport::WriteFile(path + ".tmp", Bytes(path).substr(0, 12));

    auto back = m_serializer.Load<StandIn::HintRec>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, hints);
    ASSERT_TRUE(m_serializer.Save(StandIn::HintRec{{"hint5"}}, path));
    EXPECT_EQ(m_serializer.Load<StandIn::HintRec>(path)->m_hintId, std::vector<std::string>{"hint5"});
}

// Text that is not UTF-8 (a cut multi-byte character) cannot be written as JSON.
TEST_F(JsonDataSerializerTest, TextThatIsNotUtf8StillSavesWithTheBadBytesReplaced) {
    const std::string path = m_dir.File("settingsdata.txt");
    ASSERT_TRUE(m_serializer.Save(StandIn::SettingsRec{0.5f, 0.5f, "d\xc3"}, path));
    EXPECT_TRUE(m_log.Errors().empty());
    auto back = m_serializer.Load<StandIn::SettingsRec>(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->FxVolume, 0.5f);
    EXPECT_EQ(back->Lang.rfind("d", 0), 0u);
}

// An unreadable save that cannot even be moved aside (a read-only folder, a locked card) stays
// where it is, and is not saved over later in the run either.
TEST_F(JsonDataSerializerTest, UnreadableSaveThatCannotMoveIsNeverOverwritten) {
    const std::string path = m_dir.File("notediarydata.txt");
    TestSupport::WriteFile(path, "{\"m_units\": [{\"m_id\": \"page");
    {
        TestSupport::FailFileOps stuck(TestSupport::FileOp::Move);
        EXPECT_FALSE(m_serializer.Load<StandIn::DiaryRec>(path));
        EXPECT_EQ(stuck.Hits(), 1);
    }
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find("could not be moved aside"), std::string::npos);

    EXPECT_FALSE(m_serializer.Save(StandIn::DiaryRec{}, path));
    EXPECT_EQ(Bytes(path), "{\"m_units\": [{\"m_id\": \"page");
}

// Whichever step of a save fails, the old file stays byte for byte, one line says so, and the
// same record saves once the disk is well again.
TEST_F(JsonDataSerializerTest, FailedWriteFlushOrRenameKeepsTheOldFile) {
    using Op = TestSupport::FileOp;
    const std::string path = m_dir.File("playerdata.txt");
    for (Op op : {Op::Create, Op::Write, Op::Flush, Op::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        m_log.Clear();
        ASSERT_TRUE(m_serializer.Save(StandIn::ProgressRec{"scene2", false}, path));
        const std::string before = Bytes(path);
        {
            TestSupport::FailFileOps failing(op);
            m_serializer.Save(StandIn::ProgressRec{"scene3", false}, path);
            Host::Files::WaitForWrites();
            EXPECT_EQ(failing.Hits(), 1);
        }
        EXPECT_EQ(Bytes(path), before);
        ASSERT_EQ(m_log.Errors().size(), 1u);
        EXPECT_NE(m_log.Errors()[0].find(path), std::string::npos);
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 1);

        ASSERT_TRUE(m_serializer.Save(StandIn::ProgressRec{"scene3", false}, path));
        EXPECT_EQ(m_serializer.Load<StandIn::ProgressRec>(path)->m_currentScene, "scene3");
    }
}

}  // namespace

namespace {

// A save still on its way to storage is there already: asking about it does not wait for the
// disk (at a first start the engine asks about every file it has just queued).
TEST(JsonDataSerializerPendingTest, ASaveOnItsWayExistsWithoutWaitingForTheDisk) {
    TestSupport::TempDir dir;
    JsonDataSerializer serializer;
    std::atomic<bool> released{false}, flushed{false};
    TestSupport::SetFileFaultHook([&](TestSupport::FileOp op, const std::string&) {
        // The writer is held at the flush until the test has asked (at most a few seconds).
        for (int i = 0; op == TestSupport::FileOp::Flush && !released && i < 5000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (op == TestSupport::FileOp::Flush) flushed = true;
        return TestSupport::Fault::None;
    });
    StandIn::SettingsRec settings{0.25f, 0.5f, "de"};
    ASSERT_TRUE(serializer.Save(settings, dir.File("settingsdata.txt")));
    EXPECT_TRUE(serializer.Exists(dir.File("settingsdata.txt")));
    EXPECT_FALSE(flushed) << "the answer waited for the disk";
    EXPECT_FALSE(serializer.Exists(dir.File("other.txt")));
    released = true;
    Host::Files::WaitForWrites();
    TestSupport::SetFileFaultHook(nullptr);
    EXPECT_TRUE(serializer.Exists(dir.File("settingsdata.txt")));
}

}  // namespace
