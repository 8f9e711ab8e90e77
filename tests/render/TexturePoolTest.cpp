// Atlas textures are reused rather than made and freed with every room: a texture given back
// is the next one of its size taken, only a few are kept, and one nobody takes goes after a
// while. The decode worker never makes the game thread wait to
// give up a job it is decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/sdl/AtlasCache.h"
#include "platform/sdl/DecodeWorker.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/TexturePool.h"

namespace {

class TexturePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Sdl::DeviceOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 64;
        ASSERT_TRUE(m_device.Open(options));
    }
    Host::Sdl::Device m_device;
};

TEST_F(TexturePoolTest, AGivenTextureIsTakenAgainForItsSizeOnlyAndAFewAreKeptAWhile) {
    std::uint64_t frame = 1;
    Host::Sdl::TexturePool pool(m_device.Renderer(), frame);
    SDL_Texture* first = pool.Take(300, 200);
    ASSERT_NE(first, nullptr);
    pool.Give(first);
    EXPECT_EQ(pool.Bytes(), 300u * 200u * 4u);
    SDL_Texture* other = pool.Take(200, 300);
    EXPECT_NE(other, first);
    EXPECT_EQ(pool.Take(300, 200), first);
    EXPECT_EQ(pool.Bytes(), 0u);
    pool.Give(first);
    pool.Give(other);
    pool.Clear();
    // Three backgrounds given back: two are kept.
    SDL_Texture* made[3];
    for (SDL_Texture*& t : made) t = pool.Take(1924, 1084);
    for (SDL_Texture* t : made) pool.Give(t);
    const std::size_t background = 1924u * 1084u * 4u;
    EXPECT_EQ(pool.Bytes(), 2 * background);
    pool.Prune();
    EXPECT_EQ(pool.Bytes(), 2 * background) << "one given back just now went";
    frame += 31;
    pool.Prune();
    EXPECT_EQ(pool.Bytes(), background) << "one a call goes once idle";
    pool.Prune();
    EXPECT_EQ(pool.Bytes(), 0u);
}

// Backgrounds asked for one a frame: those no frame needs now make room, so no more than the
// budget's worth is held; those the frame needs stay even over it.
TEST_F(TexturePoolTest, DecodedAtlasesStayWithinTheirBudgetAndWhatTheFrameNeedsStays) {
    std::uint64_t frame = 1;
    Host::Sdl::RenderStats stats;
    Host::Sdl::TextureIds ids;
    Host::Sdl::AtlasCache atlases(m_device.Renderer(), stats, ids, frame);
    auto decoded = [&](Host::Sdl::AtlasEntry& a) {
        for (int i = 0; i < 10000 && !Host::Sdl::AtlasCache::HasPixels(a, a.normalId); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            atlases.Collect();
        }
        return Host::Sdl::AtlasCache::HasPixels(a, a.normalId);
    };
    std::vector<Host::Sdl::AtlasEntry*> held;
    auto count = [&] {
        return std::count_if(held.begin(), held.end(), [](const auto* a) { return a->normal != nullptr; });
    };
    for (const char* path :
         {"sprites/s1_bg.png", "sprites/s2_bg.png", "sprites/s3_bg.png", "sprites/s4_bg.png"}) {
        ++frame;
        Host::Sdl::AtlasEntry* a = atlases.Find(path, false);
        ASSERT_NE(a, nullptr) << path;
        atlases.Ready(*a, a->normalId);
        ASSERT_TRUE(decoded(*a)) << path;
        held.push_back(a);
        EXPECT_LE(count(), 3) << "four backgrounds (32 MB) held after " << path;
    }
    EXPECT_EQ(count(), 3);
    // One frame that needs four of them has all four.
    ++frame;
    for (Host::Sdl::AtlasEntry* a : {held[0], held[1], held[2], held[3]}) {
        atlases.Ready(*a, a->normalId);
        ASSERT_TRUE(decoded(*a));
    }
    for (Host::Sdl::AtlasEntry* a : {held[0], held[1], held[2], held[3]})
        EXPECT_TRUE(Host::Sdl::AtlasCache::HasPixels(*a, a->normalId)) << *a->path;
}

}  // namespace

// The slowed-decoder seam is the test build's; here the worker is held inside a decode by it.
namespace {
std::atomic<bool> g_hold{false};
std::atomic<bool> g_inside{false};
}  // namespace

TEST(DecodeWorkerTest, AJobBeingDecodedIsGivenUpWithoutWaitingAndStillReported) {
    Host::Sdl::DecodeWorker worker;
    g_hold = true;
    std::vector<unsigned char> pixels(4 * 4 * 4);
    const Host::Sdl::PixelRows rows{pixels.data(), 16, 4, 4};
    const std::uint64_t busy = worker.Start("/nonexistent/busy.png", rows, {});
    const std::uint64_t queued = worker.Start("/nonexistent/queued.png", rows, {});
    while (!g_inside) std::this_thread::yield();
    EXPECT_TRUE(worker.Cancel(queued)) << "a job not started yet may be dropped at once";
    EXPECT_FALSE(worker.Cancel(busy)) << "the job being decoded was reported as let go of its memory";
    g_hold = false;
    std::vector<std::pair<std::uint64_t, bool>> finished;
    for (int i = 0; i < 2000 && finished.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        worker.TakeFinished(finished);
    }
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, busy);
}

void Host::Sdl::BeforeDecode() {
    g_inside = true;
    while (g_hold) std::this_thread::yield();
}
