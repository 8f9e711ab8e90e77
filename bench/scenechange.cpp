// A change of adventure scene in the shipped Gameplay scene, as the game pays for it.
//   BM_SceneChange_GameThread: what the frame that moves on costs the game thread (every
//     persister saved, the next room populated). Target: at most 2 ms.
//   BM_SceneChange_WriteCompletion: from that frame until every save it made is on storage,
//     written by the file layer's writer. Target: at most 50 ms.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "app/Registry.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"
#include "tapquest/TQPuzzleController.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Tapquest::TQPuzzleController;

// The menu entered the adventure; the first room is on show. Saves go to a private folder.
struct Adventure {
    Adventure() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("duskmoor-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        Host::Files::SetDataDir(dir.string());
        // Started before: the opening conversation does not stand over the first room.
        std::ofstream((dir / "dialogdata.txt").string()) << R"({"m_seenDialogIds": ["dialog_opening"]})";
        Host::Resources::SetRoot(std::string(DUSKMOOR_SOURCE_DIR) + "/resources");
        Duskmoor::RegisterAllComponents();
        Host::SpriteAtlases::LoadFolder("sprites");
        world = std::make_unique<Host::World>();
        if (!world->LoadSceneNow("Menu")) return;
        Host::Scenes::Load("Gameplay");
        Frames(60);
        for (const auto& root : world->Roots())
            if (auto* c = root->GetComponentInChildren<TQPuzzleController>(true)) controller = c;
        Host::Files::WaitForWrites();
    }
    ~Adventure() {
        world.reset();
        Host::Files::WaitForWrites();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60.0f);
    }
    // Lets the transition end, so that the next move is accepted.
    void Settle() {
        for (int i = 0; i < 600 && controller->IsBusy(); ++i) world->Frame(1.0f / 60.0f);
        Frames(2);
    }
    fs::path dir;
    std::unique_ptr<Host::World> world;
    TQPuzzleController* controller = nullptr;
};

const char* NextScene(int step) {
    return step % 2 != 0 ? "scene2" : "scene1";
}

void BM_SceneChange_GameThread(benchmark::State& state) {
    Host::LogCapture quiet;
    Adventure adventure;
    if (!adventure.controller) return state.SkipWithError("no puzzle controller in Gameplay");
    int step = 0;
    bool moved = true;
    for (auto _ : state) {
        moved = adventure.controller->SetNextScene(NextScene(++step)) && moved;
        state.PauseTiming();
        Host::Files::WaitForWrites();
        adventure.Settle();
        state.ResumeTiming();
    }
    if (!moved || !quiet.Errors().empty()) state.SkipWithError("a scene change failed");
}

void BM_SceneChange_WriteCompletion(benchmark::State& state) {
    Host::LogCapture quiet;
    Adventure adventure;
    if (!adventure.controller) return state.SkipWithError("no puzzle controller in Gameplay");
    int step = 0;
    bool moved = true;
    for (auto _ : state) {
        moved = adventure.controller->SetNextScene(NextScene(++step)) && moved;
        Host::Files::WaitForWrites();
        state.PauseTiming();
        adventure.Settle();
        state.ResumeTiming();
    }
    if (!moved || !quiet.Errors().empty()) state.SkipWithError("a scene change failed");
}

}  // namespace

BENCHMARK(BM_SceneChange_GameThread)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SceneChange_WriteCompletion)->Unit(benchmark::kMillisecond)->MinTime(1.0);
const int kLimits = BenchSupport::SetTimeLimit("BM_SceneChange_GameThread", 2.0) +
                    BenchSupport::SetTimeLimit("BM_SceneChange_WriteCompletion", 50.0);
DUSKMOOR_BENCHMARK_MAIN();
