#pragma once
// Shared fixtures: a fresh world with a private data folder and a log capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "support/FileFaults.h"

namespace TestSupport {

// A temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A world of its own, saves in a temporary data folder, and every log line captured.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    // Runs n frames of fixed length.
    void Frames(int n, float dt = 1.0f / 60.0f);

    TempDir m_dataDir;
    Host::LogCapture m_log;
    // Declared before the world so that components may write to it while the world goes.
    std::vector<std::string> m_journal;
    std::unique_ptr<Host::World> m_world;
};

// A world with a headless device and the real input pipeline, for tests that drive a shipped
// scene through taps and look at what it draws.
class SceneTest : public WorldTest {
protected:
    // Loads the sprite atlases, opens the device and loads the scene, then lets its opening
    // tweens run for 40 frames. Unless told it is the very first start, the player has accepted
    // the consent panel at an earlier start (WriteStartedBefore).
    void OpenScene(const std::string& name, bool firstStart = false);
    // Taps the middle of the object at `path`, which must exist.
    void TapOn(const std::string& path);

    Host::Sdl::Device m_device;
    Host::EventSystem m_events;
};

// A headless device of 640 x 360 over a scene of the test's own, given as scene text, with the
// shipped sprite atlases: its root, awake, or null (a test failure says why).
Host::SceneObject* OpenFixtureScene(Host::Sdl::Device& device, Host::World& world, const char* sceneText);

// A tap (down and up) at the middle of the object's rectangle, as a finger would give it.
void TapCentre(Host::EventSystem& events, const Host::SceneObject& object);

// While it lives, every file operation of kind `op` on a path containing `pathPart` fails, as
// on a full disk or a dying card. It waits for the writer when it begins and when it ends, so
// exactly the writes queued in its lifetime meet the fault.
class FailFileOps {
public:
    explicit FailFileOps(TestSupport::FileOp op, std::string pathPart = "");
    ~FailFileOps();
    FailFileOps(const FailFileOps&) = delete;
    FailFileOps& operator=(const FailFileOps&) = delete;
    // How many operations it made fail.
    int Hits() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The data folder of a game that was started before: the player accepted the privacy policy
// and the terms there, so the menu's buttons act at once, and heard the opening conversation,
// so the first room takes taps at once. Fixtures that start the game call it
// first; only the ones about the very first start (and the walkthrough's test) leave it out.
void WriteStartedBefore();

// Writes `text` into a resource-like folder for content tests, or over a save once the
// writer has finished with it; returns its path.
std::string WriteFile(const std::string& path, const std::string& text);

}  // namespace TestSupport
