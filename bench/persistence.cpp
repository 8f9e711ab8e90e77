// Save and start-up load times for a played game's full set of saves: ten persisters, with
// one adventure scene (ten files) and with three (twelve files), each scene record holding 36
// entities of four puzzleables. Target: start-up load under 5 ms.
//
// SaveAll is measured as at a change of scene (progress, the scene left, the bag, the hints
// and the map have changed; settings, diary, consent and the promotion feed have not): on the
// game thread alone, which only takes the snapshots (target: well under 2 ms), and until the
// writer has them all on storage (target: at most 50 ms). With every record changed, until
// the writer is done: the cost of twelve durable writes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "../tests/serialization/StandInPersisters.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace {

namespace fs = std::filesystem;
using namespace StandIn;

// A private data folder holding a played game's saves, for the benchmark's lifetime.
struct PlayedSaves {
    explicit PlayedSaves(int scenes) {
        ScenePersister::s_sceneCount = scenes;
        std::random_device rd;
        dir = fs::temp_directory_path() / ("duskmoor-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        Host::Files::SetDataDir(dir.string());
        world = std::make_unique<Host::World>();
        system = BuildFullSet(*world);
        system->InitSystem();
        PlaySome(*system);
        system->SaveAllAndWait();
        for (const auto& e : fs::directory_iterator(dir)) {
            ++files;
            bytes += static_cast<double>(fs::file_size(e.path()));
        }
    }
    ~PlayedSaves() {
        world.reset();
        Host::Files::WaitForWrites();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<Host::World> world;
    Velmora::GamePersisters* system = nullptr;
    int files = 0;
    double bytes = 0;
};

void Report(benchmark::State& state, const PlayedSaves& saves) {
    state.counters["files"] = saves.files;
    state.counters["bytes"] = saves.bytes;
}

// What moving on to another scene changes.
void MoveOn(Velmora::GamePersisters& gp, int step) {
    const bool odd = step % 2 != 0;
    gp.GetPersister<ProgressPersister>()->GetModel().m_currentScene = odd ? "scene2" : "scene3";
    auto& entity = gp.GetPersister<ScenePersister>()->m_sceneData.begin()->second.m_puzzleEntitiesData[5];
    entity.m_hasSolved = odd;
    entity.m_puzzleables[1].m_hasSolved = odd;
    gp.GetPersister<InventoryPersister>()->GetModel().m_inventories[3].m_extraLife = step % 3;
    gp.GetPersister<HintPersister>()->GetModel().m_hintId[0] = odd ? "hint20" : "hint21";
    gp.GetPersister<MapPersister>()->GetModel().m_openedSceneIds[2] = odd ? "scene3" : "scene4";
}

// Everything else, so that every file differs from what is on disk.
void ChangeTheRest(Velmora::GamePersisters& gp, int step) {
    const bool odd = step % 2 != 0;
    for (auto& [id, scene] : gp.GetPersister<ScenePersister>()->m_sceneData)
        scene.m_puzzleEntitiesData[7].m_puzzleables[0].m_hasSolved = odd;
    gp.GetPersister<NoteDiaryPersister>()->GetModel().m_units[0].m_id = odd ? "diary_a" : "diary_b";
    gp.GetPersister<NoteSolutionPersister>()->GetModel().m_units[0].m_id = odd ? "note_a" : "note_b";
    gp.GetPersister<SettingsPersister>()->GetModel().FxVolume = odd ? 0.5f : 0.75f;
    gp.GetPersister<PromoPersister>()->GetModel().popups[0].url =
        odd ? "https://example.com/a" : "https://example.com/b";
    gp.GetPersister<ConsentPersister>()->GetModel().m_firstStart = odd;
}

void BM_SaveAll_SceneChange(benchmark::State& state) {
    Host::LogCapture quiet;
    PlayedSaves saves(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        MoveOn(*saves.system, ++step);
        saves.system->SaveAll();
        state.PauseTiming();
        Host::Files::WaitForWrites();
        state.ResumeTiming();
    }
    Report(state, saves);
    if (!quiet.Errors().empty()) state.SkipWithError("a save failed");
}

void BM_SaveAll_SceneChange_OnStorage(benchmark::State& state) {
    Host::LogCapture quiet;
    PlayedSaves saves(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        MoveOn(*saves.system, ++step);
        saves.system->SaveAllAndWait();
    }
    Report(state, saves);
    if (!quiet.Errors().empty()) state.SkipWithError("a save failed");
}

void BM_SaveAll_EverythingChanged(benchmark::State& state) {
    Host::LogCapture quiet;
    PlayedSaves saves(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        MoveOn(*saves.system, ++step);
        ChangeTheRest(*saves.system, step);
        saves.system->SaveAllAndWait();
    }
    Report(state, saves);
    if (!quiet.Errors().empty()) state.SkipWithError("a save failed");
}

void BM_StartupLoad(benchmark::State& state) {
    Host::LogCapture quiet;
    PlayedSaves saves(static_cast<int>(state.range(0)));
    quiet.Clear();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Host::World>();
        Velmora::GamePersisters* system = BuildFullSet(*world);
        state.ResumeTiming();
        system->InitSystem();
        benchmark::DoNotOptimize(system->GetPersister<ScenePersister>()->m_sceneData.size());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    Report(state, saves);
    if (!quiet.Errors().empty() || quiet.Contains("doesnt exist"))
        state.SkipWithError("the saves did not load");
}

}  // namespace

BENCHMARK(BM_SaveAll_SceneChange)->ArgName("scenes")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAll_SceneChange_OnStorage)->ArgName("scenes")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAll_EverythingChanged)->ArgName("scenes")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupLoad)->ArgName("scenes")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
