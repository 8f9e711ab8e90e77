// The soak: the walkthrough played from a new game to its end ten times in one process, one
// world, one engine and one headless device throughout, as a player who keeps starting over. What the process
// holds must not grow from run to run: the peak resident size after the last run stays within 2 % of the peak
// after the second (the first runs pay for everything loaded once), and no peak passes 100 MB.
//
// Frames are drawn as the game draws them headless: one in six, the others ageing the caches, and
// none waiting for a picture on the game thread. A drawn frame held back for its pictures is drawn
// again while the game stands still, until the worker has given what it needs, as on a device
// whose worker keeps up within a frame: what is held at each frame then follows the game, not the
// worker's timing against a loop that runs faster than any display.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "BenchMain.h"
#include "app/Registry.h"
#include "app/Walkthrough.h"
#include "core/VelEngine.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/UiRenderer.h"
#include "serialization/GamePersisters.h"

namespace {

namespace fs = std::filesystem;

// A line of /proc/self/status in kB ("VmHWM", "VmRSS").
double StatusMb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0.0;
}

// Draws the frame, and again while it is held back for pictures the worker is still decoding.
void DrawWhole(Host::Sdl::Device& device, const Host::World& world) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const std::uint64_t heldBack = device.Ui().GetStats().framesDeferred;
        device.Render(world);
        if (device.Ui().GetStats().framesDeferred == heldBack || std::chrono::steady_clock::now() > until)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_WalkthroughSoak(benchmark::State& state) {
    constexpr int kRuns = 10;
    constexpr float kDt = 1.0f / 60.0f;
    constexpr int kDrawEvery = 6;
    Host::LogCapture log(false);
    std::string firstError;
    Host::Resources::SetRoot(Host::Resources::Locate(fs::read_symlink("/proc/self/exe").string()));
    const fs::path data = fs::temp_directory_path() / ("duskmoor-soak-" + std::to_string(::getpid()));
    fs::create_directories(data);
    Host::Files::SetDataDir(data.string());
    Duskmoor::RegisterAllComponents();
    Host::SpriteAtlases::LoadFolder("sprites");

    double firstPeak = 0, secondPeak = 0, lastPeak = 0, firstRss = 0, lastRss = 0;
    bool failed = false;
    // The headless device: pictures and texts are made as in play.
    Host::Sdl::Device device;
    Host::Sdl::DeviceOptions options;
    options.headless = true;
    if (!device.Open(options)) {
        state.SkipWithError("no headless device");
        std::error_code ec;
        fs::remove_all(data, ec);
        return;
    }
    device.Ui().SetWaitForPictures(false);
    for (auto _ : state) {
        Host::World world;
        Host::EventSystem events(&world);
        Host::EventSystem::SetCurrent(&events);
        world.LoadSceneNow("Menu");
        for (int run = 0; run < kRuns && !failed; ++run) {
            // A new game each time, as the menu's reset gives it.
            if (auto* engine = Velmora::Core::VelEngine::Instance())
                if (auto* persisters = engine->GetSystem<Velmora::GamePersisters>()) persisters->Reset();
            Duskmoor::Walkthrough w;
            failed = !w.Load();
            int frame = 0;
            for (; !failed && !w.Done() && frame < 60 * 60 * 30; ++frame) {
                w.Update(world, events, kDt);
                world.Tick(kDt);
                if (frame % kDrawEvery == 0)
                    DrawWhole(device, world);
                else
                    device.SkipFrame();
                world.EndFrame();
                failed = w.Failed();
                // The capture is ours, not the game's (which writes its lines out): it keeps the
                // first error and nothing else, or its own growth would count as the game's.
                if (firstError.empty() && !log.Errors().empty()) firstError = log.Errors().front();
                log.Clear();
            }
            const double peak = StatusMb("VmHWM"), rss = StatusMb("VmRSS");
            if (run == 0) firstPeak = peak, firstRss = rss;
            if (run == 1) secondPeak = peak;
            lastPeak = peak, lastRss = rss;
            failed = failed || !w.Done();
            std::printf("soak: run %2d  %5d frames, ends in %s  peak %.1f MB  resident %.1f MB\n", run + 1,
                        frame, world.ActiveScene().name.c_str(), peak, rss);
        }
        Host::EventSystem::SetCurrent(nullptr);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    const double growth = secondPeak > 0 ? (lastPeak / secondPeak - 1.0) * 100.0 : -1.0;
    std::printf("soak: peak after the first run %.1f MB, after the second %.1f MB, after the last %.1f MB\n",
                firstPeak, secondPeak, lastPeak);
    state.counters["peak_first_MB"] = firstPeak;
    state.counters["peak_second_MB"] = secondPeak;
    state.counters["peak_last_MB"] = lastPeak;
    state.counters["rss_first_MB"] = firstRss;
    state.counters["rss_last_MB"] = lastRss;
    state.counters["peak_growth_pct"] = growth;
    if (failed) {
        state.SkipWithError(
            ("the walkthrough failed: " + (firstError.empty() ? std::string("no error line") : firstError))
                .c_str());
        return;
    }
    // (The peak only grows, so the last one is the highest.)
    BenchSupport::AtMost("soak: growth of the peak from the second run to the tenth", growth, 2.0, "%");
    BenchSupport::AtMost("soak: the highest peak of the ten runs", lastPeak, 100.0, "MB");
}
BENCHMARK(BM_WalkthroughSoak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

DUSKMOOR_BENCHMARK_MAIN();
