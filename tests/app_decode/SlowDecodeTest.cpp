// The game as it plays never waits for a picture to be decoded: with a decode worker slowed on
// purpose, the walkthrough draws every frame it draws without decoding or waiting on the game
// thread (the first excepted), holds back the frames whose pictures are not ready, and ends on
// the very frame a run at full speed ends on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/Walkthrough.h"
#include "platform/EventSystem.h"
#include "platform/ParticleEmitter.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"
#include "platform/sdl/DecodeWorker.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/UiRenderer.h"
#include "support/TestSupport.h"

namespace {
std::atomic<int> g_decodeDelayMs{0};
}  // namespace

// In place of the game's own: every decode starts g_decodeDelayMs after the worker takes it.
void Host::Sdl::BeforeDecode() {
    if (const int ms = g_decodeDelayMs.load()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

using Host::Color32;

struct Played {
    bool done = false;
    std::vector<Color32> last;
    std::uint64_t waitedAfterFirst = 0;
    std::uint64_t heldBack = 0;
};

class SlowDecodeTest : public TestSupport::WorldTest {
protected:
    Played Play(int decodeDelayMs) {
        g_decodeDelayMs = decodeDelayMs;
        Played played;
        // A new game each time: a first start, as the other run had.
        TestSupport::TempDir data;
        Host::Files::SetDataDir(data.Path());
        Host::SpriteAtlases::LoadFolder("sprites");
        Host::Sdl::Device device;
        Host::Sdl::DeviceOptions options;
        options.headless = true;
        options.width = 640;
        options.height = 360;
        EXPECT_TRUE(device.Open(options));
        Host::Sdl::UiRenderer& ui = device.Ui();
        ui.SetWaitForPictures(false);
        Host::World world;
        Host::EventSystem events(&world);
        Host::EventSystem::SetCurrent(&events);
        EXPECT_TRUE(world.LoadSceneNow("Menu"));
        Duskmoor::Walkthrough w;
        EXPECT_TRUE(w.Load());
        auto frame = [&] {
            world.Tick(1.0f / 60.0f);
            device.Render(world);
            world.EndFrame();
        };
        frame();
        const std::uint64_t waitedAtFirst = ui.GetStats().decodesWaited;
        for (int i = 0; i < 60 * 60 * 30 && !w.Done() && !w.Failed(); ++i) {
            w.Update(world, events, 1.0f / 60.0f);
            frame();
        }
        played.done = w.Done() && !w.Failed();
        // Particles are scattered afresh in every run: they are left out of the comparison.
        for (const auto& root : world.Roots())
            for (auto* emitter : root->GetComponentsInChildren<Host::ParticleEmitter>(true)) {
                emitter->Stop();
                emitter->Clear();
            }
        // Then the last frame drawn again until the worker has given all it was asked for (the
        // game stands still meanwhile, so both runs end in the same state).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int settled = 0; settled < 60 && std::chrono::steady_clock::now() < until;) {
            const std::uint64_t before = ui.GetStats().framesDeferred;
            device.Render(world);
            settled = ui.GetStats().framesDeferred == before ? settled + 1 : 0;
            if (settled == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        played.waitedAfterFirst = ui.GetStats().decodesWaited - waitedAtFirst;
        played.heldBack = ui.GetStats().framesDeferred;
        ui.Invalidate();
        device.Render(world);
        int width = 0, height = 0;
        EXPECT_TRUE(device.ReadFrame(played.last, width, height));
        Host::EventSystem::SetCurrent(nullptr);
        g_decodeDelayMs = 0;
        return played;
    }
};

TEST_F(SlowDecodeTest, AWalkthroughWithASlowDecoderNeverWaitsAndEndsOnTheSameFrame) {
    const Played normal = Play(0);
    ASSERT_TRUE(normal.done);
    const Played slow = Play(25);
    ASSERT_TRUE(slow.done);
    EXPECT_EQ(slow.waitedAfterFirst, 0u) << "a frame decoded or waited for a picture on the game thread";
    EXPECT_GT(slow.heldBack, normal.heldBack) << "the slow worker held back no more frames than the fast one";
    ASSERT_FALSE(slow.last.empty());
    EXPECT_TRUE(slow.last == normal.last) << "the last frames differ";
}

}  // namespace
