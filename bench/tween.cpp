// Tween engine figures: heap allocations per frame of playing tweens (only Play may
// allocate), the cost of one move-tween update over an image target, and the cost of one
// update of a single eased value.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "tween/CTweenChainer.h"
#include "tween/CTypedTween.h"
#include "tween/Easing.h"
#include "tween/ITweenTarget.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tween;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr Easing kEasings[] = {Easing::OutQuad, Easing::InOutBack, Easing::OutBounce, Easing::Linear,
                               Easing::InOutCubic};

// Ten thousand images, each with a three-segment move looping forever (restart or yoyo),
// all with one easing or with five easings taking turns from one tween to the next (the
// hardest case for the processor's branch prediction: every tween calls another curve).
struct Scene {
    Host::World world;
    std::vector<std::unique_ptr<CTweenMove>> tweens;
    std::size_t playAllocations = 0;

    // Built the way a scene is: its objects first (the content load), then the tweens set up
    // over them (the components' Setup), then every tween played.
    explicit Scene(bool mixedEasings) {
        Host::ScopedSeed seed(42);
        std::vector<Host::SceneObject*> objects;
        objects.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            Host::SceneObject* o = world.CreateObject("img");
            o->AddComponent<Host::Image>();
            objects.push_back(o);
        }
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            // Segments of 0.3 to 1.2 s: over the measured frames every tween changes segment
            // and starts a new pass dozens of times.
            const float d = 0.3f + 0.1f * static_cast<float>(i % 10);
            const Easing ease =
                mixedEasings ? kEasings[static_cast<std::size_t>(i) % std::size(kEasings)] : Easing::OutQuad;
            std::vector<MoveData> path{
                MoveData({100, 0}, d, TweenType::To, ease, 0.0f),
                MoveData({0, 50}, RangeData(d, 2 * d), TweenType::By, ease),
                MoveData({-20, 10}, d, TweenType::To, ease, 0.05f),
            };
            const Loop loop = i % 2 ? Loop::Yoyo : Loop::Restart;
            tweens.push_back(std::make_unique<CTweenMove>(
                CTweenMove::Params{.object = objects[static_cast<std::size_t>(i)],
                                   .id = "move",
                                   .type = TargetType::Image,
                                   .data = std::move(path),
                                   .loop = LoopData(-1, loop)}));
        }
        const std::size_t before = BenchSupport::Allocations();
        for (auto& t : tweens) t->Play();
        playAllocations = BenchSupport::Allocations() - before;
    }

    void Frame() {
        for (auto& t : tweens) t->UpdateTween(kFrame);
    }
};

Scene& TheScene() {
    static Scene scene(true);
    return scene;
}

void BM_MoveTweenFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    std::size_t frames = 0;
    const std::size_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    const double allocs =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(frames) * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveTweenFrame)->Unit(benchmark::kMicrosecond);

void BM_ChainerFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    CTweenChainer chainer(TweenerType::Simultaneous);
    for (auto& t : scene.tweens) chainer.AddAndPlay(t.get());
    std::size_t frames = 0;
    const std::size_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        chainer.Update(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ChainerFrame)->Unit(benchmark::kMicrosecond);

void BM_GetEasing(benchmark::State& state) {
    float t = 0.0f;
    int member = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CEasings::GetEasing(t, static_cast<Easing>(member)));
        t = t >= 1.0f ? 0.0f : t + 0.001f;
        member = member == 24 ? 0 : member + 1;
    }
}
BENCHMARK(BM_GetEasing);

// A value of the game's own: one float the tween stores straight into.
class FloatTarget : public ITweenTarget<TweenNumberData> {
public:
    float value = 0.0f;
    TweenNumberData& GetTargetData(TweenNumberData& data) override {
        data.TargetData = {value};
        return data;
    }
    void SetTargetData(TweenNumberData& data) override {
        if (data.TargetData.size() > 0) value = data.TargetData[0];
    }
    TargetSlots DirectSlots(const TweenNumberData&) override { return {&value, 1}; }
};

// One float eased with quadratic in-out over a second, back and forth forever, updated once a
// frame: the cost of one update, which is what every playing tween pays each frame at least.
void PrintSingleValue() {
    FloatTarget target;
    CTween<TweenNumberData> tween(&target, "value");
    tween.Play(TweenLerpData(0.0f, 1.0f, TweenData(TweenType::To, Easing::InOutQuad, TimeData(1.0f))),
               LoopData(-1, Loop::Yoyo));
    constexpr int kUpdates = 100000;
    constexpr int kRounds = 200;
    for (int i = 0; i < kUpdates; ++i) tween.UpdateTween(kFrame);
    std::vector<double> perUpdateNs;
    perUpdateNs.reserve(kRounds);
    const std::size_t before = BenchSupport::Allocations();
    for (int r = 0; r < kRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kUpdates; ++i) {
            tween.UpdateTween(kFrame);
            benchmark::DoNotOptimize(target.value);
        }
        const auto end = std::chrono::steady_clock::now();
        perUpdateNs.push_back(std::chrono::duration<double, std::nano>(end - start).count() / kUpdates);
    }
    const std::size_t allocations = BenchSupport::Allocations() - before;
    std::sort(perUpdateNs.begin(), perUpdateNs.end());
    std::printf(
        "tween (one value): a float eased in-out quadratic, one update per frame: %.2f ns per update "
        "median, %.2f best; %zu allocations in %d updates (target: at most 6 ns)\n",
        perUpdateNs[perUpdateNs.size() / 2], perUpdateNs.front(), allocations, kRounds * kUpdates);
    BenchSupport::Within(perUpdateNs[perUpdateNs.size() / 2] <= 6.0, "tween (one value): an update");
}

// The figures, measured plainly frame by frame after a warm-up; the median and the best
// frame are printed: this machine shares its processor with others, and the best frame is
// the one they disturbed least.
void PrintSummary(const char* name, bool mixedEasings) {
    Scene scene(mixedEasings);
    for (int i = 0; i < 120; ++i) scene.Frame();  // warm up: every node has run, every pass looped
    constexpr int kRounds = 3000;
    constexpr int kFrames = 1;
    std::vector<double> perFrameMs;
    perFrameMs.reserve(kRounds);
    const std::size_t before = BenchSupport::Allocations();
    for (int r = 0; r < kRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) scene.Frame();
        const auto end = std::chrono::steady_clock::now();
        perFrameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count() / kFrames);
    }
    const std::size_t allocations = BenchSupport::Allocations() - before;
    std::sort(perFrameMs.begin(), perFrameMs.end());
    const double median = perFrameMs[perFrameMs.size() / 2];
    const double best = perFrameMs.front();
    std::printf("tween (%s): %d looping move tweens over images, %d frames\n", name, kTweens,
                kRounds * kFrames);
    std::printf("tween (%s): heap allocations per frame: %.3f (all %d Play calls together: %zu)\n", name,
                static_cast<double>(allocations) / (kRounds * kFrames), kTweens, scene.playAllocations);
    std::printf(
        "tween (%s): %.4f ms per frame median, %.4f best; %.2f ns per tween update median, %.2f best "
        "(target: under 0.15 ms per frame)\n",
        name, median, best, median * 1e6 / kTweens, best * 1e6 / kTweens);
    BenchSupport::Within(median < 0.15, std::string("tween (") + name + "): a frame");
}

// How fast this core runs right now: a chain of dependent additions, one per clock cycle.
// This machine is a guest that shares its host, whose clock and caches move with the other
// guests' load; the figures above are read against this one.
void PrintReference() {
#if defined(__x86_64__) && defined(__GNUC__)
    constexpr long kSteps = 200000000;
    std::uint64_t x = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kSteps; ++i) asm volatile("add $1, %0" : "+r"(x));
    const auto end = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(end - start).count() / kSteps;
    std::printf("tween: this core now: %.3f ns per dependent addition (about %.2f GHz)\n", ns, 1.0 / ns);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Host::Log::SetEchoLevel(Host::LogLevel::Error);
    std::printf("tween: %u cores on this machine\n", std::thread::hardware_concurrency());
    PrintReference();
    PrintSingleValue();
    PrintSummary("one easing", false);
    PrintSummary("five easings in turn", true);
    PrintReference();
    return BenchSupport::RunBenchmarks(argc, argv);
}
