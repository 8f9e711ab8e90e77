// The per-frame cost of the shown puzzle entity: a scene view with 40 tapping puzzles of five
// units each (a counter, a turning piece at rest, a switch, a picture and a dial mid-turn),
// updated as its container does every frame.
// Targets: well under 0.1 ms a frame, and no heap allocation in steady state
// (allocs_per_frame must read 0).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstdlib>

#include "AllocationCounter.h"
#include "core/ISceneController.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/Puzzleable.h"
#include "puzzle/kinds/PuzzleTapping.h"
#include "puzzle/kinds/TapAnimUnit.h"
#include "puzzle/kinds/TapDialUnit.h"
#include "puzzle/kinds/TapNumberUnit.h"
#include "puzzle/kinds/TapRotateUnit.h"
#include "puzzle/kinds/TapToggleUnit.h"
#include "tween/TweenComponent.h"

namespace {

using namespace Velmora;
using namespace Velmora::Puzzle;

struct Starter : ISceneStarter {
    Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<ISceneController*>& Controllers() const override { return controllers; }
    std::vector<ISceneController*> controllers;
};

struct Scene {
    static constexpr int kPuzzles = 40;

    Scene() {
        root = world.CreateObject("room");
        entity = &root->AddComponent<PuzzleEntity>();
        // A room as content makes one: faded in and out by its container, every counter showing
        // its number. A fixture that logs errors would measure the error path.
        root->AddComponent<Host::AlphaGroup>();
        for (const char* id : {"puzshow", "puzhide"}) {
            auto& fade = root->AddComponent<Tween::TweenFade>();
            fade.m_tweenData.m_id = id;
            fade.m_type = Tween::TargetType::AlphaGroup;
        }
        data = PuzzleEntityData("room", "room", false);
        sprites.resize(2);
        for (int i = 0; i < kPuzzles; ++i) {
            const std::string id = "p" + std::to_string(i);
            Host::SceneObject* obj = root->CreateChild(id);
            auto& p = obj->AddComponent<Puzzleable>();
            p.PuzzleData().m_id = id;
            data.m_puzzleables.emplace_back(id, false);
            obj->AddComponent<PuzzleTapping>();
            Host::SceneObject* counter = obj->CreateChild("n");
            auto& number = counter->AddComponent<TapNumberUnit>();
            number.m_text = &counter->AddComponent<Host::Text>();
            number.m_correctNumber = 5;
            obj->CreateChild("r")->AddComponent<TapRotateUnit>().m_correctRotation = 90;
            obj->CreateChild("t")->AddComponent<TapToggleUnit>().m_target = true;
            auto& anim = obj->CreateChild("a")->AddComponent<TapAnimUnit>();
            anim.Object().AddComponent<Host::Image>();
            anim.m_animData = {{&sprites[0], false}, {&sprites[1], true}};
            anim.m_correctIdx = 1;
            dials.push_back(&obj->CreateChild("d")->AddComponent<TapDialUnit>());
            dials.back()->m_correctDigits = {1, 2};
        }
        entity->InitPuzzleEntity(starter, data);
        // Long turns, so that every frame of the run interpolates.
        for (TapDialUnit* dial : dials) dial->Tween(-90.0f, 1e6f, 1);
    }

    Host::World world;
    Starter starter;
    Host::SceneObject* root = nullptr;
    PuzzleEntity* entity = nullptr;
    PuzzleEntityData data;
    std::vector<Host::Sprite> sprites;
    std::vector<TapDialUnit*> dials;
};

void BM_ShownEntityFrame(benchmark::State& state) {
    Host::LogCapture log;
    Scene scene;
    if (!log.Errors().empty())
        state.SkipWithError(("the fixture room logged: " + log.Errors().front()).c_str());
    for (int i = 0; i < 10; ++i) scene.entity->UpdatePuzzleEntity(1.0f / 60.0f);  // warm up
    // Counted over frames of our own: the timing loop's start and end allocate for the library.
    constexpr int kCounted = 1000;
    const std::size_t before = BenchSupport::Allocations();
    for (int i = 0; i < kCounted; ++i) scene.entity->UpdatePuzzleEntity(1.0f / 60.0f);
    const std::size_t allocations = BenchSupport::Allocations() - before;
    for (auto _ : state) scene.entity->UpdatePuzzleEntity(1.0f / 60.0f);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCounted;
    if (allocations > 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_ShownEntityFrame)->Unit(benchmark::kMicrosecond);
const int kLimits = BenchSupport::SetTimeLimit("BM_ShownEntityFrame", 0.1);

}  // namespace

DUSKMOOR_BENCHMARK_MAIN();
