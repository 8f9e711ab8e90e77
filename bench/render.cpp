// CPU time of drawing one UI frame offscreen with SDL's software renderer: 500 images (sprites
// from an atlas, some turned, some faded, some mirrored) and 100 texts in several scripts.
// Four cases: everything moved since the last frame (every draw carried out, through the
// prepared pictures), one picture on top moved (the rest from the layer), nothing changed
// (the frame is not drawn again), and the caches off (every draw the plain way, as before).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/Registry.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/UiRenderer.h"

namespace {

const char* kWords[] = {"Duskmoor", "Подсказка", "Tagebuch", "Carte", "Inventario", "日記", "ヒント", "设置"};
const char* kSprites[] = {"ui_button", "ui_icon_hint", "ui_icon_map", "ui_slider_handle", "ui_white"};

void BuildFrame(Host::World& world) {
    Host::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Host::Canvas>();
    canvas->AddComponent<Host::CanvasScaler>();
    for (int i = 0; i < 500; ++i) {
        Host::SceneObject* o = canvas->CreateChild("Image" + std::to_string(i));
        auto& r = o->Rect();
        r.anchoredPosition = {static_cast<float>((i * 97) % 1800 - 900),
                              static_cast<float>((i * 53) % 1000 - 500)};
        r.sizeDelta = {static_cast<float>(60 + i % 5 * 30), static_cast<float>(40 + i % 7 * 20)};
        if (i % 4 == 1) r.localEulerAngles.z = static_cast<float>(i % 360);
        if (i % 9 == 2) r.localScale.x = -1.0f;
        auto& img = o->AddComponent<Host::Image>();
        img.SetSpriteByName(kSprites[i % 5]);
        img.color = {1.0f, 0.9f, 0.8f, i % 6 == 0 ? 0.5f : 1.0f};
    }
    for (int i = 0; i < 100; ++i) {
        Host::SceneObject* o = canvas->CreateChild("Text" + std::to_string(i));
        auto& r = o->Rect();
        r.anchoredPosition = {static_cast<float>((i * 131) % 1700 - 850),
                              static_cast<float>((i * 71) % 900 - 450)};
        r.sizeDelta = {300, 60};
        auto& t = o->AddComponent<Host::Text>();
        t.fontSize = static_cast<float>(24 + i % 4 * 8);
        t.SetText(std::string(kWords[i % 8]) + " " + std::to_string(i));
    }
}

enum Case { kEverythingMoved = 0, kTopMoved = 1, kUnchanged = 2, kCachesOff = 3 };
const char* kCaseNames[] = {"everything moved", "one picture on top moved", "nothing changed", "caches off"};

struct Bench {
    Host::Sdl::Device device;
    Host::World world;
    Host::SceneObject* canvas = nullptr;
    Host::SceneObject* top = nullptr;
    int frame = 0;

    bool Open(int width, int height, Case which) {
        Host::Sdl::DeviceOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        if (!device.Open(o)) return false;
        BuildFrame(world);
        canvas = world.Find("Canvas");
        top = canvas->Children()[499].get();  // the last image; the texts come after it
        device.Ui().SetCaching(which != kCachesOff);
        world.Frame(1.0f / 60.0f);
        device.Render(world);  // the first frame uploads the atlases and rasterises the texts
        for (int i = 0; i < 3; ++i) Frame(which);  // and the next prepare what they draw
        return true;
    }
    // One frame of the case: what moves moves by a pixel and back.
    void Frame(Case which) {
        const float step = frame++ % 2 ? 1.0f : -1.0f;
        if (which == kEverythingMoved || which == kCachesOff) canvas->Rect().anchoredPosition.x += step;
        if (which == kTopMoved && top) top->Rect().anchoredPosition.x += step;
        device.Render(world);
    }
};

void BM_DrawFrame(benchmark::State& state) {
    Host::Log::SetEchoLevel(Host::LogLevel::Error);
    const Case which = static_cast<Case>(state.range(2));
    Bench b;
    if (!b.Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), which)) {
        state.SkipWithError("no offscreen device");
        return;
    }
    const auto before = b.device.Ui().GetStats().textRasterisations;
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const std::size_t a = BenchSupport::Allocations();
        b.Frame(which);
        allocations += BenchSupport::Allocations() - a;
        ++frames;
    }
    state.SetLabel(kCaseNames[which]);
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    const auto& stats = b.device.Ui().GetStats();
    state.counters["images"] = stats.images;
    state.counters["texts"] = stats.texts;
    state.counters["text_rasters_in_loop"] = static_cast<double>(stats.textRasterisations - before);
}
BENCHMARK(BM_DrawFrame)
    ->ArgsProduct({{1280}, {720}, {kEverythingMoved, kTopMoved, kUnchanged, kCachesOff}})
    ->Args({1920, 1080, kEverythingMoved})
    ->Unit(benchmark::kMillisecond);

// Heap allocations of a steady frame with everything moving, at a screen size.
double AllocationsPerFrame(int width, int height) {
    Bench b;
    if (!b.Open(width, height, kEverythingMoved)) return -1.0;
    for (int r = 0; r < 10; ++r) b.Frame(kEverythingMoved);
    const std::size_t before = BenchSupport::Allocations();
    const int rounds = 30;
    for (int r = 0; r < rounds; ++r) b.Frame(kEverythingMoved);
    return static_cast<double>(BenchSupport::Allocations() - before) / rounds;
}

// The figures, frame by frame after a warm-up: the median and the best.
void PrintSummary() {
    const double small = AllocationsPerFrame(1280, 720), large = AllocationsPerFrame(1920, 1080);
    std::printf(
        "render: heap allocations per steady frame, everything moved: %.2f at 1280x720, %.2f at 1920x1080 "
        "(target: 0)\n",
        small, large);
    BenchSupport::Within(small == 0.0 && large == 0.0, "render: heap allocations in a steady frame");
    for (Case which : {kEverythingMoved, kTopMoved, kUnchanged, kCachesOff}) {
        Bench b;
        if (!BenchSupport::Within(b.Open(1280, 720, which), "render: no offscreen device")) return;
        const int rounds = which == kCachesOff ? 15 : 100;
        std::vector<double> ms;
        for (int r = 0; r < rounds; ++r) {
            const auto start = std::chrono::steady_clock::now();
            b.Frame(which);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        std::printf(
            "render (%s): 500 images and 100 texts at 1280x720, software: %.3f ms per frame median, %.3f "
            "best%s\n",
            kCaseNames[which], ms[ms.size() / 2], ms.front(),
            which == kEverythingMoved ? " (target: at most 8 ms)" : "");
        if (which == kEverythingMoved)
            BenchSupport::Within(ms[ms.size() / 2] <= 8.0, "render: a frame with everything moved");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Host::Log::SetEchoLevel(Host::LogLevel::Error);
    Host::Resources::SetRoot(Host::Resources::Locate(""));
    Duskmoor::RegisterAllComponents();
    Host::SpriteAtlases::LoadFolder("sprites");
    PrintSummary();
    return BenchSupport::RunBenchmarks(argc, argv);
}
