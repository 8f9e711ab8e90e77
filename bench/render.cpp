// CPU time of drawing one UI frame offscreen with SDL's software renderer: 500 images (sprites
// from an atlas, some turned, some faded, some mirrored) and 100 texts in several scripts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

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

void BM_DrawFrame(benchmark::State& state) {
    Host::Log::SetEchoLevel(Host::LogLevel::Error);
    Host::Resources::SetRoot(Host::Resources::Locate(""));
    Duskmoor::RegisterAllComponents();
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::Sdl::Device device;
    Host::Sdl::DeviceOptions o;
    o.headless = true;
    o.width = static_cast<int>(state.range(0));
    o.height = static_cast<int>(state.range(1));
    if (!device.Open(o)) {
        state.SkipWithError("no offscreen device");
        return;
    }
    Host::World world;
    BuildFrame(world);
    world.Frame(1.0f / 60.0f);
    device.Render(world);  // the first frame uploads the atlases and rasterises the texts
    const auto before = device.Ui().GetStats().textRasterisations;
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const std::size_t a = BenchSupport::Allocations();
        device.Render(world);
        allocations += BenchSupport::Allocations() - a;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    const auto& stats = device.Ui().GetStats();
    state.counters["images"] = stats.images;
    state.counters["texts"] = stats.texts;
    state.counters["text_rasters_in_loop"] = static_cast<double>(stats.textRasterisations - before);
}
BENCHMARK(BM_DrawFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
