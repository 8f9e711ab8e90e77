#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>

#include "core/VelEngine.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQPuzzleController.h"

namespace {

namespace fs = std::filesystem;
using namespace Velmora;
using namespace Velmora::Tapquest;
using Files = Host::Files;

using Folder = std::map<std::string, std::string>;  // file name -> bytes

Folder Read(const std::string& dir) {
    Folder out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = Files::ReadText(e.path().string()).value_or("<unreadable>");
    return out;
}

// The game is killed (or the disk fails) at one file operation of a change of adventure scene,
// and started again on what it left: every save must load, and each file, the progress among
// them, must hold either what it held before the change or what the change wrote.
class CrashSafetyTest : public TestSupport::WorldTest {
protected:
    void SetUp() override { Host::SpriteAtlases::LoadFolder("sprites"); }

    // A new process on the data folder, in the adventure's first room.
    void Boot(const std::string& dataDir) {
        m_world = std::make_unique<Host::World>();
        Files::SetDataDir(dataDir);
        ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
        Frames(60);
        m_controller = nullptr;
        for (const auto& root : m_world->Roots())
            if (auto* c = root->GetComponentInChildren<TQPuzzleController>(true)) m_controller = c;
        ASSERT_NE(m_controller, nullptr);
        Files::WaitForWrites();
    }
    void MoveOn() {
        ASSERT_TRUE(m_controller->SetNextScene("scene2"));
        Files::WaitForWrites();
    }
    void Kill() {
        TestSupport::SetFileFaultHook(nullptr);
        m_world.reset();
    }

    TQPuzzleController* m_controller = nullptr;
};

TEST_F(CrashSafetyTest, AKillOrAFailureAtAnyFileOperationOfASceneChangeLeavesOldOrNewSaves) {
    // Once without a fault: what the folder holds before and after, and how many file
    // operations the change makes.
    TestSupport::TempDir reference;
    Boot(reference.Path());
    const Folder before = Read(reference.Path());
    auto operations = std::make_shared<std::atomic<int>>(0);
    TestSupport::SetFileFaultHook([operations](TestSupport::FileOp, const std::string&) {
        ++*operations;
        return TestSupport::Fault::None;
    });
    MoveOn();
    Kill();
    const Folder after = Read(reference.Path());
    ASSERT_NE(before, after);
    ASSERT_GE(*operations, 5);  // at least one file written, flushed, renamed and its folder flushed
    ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();

    for (TestSupport::Fault fault : {TestSupport::Fault::Stop, TestSupport::Fault::Fail}) {
        for (int at = 0; at < *operations; ++at) {
            SCOPED_TRACE(
                (fault == TestSupport::Fault::Stop ? "killed at operation " : "failed at operation ") +
                std::to_string(at));
            TestSupport::TempDir data;
            Boot(data.Path());
            auto count = std::make_shared<std::atomic<int>>(0);
            TestSupport::SetFileFaultHook([count, at, fault](TestSupport::FileOp, const std::string&) {
                return (*count)++ == at ? fault : TestSupport::Fault::None;
            });
            MoveOn();
            Kill();

            m_log.Clear();
            Boot(data.Path());
            EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
            for (const auto& [name, bytes] : Read(data.Path())) {
                const bool old = before.count(name) && before.at(name) == bytes;
                const bool now = after.count(name) && after.at(name) == bytes;
                EXPECT_TRUE(old || now) << name << " holds neither its old nor its new text";
            }
            const std::string scene = Core::VelEngine::Instance()
                                          ->GetSystem<GamePersisters>()
                                          ->GetPersister<TQProgressPersister>()
                                          ->CurrentScene();
            EXPECT_TRUE(scene == "" || scene == "scene2") << scene;
            Kill();
        }
    }
}

}  // namespace
