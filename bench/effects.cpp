// Per-frame cost of the sound and particle services in steady state: the effect pool and the
// music player updated every frame, and an emitter holding its full load of particles.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>

#include "audio/AudioManager.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace {

// Sets up one music source and eight effect sources, then starts four looping chimes before timing
// begins, so the loop measures updates and not the starting of sounds.
void BM_AudioUpdate(benchmark::State& state) {
    Host::LogCapture quiet;
    // The macro supplies main, so no argv reaches this function; the program's path comes from
    // /proc instead.
    Host::Resources::SetRoot(
        Host::Resources::Locate(std::filesystem::read_symlink("/proc/self/exe").string()));
    Host::World world;
    Host::SceneObject* root = world.CreateObject("Audio");
    auto& am = root->AddComponent<Velmora::AudioManager>();
    am.m_bgmSource = &root->CreateChild("Bgm")->AddComponent<Velmora::CSound>();
    for (int i = 0; i < 8; ++i)
        am.m_sfxSources.push_back(
            &root->CreateChild("Sfx" + std::to_string(i))->AddComponent<Velmora::CSound>());
    Velmora::BgmLevelsData menu;
    menu.m_bgmLevels.push_back({"menu", -1, true, 0.0f});
    am.m_bgmData = {menu};
    am.InitSystem();
    am.OnChangeScene(0);
    Velmora::SfxData loop("chime");
    loop.m_loopCount = -1;
    for (int i = 0; i < 4; ++i) am.Sfx()->PlaySound(loop, false);
    for (auto _ : state) {
        am.UpdateSystem(1.0f / 60.0f);
        world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_AudioUpdate);

void BM_ParticleUpdate(benchmark::State& state) {
    Host::World world;
    auto& e = world.CreateObject("E")->AddComponent<Host::ParticleEmitter>();
    // Rate times lifetime equals the cap: at 100 a second for 1 second, about 100 particles are
    // alive.
    e.maxParticles = static_cast<int>(state.range(0));
    e.rate = static_cast<float>(state.range(0));
    e.lifetime = 1.0f;
    e.gravity = {0, -50};
    e.Play();
    // 120 frames are 2 seconds, twice a particle's lifetime, so the emitter has filled up and
    // particles are already expiring when timing starts.
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(e.ParticleCount());
}
BENCHMARK(BM_ParticleUpdate)->Arg(100)->Arg(1000);

}  // namespace

// Neither benchmark here sets a time limit or reports an error, so their figures are printed
// without being held to a target.
DUSKMOOR_BENCHMARK_MAIN();
