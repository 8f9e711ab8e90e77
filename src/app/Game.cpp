#include "app/Game.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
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
#include "platform/AudioSource.h"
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

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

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

namespace {

// One game from its start to its end, driven a frame at a time: the desktop calls Frame in a
// loop, the browser once per animation frame (a loop of our own would freeze the page).
class GameSession {
public:
    explicit GameSession(const Options& options) : m_options(options) {}
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False when the game cannot start; Finish then gives the exit code.
    bool Start(const std::string& executablePath);
    // One frame; false once the game is to end.
    bool Frame();
    // Saves, waits for the disk and gives the exit code.
    int Finish();
    // The page is hidden or closed: what the room holds now is saved.
    void GoToBackground() { SaveWhenSettled(m_world); }
    Host::World& World() { return m_world; }
    const Walkthrough& Script() const { return m_walkthrough; }
    const Host::Sdl::SdlAudio& Audio() const { return m_audio; }

private:
    // Uninstalled after the world has gone (its sources hand their channels back) and before
    // the device closes.
    // The sound output, opened after the first frame; what the scene started meanwhile plays on
    // it from then.
    void OpenAudio() {
        m_audioLater = false;
        if (!m_audio.Open({})) return;
        Host::AudioDevice::Install(&m_audio);
        for (const auto& root : m_world.Roots())
            for (Host::AudioSource* source : root->GetComponentsInChildren<Host::AudioSource>(true))
                if (source->IsPlaying()) source->Play();
    }

    struct AudioInstall {
        ~AudioInstall() { Host::AudioDevice::Install(nullptr); }
    };

    const Options m_options;
    const Clock::time_point m_started = Clock::now();
    int m_exitCode = 0;
    // Declared in the order they are set up; they go in the reverse one.
    Host::Sdl::Device m_device;
    Host::Sdl::SdlAudio m_audio;
    AudioInstall m_audioInstall;
    bool m_audioLater = false;  // a window's sound output, opened after its first frame
    Host::World m_world;
    Host::EventSystem m_events{&m_world};
    Walkthrough m_walkthrough;
    std::unique_ptr<ShotTaker> m_shots;
    std::unique_ptr<Host::Sdl::FramePacer> m_pacer;
    // Its textures go before the renderer does.
    std::unique_ptr<Host::Sdl::AtlasPrefetch> m_prefetch;
    bool m_headless = false;
    bool m_shot = false;
    bool m_current = false;
    int m_frames = -1;
    int m_frame = 0;
    int m_framesAfterWalkthrough = 60;
    int m_drawEvery = 1;
};

bool GameSession::Start(const std::string& executablePath) {
    const Options& options = m_options;
    m_exitCode = 1;
    Host::Log::Info("Duskmoor " + VersionText());
    Host::Application::SetVersion(VersionText());
    Host::Sdl::LibraryNoise::Show(options.verbose);
    Host::Resources::SetRoot(options.resources.empty() ? Host::Resources::Locate(executablePath)
                                                       : options.resources);
    if (!options.dataDir.empty()) Host::Files::SetDataDir(options.dataDir);
    if (!options.promoFeed.empty()) CrossPromo::CrossPromoManager::SetFeedOverride(options.promoFeed);
    // A test run, headless or playing the walkthrough, stays off the network unless given a feed.
    CrossPromo::CrossPromoManager::SetMayGoOnline(!options.headless && !options.walkthrough);
    Velmora::Locale::LocalizationManager::SetRunLanguage(options.lang);
    Host::Screen::SetSafeInsets({options.safeLeft, options.safeBottom, options.safeRight, options.safeTop});
    if (!Host::Files::CreateDirectory(Host::Files::DataDir()))
        Host::Log::Error("cannot create the data folder " + Host::Files::DataDir());
    // Before anything reads a save it might later write back.
    if (!TakeTheDataFolder(options)) {
        m_exitCode = kExitFolderInUse;
        return false;
    }
    RegisterAllComponents();
    Host::Log::ResetContentErrorCount();
    Host::SpriteAtlases::LoadFolder("sprites");
    // Decoded while everything below is set up; gone after the first frame.
    m_prefetch = std::make_unique<Host::Sdl::AtlasPrefetch>(BackgroundAtlasesOf(options.scene));

    // The device comes first: the scene's canvas scalers size themselves from the screen.
    if (!m_device.Open(DeviceOptionsOf(options))) return false;
    // A large display gets the art drawn for it, where the package carries it: the first
    // frame's background comes from that art then.
    if (Host::SpriteAtlases::LoadLargeScreenArt(m_device.DisplayWidth()) > 0)
        m_prefetch = std::make_unique<Host::Sdl::AtlasPrefetch>(BackgroundAtlasesOf(options.scene));
    m_prefetch->MakeTextures(m_device.Renderer());
    m_headless = m_device.IsHeadless();
    // Headless runs keep the simulated sources (sounds last their length in frame time) unless
    // they record the mix. A window opens its sound output once its first frame is on screen:
    // finding the system's output can take a tenth of a second.
    if (!options.audioOut.empty() && m_audio.Open(options.audioOut)) Host::AudioDevice::Install(&m_audio);
    m_audioLater = !m_headless && options.audioOut.empty();
#ifdef __EMSCRIPTEN__
    // The page opens it at once, under its loading screen: the browser's audio takes 40 ms and
    // more to open, which held up the menu's second frame, and the menu's music starts with it.
    if (m_audioLater) OpenAudio();
#endif

    Host::EventSystem::SetCurrent(&m_events);
    m_current = true;
    if (!m_world.LoadSceneNow(options.scene)) return false;

    // The platform ends a game with SIGTERM (and a terminal with SIGINT): finish the frame,
    // save, and go.
    g_stopRequested = 0;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);

    if (options.walkthrough && !m_walkthrough.Load(options.walkthroughFile)) return false;
    if (options.walkthroughSteps >= 0) m_walkthrough.KeepFirst(static_cast<size_t>(options.walkthroughSteps));
    // Headless runs stop after a fixed number of frames (or a second after the walkthrough
    // ends); a window runs until it is closed.
    m_frames = options.frames >= 0 ? options.frames : options.walkthrough || !m_headless ? -1 : 300;
    // A window's frames follow the display; headless frames run as fast as they can.
    m_pacer = std::make_unique<Host::Sdl::FramePacer>(m_device.RefreshRate());
    // The views are taken from drawn frames, so a run that keeps them draws every one.
    if (!options.shots.empty()) m_shots = std::make_unique<ShotTaker>(options.shots);
    m_drawEvery = !m_headless || m_shots ? 1 : options.drawEvery > 0 ? options.drawEvery : kHeadlessDrawEvery;
    m_exitCode = 0;
    return true;
}

bool GameSession::Frame() {
    if (m_frames >= 0 && m_frame >= m_frames) return false;
    if (g_stopRequested || !m_device.PumpEvents(m_events)) return false;
    if (m_device.TakeBackgroundRequest()) SaveWhenSettled(m_world);
    m_device.UpdateScreenSize();
    float dt = kHeadlessFrameTime;
    if (!m_headless) {
        const float paced = m_pacer->BeginFrame();
        // The walkthrough plays in frame time, as headless does, so that a timed hold or a
        // dragged slide lasts the same frames on a slow phone as on a fast desktop.
        dt = m_options.walkthrough ? kHeadlessFrameTime : paced;
    }
    if (m_options.walkthrough) {
        m_walkthrough.Update(m_world, m_events, dt);
        // A whole script ends the game a second after its last step; a part of one leaves it to
        // the player.
        const bool whole = m_options.walkthroughSteps < 0;
        if (m_walkthrough.Failed() ||
            (whole && m_walkthrough.Done() && m_frames < 0 && --m_framesAfterWalkthrough <= 0))
            return false;
    }
    m_world.Tick(dt);
    const bool wanted = !m_options.screenshot.empty() && m_frames >= 0 && m_frame == m_frames - 1;
    const bool draw = m_frame % m_drawEvery == 0 || wanted;
    // No frame waits for a picture to be decoded, but the one a screenshot takes is whole,
    // and so is every one a run that keeps its views may take.
    m_device.Ui().SetWaitForPictures(wanted || m_shots);
    if (!draw) m_device.SkipFrame();
    const bool drawn = draw && m_device.Render(m_world);
    if (m_shots) m_shots->AfterFrame(m_world, m_device);
    if (m_frame == 0) {
        Host::Log::Info("first frame " + std::to_string(Ms(Clock::now() - m_started)) + " ms after start");
        m_prefetch.reset();
    }
    if (m_audioLater && m_frame == 1) OpenAudio();
    if (wanted) m_shot = m_device.SaveScreenshot(m_options.screenshot);
    m_device.Present();
    m_world.EndFrame();
    // The browser paces its own animation frames; nothing may sleep in one.
#ifndef __EMSCRIPTEN__
    if (!m_headless) m_pacer->EndFrame(drawn, true);
#else
    (void)drawn;
#endif
    ++m_frame;
    return true;
}

int GameSession::Finish() {
    const Options& options = m_options;
    if (m_exitCode != 0) {
        if (m_current) Host::EventSystem::SetCurrent(nullptr);
        return m_exitCode;
    }
    // Closed, stopped by a signal or out of frames: nothing done in the room is lost.
    if (!m_headless && options.width <= 0) KeepWindow(m_device);
    Velmora::Tapquest::TQGameController::SaveBeforeExit(m_world);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    if (!options.screenshot.empty() && !m_shot) {
        // Closed early or run without --frames: the frame on screen now, whole.
        m_device.Ui().SetWaitForPictures(true);
        m_device.Render(m_world);
        m_shot = m_device.SaveScreenshot(options.screenshot);
    }
    Host::EventSystem::SetCurrent(nullptr);
    // Quitting waits until every save is on storage.
    Host::Files::WaitForWrites();
    Host::WriteFailures::Instance().AtExit();
    if (m_headless) {
        const auto times = m_device.GetRenderTimes();
        char text[256];
        std::snprintf(text, sizeof text,
                      "ran %lld frames headless; drawing took %.2f ms per frame (median), %.2f at the 99th "
                      "percentile, %.1f at most after the first (%.1f); %lld frames drawn, %lld held back "
                      "while a picture was decoded",
                      static_cast<long long>(m_world.FrameCount()), times.median, times.percentile99,
                      times.largest, times.first, times.frames, times.deferred);
        Host::Log::Info(text);
    }
    if (m_shots && !m_shots->Finish()) return 1;
    if (options.walkthrough && (m_walkthrough.Failed() || !m_walkthrough.Done())) return 1;
    // The game plays on over broken content, but a test run must not pass over a typo. A save
    // file that had to be set aside is the player's, not content, and does not count.
    const size_t contentErrors = Host::Log::ContentErrorCount();
    if (contentErrors > 0 && ((m_headless && options.frames >= 0) || options.walkthrough)) {
        Host::Log::Error(std::to_string(contentErrors) + " content error" + (contentErrors == 1 ? "" : "s") +
                         " logged; exiting with 3 (duskmoor check lists them)");
        return 3;
    }
    return options.screenshot.empty() || m_shot ? 0 : 1;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// What the page hears of the game: its first frame (the loading screen goes) and its end.
EM_JS(void, duskmoor_tell_first_frame, (), {
    if (Module.duskmoorFirstFrame) Module.duskmoorFirstFrame(performance.now());
});
EM_JS(void, duskmoor_tell_ended, (int code), {
    if (Module.duskmoorEnded) Module.duskmoorEnded(code);
});
// How long the game's own work took in a frame (ms), apart from the browser's drawing.
EM_JS(void, duskmoor_tell_frame_work, (double ms), {
    if (Module.duskmoorFrameWork) Module.duskmoorFrameWork(ms);
});

namespace {
GameSession* g_session = nullptr;

void WebFrame() {
    static bool first = true;
    const double start = emscripten_get_now();
    if (g_session->Frame()) {
        if (first) duskmoor_tell_first_frame();
        first = false;
        duskmoor_tell_frame_work(emscripten_get_now() - start);
        return;
    }
    // The game ended (the walkthrough is done): the page hears how it went.
    const int code = g_session->Finish();
    emscripten_cancel_main_loop();
    duskmoor_tell_ended(code);
}
}  // namespace

// Called by the page's script when the page is hidden or closed.
extern "C" EMSCRIPTEN_KEEPALIVE void duskmoor_page_hidden() {
    if (g_session) g_session->GoToBackground();
}

// For the browser test, which taps like a finger where things are drawn: "x y width height
// screenWidth screenHeight" (the middle and the size of the first active object on the path,
// "*" for any child, and the screen, in pixels from the bottom left), or "" when nothing on the
// path is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duskmoor_locate(const char* path) {
    static std::string answer;
    answer.clear();
    if (!g_session || !path) return answer.c_str();
    if (Host::SceneObject* o = Walkthrough::FindActive(g_session->World(), path)) {
        const Host::Vector2 p = o->Rect().WorldCenter();
        Host::Vector2 corners[4];
        o->Rect().GetWorldCorners(corners);
        const auto width = static_cast<double>(std::fabs(corners[2].x - corners[0].x));
        const auto height = static_cast<double>(std::fabs(corners[2].y - corners[0].y));
        char text[128];
        std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f %d %d", static_cast<double>(p.x),
                      static_cast<double>(p.y), width, height, Host::Screen::Width(), Host::Screen::Height());
        answer = text;
    }
    return answer.c_str();
}

// 1 once the walkthrough's steps are all played.
extern "C" EMSCRIPTEN_KEEPALIVE int duskmoor_walkthrough_done() {
    return g_session && g_session->Script().Done() ? 1 : 0;
}

// The music the mixer plays ("audio/music/menu.ogg"), or "" while none does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duskmoor_music() {
    static std::string track;
    track = g_session ? g_session->Audio().StreamPlaying() : "";
    return track.c_str();
}

// The engine scene on show ("Menu", "Gameplay").
extern "C" EMSCRIPTEN_KEEPALIVE const char* duskmoor_scene() {
    static std::string name;
    name = g_session ? g_session->World().ActiveScene().name : "";
    return name.c_str();
}

int RunGame(const Options& options, const std::string& executablePath) {
    // The session lives as long as the page: the browser drives it from its own loop, and
    // this function does not return.
    g_session = new GameSession(options);
    if (!g_session->Start(executablePath)) {
        const int code = g_session->Finish();
        duskmoor_tell_ended(code);
        return code;
    }
    emscripten_set_main_loop(WebFrame, 0, 1);
    return 0;
}
#else
int RunGame(const Options& options, const std::string& executablePath) {
    GameSession session(options);
    if (session.Start(executablePath))
        while (session.Frame()) {
        }
    return session.Finish();
}
#endif

}  // namespace Duskmoor
