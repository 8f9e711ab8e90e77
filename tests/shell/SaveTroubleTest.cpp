// Saving that fails under the running menu: a folder the game may not write, a full disk and a
// folder in a save's place. Each gives one log line per file and cause however often the game
// saves, the player's notice once, and every save made before it as it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/VelEngine.h"
#include "platform/Widgets.h"
#include "platform/WriteFailures.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/InventoryPersister.h"
#include "tapquest/TQProgressPersister.h"
#include "ui/alerts/AlertManager.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Tapquest::TQProgressPersister;

enum class Trouble { ReadOnly, DiskFull, FolderInPlace };

struct Case {
    const char* name;
    Trouble trouble;
    const char* line;    // how every line begins
    const char* cause;   // how it ends, where the test has a file system of its own
    const char* notice;  // what the player reads
};

class SaveTroubleTest : public TestSupport::SceneTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        // As root a mode does not stop a write, and only a file system of its own fills up:
        // the data folder becomes a small one where the test may mount it.
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", Dir().c_str(), "tmpfs", 0, "size=2m") == 0;
        RecordProperty("own_file_system", m_mounted ? "yes" : "no (the mode bits and the fault seam)");
    }
    void TearDown() override {
        Mend();
        m_world.reset();
        Host::Files::WaitForWrites();
        if (m_mounted) ::umount2(Dir().c_str(), MNT_DETACH);
    }
    const std::string& Dir() const { return m_dataDir.Path(); }

    void Break(Trouble trouble) {
        m_broken = trouble;
        switch (trouble) {
            case Trouble::ReadOnly:
                if (m_mounted)
                    ASSERT_EQ(::mount(nullptr, Dir().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                        << std::strerror(errno);
                else
                    fs::permissions(Dir(), fs::perms::owner_read | fs::perms::owner_exec);
                break;
            case Trouble::DiskFull:
                if (!m_mounted) {
                    m_fault = std::make_unique<TestSupport::FailFileOps>(TestSupport::FileOp::Write);
                    break;
                }
                {
                    std::ofstream filler(Dir() + "/filler", std::ios::binary);
                    const std::string block(4096, 'x');
                    while (filler.write(block.data(), block.size())) {
                    }
                }
                break;
            case Trouble::FolderInPlace:
                fs::remove(m_inventory);
                fs::create_directories(m_inventory + "/inside");
                break;
        }
    }
    void Mend() {
        if (!m_broken) return;
        switch (*m_broken) {
            case Trouble::ReadOnly:
                if (m_mounted)
                    ::mount(nullptr, Dir().c_str(), nullptr, MS_REMOUNT, nullptr);
                else
                    fs::permissions(Dir(), fs::perms::owner_all);
                break;
            case Trouble::DiskFull:
                m_fault.reset();
                fs::remove(Dir() + "/filler");
                break;
            case Trouble::FolderInPlace:
                fs::remove_all(m_inventory);
                break;
        }
        m_broken.reset();
    }
    std::map<std::string, std::string> Saves() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(Dir()))
            if (e.is_regular_file() && e.path().extension() == ".txt")
                files[e.path().string()] = Host::Files::ReadText(e.path().string()).value_or("");
        return files;
    }
    // The menu's New Game, answered Yes: every adventure file is written again.
    void NewGame() {
        TapOn("Canvas/Title/Buttons/NewGame");
        Frames(2);
        TapOn("VelEngine/AlertManager/Window/Panel/Yes");
        Frames(2);
    }

    bool m_mounted = false;
    std::optional<Trouble> m_broken;
    std::unique_ptr<TestSupport::FailFileOps> m_fault;
    std::string m_inventory = m_dataDir.File("inventorydata.txt");
};

TEST_P(SaveTroubleTest, OneLinePerFileAndCauseTheNoticeOnceAndTheEarlierSavesKept) {
    const Case& c = GetParam();
    if (c.trouble == Trouble::ReadOnly && !m_mounted && ::geteuid() == 0)
        GTEST_SKIP() << "root writes past the mode bits, and no file system of its own could be mounted here";
    OpenScene("Menu");
    auto* persisters = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::GamePersisters>();
    auto* alerts = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::AlertManager>();
    ASSERT_TRUE(persisters && alerts && alerts->m_noticeText);
    persisters->GetPersister<TQProgressPersister>()->SetCurrentScene("scene2");
    persisters->SaveAllAndWait();
    ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
    const auto before = Saves();

    Break(c.trouble);
    if (HasFatalFailure()) return;
    // The game keeps trying at every save, and the log does not repeat itself.
    for (int round = 0; round < 3; ++round) {
        NewGame();
        persisters->GetPersister<TQProgressPersister>()->SetCurrentScene(round % 2 ? "scene2" : "scene3");
        persisters->SaveAllAndWait();
        Frames(2);
    }
    const auto errors = m_log.Errors();
    ASSERT_FALSE(errors.empty());
    std::set<std::string> files;
    for (const auto& line : errors) {
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
        EXPECT_TRUE(!m_mounted || line.ends_with(c.cause)) << line;
        files.insert(line.substr(0, line.find(':')));
    }
    EXPECT_EQ(files.size(), errors.size()) << "a line repeated:\n" << ::testing::PrintToString(errors);
    if (c.trouble == Trouble::FolderInPlace) {
        EXPECT_EQ(errors, std::vector<std::string>{"cannot replace " + m_inventory + ": Is a directory"});
    }

    EXPECT_TRUE(alerts->IsNoticeShown());
    const std::string expected =
        m_mounted || c.trouble != Trouble::DiskFull
            ? c.notice
            : "Your progress cannot be saved right now: the device reports a storage "
              "error. The game keeps trying.";
    EXPECT_EQ(alerts->m_noticeText->text, expected);
    Frames(static_cast<int>(Velmora::AlertManager::kNoticeSeconds * 60) + 2);
    EXPECT_FALSE(alerts->IsNoticeShown()) << "the notice goes by itself";

    // What failed stays as it was saved last; in a folder that only lost one file's place, the
    // others were saved as usual.
    auto after = Saves();
    if (c.trouble == Trouble::FolderInPlace) {
        EXPECT_NE(after.at(TQProgressPersister::GetPath()), before.at(TQProgressPersister::GetPath()));
    } else {
        EXPECT_TRUE(after == before) << "a save made before the trouble changed";
    }

    // Still failing at the end: one line with the count.
    Host::WriteFailures::Instance().AtExit();
    EXPECT_NE(m_log.Errors().back().find("failed saves of " + std::to_string(files.size()) + " file"),
              std::string::npos)
        << m_log.Errors().back();

    // Mended, the next save works, says so in one line, and the player is not told again.
    Mend();
    m_log.Clear();
    NewGame();
    Frames(2);
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Info, "saving works again: "))
        << ::testing::PrintToString(m_log.Texts(Host::LogLevel::Info));
    NewGame();
    Frames(2);
    EXPECT_FALSE(alerts->IsNoticeShown());
    EXPECT_EQ(Host::Files::ReadText(TQProgressPersister::GetPath()).value_or("").find("scene2"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, SaveTroubleTest,
    ::testing::Values(Case{"ReadOnly", Trouble::ReadOnly, "cannot write ", ": Read-only file system",
                           "Your progress cannot be saved right now: the game’s save folder cannot be "
                           "written. The game keeps "
                           "trying."},
                      Case{"DiskFull", Trouble::DiskFull, "cannot write ", ": No space left on device",
                           "Your progress cannot be saved right now: the disk is full. Free some space; the "
                           "game keeps trying."},
                      Case{"FolderInPlace", Trouble::FolderInPlace, "cannot replace ", ": Is a directory",
                           "Your progress cannot be saved right now: the game’s save folder cannot be "
                           "written. The game keeps "
                           "trying."}),
    [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

}  // namespace
