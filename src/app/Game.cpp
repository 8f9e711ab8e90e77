#include "app/Game.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/About.h"
#include "app/FolderInUse.h"
#include "app/Registry.h"
#include "app/Shots.h"
#include "app/Walkthrough.h"
#include "core/VelEngine.h"
#include "crosspromo/CrossPromoManager.h"
#include "locale/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/EventSystem.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/WriteFailures.h"
#include "platform/sdl/AtlasPrefetch.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/LibraryNoise.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/UiRenderer.h"
#include "serialization/GamePersisters.h"
#include "tapquest/TQGameController.h"

namespace Duskmoor {

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
extern "C" void OnStopSignal(int) {
    g_stopRequested = 1;
}

using Clock = std::chrono::steady_clock;
long long Ms(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// The atlases of the full-screen pictures a scene's own file names (sprites whose every pixel
// is opaque: its backgrounds), which its first frame waits for most. A picture named but not
// drawn only costs a decode that is thrown away after the first frame.
std::vector<std::string> BackgroundAtlasesOf(const std::string& scene) {
    std::vector<std::string> atlases;
    const auto text = Host::Resources::ReadText("scenes/" + scene + ".scene.json", false);
    if (!text) return atlases;  // the scene load says so
    static const std::string kKey = "\"m_sprite\"";
    for (std::size_t at = text->find(kKey); at != std::string::npos;
         at = text->find(kKey, at + kKey.size())) {
        std::size_t open = at + kKey.size();
        while (open < text->size() &&
               (std::isspace(static_cast<unsigned char>((*text)[open])) || (*text)[open] == ':'))
            ++open;
        if (open >= text->size() || (*text)[open] != '"') continue;
        const std::size_t close = text->find('"', open + 1);
        if (close == std::string::npos) break;
        const Host::Sprite* sprite = Host::Sprites::Find(text->substr(open + 1, close - open - 1));
        if (sprite && sprite->opaque && !sprite->atlas.empty() && sprite->atlas[0] != '/')
            atlases.push_back(sprite->atlas);
    }
    return atlases;
}

// The desktop window as the player last left it, in points, kept beside the settings in a
// file of its own (the settings record is the same on every platform; only a desktop has a
// window to size). Read before anything else starts: the window opens before the engine.
struct WindowChoice {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    void Fields(Host::FieldVisitor& v) {
        v("width", width);
        v("height", height);
        v("fullscreen", fullscreen);
    }
    static std::string Path() { return Host::Files::Combine(Host::Files::DataDir(), "window.txt"); }
};

// Nothing saved, or nothing readable: the window fits the display.
void ApplySavedWindow(Host::Sdl::DeviceOptions& device) {
    device.fitDisplay = true;
    const auto text = Host::Files::ReadText(WindowChoice::Path());
    WindowChoice saved;
    if (!text || !Host::FieldJson::FromText(*text, saved)) return;
    if (saved.width >= 320 && saved.height >= 180 && saved.width <= 16384 && saved.height <= 16384) {
        device.width = saved.width;
        device.height = saved.height;
        device.fitDisplay = false;
    }
    device.fullscreen = saved.fullscreen;
}

void KeepWindow(const Host::Sdl::Device& device) {
    WindowChoice choice;
    device.WindowedSize(choice.width, choice.height);
    if (choice.width <= 0 || choice.height <= 0) return;
    choice.fullscreen = device.IsFullscreen();
    Host::Files::QueueWrite(WindowChoice::Path(), Host::FieldJson::ToText(choice));
}

}  // namespace

// Going to the background: save what the room holds now (or once a running solve is done).
static void SaveWhenSettled(Host::World& world) {
    for (const auto& root : world.Roots())
        if (auto* game = root->GetComponentInChildren<Velmora::Tapquest::TQGameController>(true)) {
            game->SaveWhenSettled();
            return;
        }
    if (auto* engine = Velmora::Core::VelEngine::Instance())
        if (auto* persisters = engine->GetSystem<Velmora::GamePersisters>()) persisters->SaveAllAndWait();
}

Host::Sdl::DeviceOptions DeviceOptionsOf(const Options& options) {
    Host::Sdl::DeviceOptions deviceOptions;
    deviceOptions.headless = options.headless;
    if (options.width > 0) {
        deviceOptions.width = options.width;
        deviceOptions.height = options.height;
    } else if (!options.headless) {
        ApplySavedWindow(deviceOptions);
    }
    return deviceOptions;
}

int RunGame(const Options& options, const std::string& executablePath) {
    const auto started = Clock::now();
    Host::Log::Info("Duskmoor " + VersionText());
    Host::Application::SetVersion(VersionText());
    Host::Sdl::LibraryNoise::Show(options.verbose);
    Host::Resources::SetRoot(options.resources.empty() ? Host::Resources::Locate(executablePath)
                                                       : options.resources);
    if (!options.dataDir.empty()) Host::Files::SetDataDir(options.dataDir);
    if (!options.promoFeed.empty()) CrossPromo::CrossPromoManager::SetFeedOverride(options.promoFeed);
    Velmora::Locale::LocalizationManager::SetRunLanguage(options.lang);
    if (!Host::Files::CreateDirectory(Host::Files::DataDir()))
        Host::Log::Error("cannot create the data folder " + Host::Files::DataDir());
    // Before anything reads a save it might later write back.
    if (!TakeTheDataFolder(options)) return kExitFolderInUse;
    RegisterAllComponents();
    Host::Log::ResetContentErrorCount();
    Host::SpriteAtlases::LoadFolder("sprites");
    // Decoded while everything below is set up; gone after the first frame.
    auto prefetch = std::make_unique<Host::Sdl::AtlasPrefetch>(BackgroundAtlasesOf(options.scene));

    // The device comes first: the scene's canvas scalers size themselves from the screen.
    Host::Sdl::Device device;
    if (!device.Open(DeviceOptionsOf(options))) return 1;
    prefetch->MakeTextures(device.Renderer());
    // Its textures go before the renderer does.
    struct PrefetchEnd {
        std::unique_ptr<Host::Sdl::AtlasPrefetch>& prefetch;
        ~PrefetchEnd() { prefetch.reset(); }
    } prefetchEnd{prefetch};
    const bool headless = device.IsHeadless();
    // Headless runs keep the simulated sources (sounds last their length in frame time) unless
    // they record the mix.
    Host::Sdl::SdlAudio audio;
    if ((!headless || !options.audioOut.empty()) && audio.Open(options.audioOut))
        Host::AudioDevice::Install(&audio);
    // Uninstalled after the world has gone (its sources hand their channels back) and before
    // the device closes.
    struct AudioInstall {
        ~AudioInstall() { Host::AudioDevice::Install(nullptr); }
    } audioInstall;

    Host::World world;
    Host::EventSystem events(&world);
    Host::EventSystem::SetCurrent(&events);
    if (!world.LoadSceneNow(options.scene)) {
        Host::EventSystem::SetCurrent(nullptr);
        return 1;
    }

    // The platform ends a game with SIGTERM (and a terminal with SIGINT): finish the frame,
    // save, and go.
    g_stopRequested = 0;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);

    Walkthrough walkthrough;
    if (options.walkthrough && !walkthrough.Load(options.walkthroughFile)) {
        Host::EventSystem::SetCurrent(nullptr);
        return 1;
    }
    // Headless runs stop after a fixed number of frames (or a second after the walkthrough
    // ends); a window runs until it is closed.
    const int frames = options.frames >= 0 ? options.frames : options.walkthrough || !headless ? -1 : 300;
    int framesAfterWalkthrough = 60;
    // A window's frames follow the display; headless frames run as fast as they can.
    Host::Sdl::FramePacer pacer(device.RefreshRate());
    bool shot = false;
    // The views are taken from drawn frames, so a run that keeps them draws every one.
    std::unique_ptr<ShotTaker> shots;
    if (!options.shots.empty()) shots = std::make_unique<ShotTaker>(options.shots);
    const int drawEvery = !headless || shots      ? 1
                          : options.drawEvery > 0 ? options.drawEvery
                                                  : kHeadlessDrawEvery;
    for (int i = 0; frames < 0 || i < frames; ++i) {
        if (g_stopRequested || !device.PumpEvents(events)) break;
        if (device.TakeBackgroundRequest()) SaveWhenSettled(world);
        device.UpdateScreenSize();
        float dt = kHeadlessFrameTime;
        if (!headless) dt = pacer.BeginFrame();
        if (options.walkthrough) {
            walkthrough.Update(world, events, dt);
            if (walkthrough.Failed() || (walkthrough.Done() && frames < 0 && --framesAfterWalkthrough <= 0))
                break;
        }
        world.Tick(dt);
        const bool wanted = !options.screenshot.empty() && frames >= 0 && i == frames - 1;
        const bool draw = i % drawEvery == 0 || wanted;
        // No frame waits for a picture to be decoded, but the one a screenshot takes is whole.
        device.Ui().SetWaitForPictures(wanted);
        if (!draw) device.SkipFrame();
        const bool drawn = draw && device.Render(world);
        if (draw && shots) shots->AfterFrame(world, device);
        if (i == 0) {
            Host::Log::Info("first frame " + std::to_string(Ms(Clock::now() - started)) + " ms after start");
            prefetch.reset();
        }
        if (wanted) shot = device.SaveScreenshot(options.screenshot);
        device.Present();
        world.EndFrame();
        if (!headless) pacer.EndFrame(drawn, true);
    }
    // Closed, stopped by a signal or out of frames: nothing done in the room is lost.
    if (!headless && options.width <= 0) KeepWindow(device);
    Velmora::Tapquest::TQGameController::SaveBeforeExit(world);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    if (!options.screenshot.empty() && !shot) {
        // Closed early or run without --frames: the frame on screen now, whole.
        device.Ui().SetWaitForPictures(true);
        device.Render(world);
        shot = device.SaveScreenshot(options.screenshot);
    }
    Host::EventSystem::SetCurrent(nullptr);
    // Quitting waits until every save is on storage.
    Host::Files::WaitForWrites();
    Host::WriteFailures::Instance().AtExit();
    if (headless) {
        const auto times = device.GetRenderTimes();
        char text[256];
        std::snprintf(text, sizeof text,
                      "ran %lld frames headless; drawing took %.2f ms per frame (median), %.2f at the 99th "
                      "percentile, %.1f at most after the first (%.1f); %lld frames drawn, %lld held back "
                      "while a picture was decoded",
                      static_cast<long long>(world.FrameCount()), times.median, times.percentile99,
                      times.largest, times.first, times.frames, times.deferred);
        Host::Log::Info(text);
    }
    if (shots && !shots->Finish()) return 1;
    if (options.walkthrough && (walkthrough.Failed() || !walkthrough.Done())) return 1;
    // The game plays on over broken content, but a test run must not pass over a typo. A save
    // file that had to be set aside is the player's, not content, and does not count.
    const size_t contentErrors = Host::Log::ContentErrorCount();
    if (contentErrors > 0 && ((headless && options.frames >= 0) || options.walkthrough)) {
        Host::Log::Error(std::to_string(contentErrors) + " content error" + (contentErrors == 1 ? "" : "s") +
                         " logged; exiting with 3 (duskmoor check lists them)");
        return 3;
    }
    return options.screenshot.empty() || shot ? 0 : 1;
}

}  // namespace Duskmoor
