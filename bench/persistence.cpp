// Save and start-up load times for a played game's full set of saves: the game's own
// persisters, as its GamePersisters template lays them out, over every adventure scene the
// game ships, most of them partly solved. Target: start-up load under 5 ms.
//
// SaveAll is measured as at a change of scene (progress, the scene left and the map have
// changed; settings, diary, consent and the promotion feed have not): on the game thread
// alone, which only takes the snapshots (target: well under 2 ms), and until the writer has
// them all on storage (target: at most 50 ms). With every scene and the settings changed,
// until the writer is done: the cost of every durable write.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
#include <memory>
#include <random>

#include "app/Registry.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "shell/TQSettingsPersister.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQScenePersister.h"

namespace {

namespace fs = std::filesystem;
using Velmora::GamePersisters;
using Velmora::Tapquest::MapPersister;
using Velmora::Tapquest::TQProgressPersister;
using Velmora::Tapquest::TQScenePersister;

// The persisters as the game builds them, from the shipped template.
GamePersisters* BuildFullSet(Host::World& world) {
    Host::SceneObject* root = Host::Content::BuildTemplate(world, "prefabs/systems/GamePersisters");
    return root == nullptr ? nullptr : root->GetComponent<GamePersisters>();
}

// A player well into the game: every other puzzle of every scene solved, with its item.
void PlaySome(GamePersisters& gp) {
    auto* scenes = gp.GetPersister<TQScenePersister>();
    std::vector<std::string> ids;
    for (const auto& [id, scene] : scenes->AllScenes()) ids.push_back(id);
    for (const std::string& id : ids) {
        auto& entities = scenes->GetSceneData(id)->m_puzzleEntitiesData;
        for (size_t e = 0; e < entities.size(); e += 2) {
            entities[e].m_hasSolved = true;
            for (auto& p : entities[e].m_puzzleables) {
                p.m_hasSolved = true;
                p.tags.push_back("key_" + id + "_" + std::to_string(e));
            }
        }
    }
    gp.GetPersister<TQProgressPersister>()->SetCurrentScene(ids.back());
    gp.GetPersister<MapPersister>()->OpenedSceneIds() = ids;
}

// A private data folder holding a played game's saves, for the benchmark's lifetime.
struct PlayedSaves {
    PlayedSaves() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("duskmoor-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        Host::Files::SetDataDir(dir.string());
        Host::Resources::SetRoot(std::string(DUSKMOOR_SOURCE_DIR) + "/resources");
        Duskmoor::RegisterAllComponents();
        world = std::make_unique<Host::World>();
        system = BuildFullSet(*world);
        if (system == nullptr) return;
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
    GamePersisters* system = nullptr;
    int files = 0;
    double bytes = 0;
};

void Report(benchmark::State& state, const PlayedSaves& saves) {
    state.counters["files"] = saves.files;
    state.counters["bytes"] = saves.bytes;
}

// What moving on to another scene changes.
void MoveOn(GamePersisters& gp, int step) {
    const bool odd = step % 2 != 0;
    auto* scenes = gp.GetPersister<TQScenePersister>();
    const std::string& first = scenes->AllScenes().begin()->first;
    const std::string& last = scenes->AllScenes().rbegin()->first;
    gp.GetPersister<TQProgressPersister>()->SetCurrentScene(odd ? first : last);
    auto& entity = scenes->GetSceneData(first)->m_puzzleEntitiesData.back();
    entity.m_hasSolved = odd;
    if (!entity.m_puzzleables.empty()) entity.m_puzzleables[0].m_hasSolved = odd;
    gp.GetPersister<MapPersister>()->OpenedSceneIds().back() = odd ? first : last;
}

// Everything else a player changes, so that every scene file and the settings differ from
// what is on disk.
void ChangeTheRest(GamePersisters& gp, int step) {
    const bool odd = step % 2 != 0;
    auto* scenes = gp.GetPersister<TQScenePersister>();
    std::vector<std::string> ids;
    for (const auto& [id, scene] : scenes->AllScenes()) ids.push_back(id);
    for (const std::string& id : ids)
        scenes->GetSceneData(id)->m_puzzleEntitiesData.front().m_hasSolved = odd;
    gp.GetPersister<Velmora::Tapquest::TQSettingsPersister>()->SetSfxVolume(odd ? 0.5f : 0.75f);
}

void BM_SaveAll_SceneChange(benchmark::State& state) {
    Host::LogCapture quiet;
    PlayedSaves saves;
    if (saves.system == nullptr) return state.SkipWithError("the persisters did not build");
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
    PlayedSaves saves;
    if (saves.system == nullptr) return state.SkipWithError("the persisters did not build");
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
    PlayedSaves saves;
    if (saves.system == nullptr) return state.SkipWithError("the persisters did not build");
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
    PlayedSaves saves;
    if (saves.system == nullptr) return state.SkipWithError("the persisters did not build");
    quiet.Clear();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Host::World>();
        GamePersisters* system = BuildFullSet(*world);
        state.ResumeTiming();
        system->InitSystem();
        benchmark::DoNotOptimize(system->GetPersister<TQScenePersister>()->AllScenes().size());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    Report(state, saves);
    if (!quiet.Errors().empty() || quiet.Contains("doesnt exist"))
        state.SkipWithError("the saves did not load");
}

}  // namespace

BENCHMARK(BM_SaveAll_SceneChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAll_SceneChange_OnStorage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAll_EverythingChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond);
const int kLimits = BenchSupport::SetTimeLimit("BM_SaveAll_SceneChange", 2.0) +
                    BenchSupport::SetTimeLimit("BM_SaveAll_SceneChange_OnStorage", 50.0) +
                    BenchSupport::SetTimeLimit("BM_StartupLoad", 5.0);
DUSKMOOR_BENCHMARK_MAIN();
