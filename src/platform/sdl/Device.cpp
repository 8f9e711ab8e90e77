#include "platform/sdl/Device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/KeyboardFocus.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SystemLocale.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/UiRenderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// A link opens in a new tab that cannot reach back into the game's page.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

namespace Host::Sdl {

namespace {

// The game's icon on the window's frame and in the task switcher (the desktop entry's icon
// covers launchers). A missing icon is only a plainer window.
void SetWindowIcon(SDL_Window* window) {
    const auto bytes = Resources::ReadText("icons/duskmoor.png", false);
    if (!bytes) return;
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The name of the graphics driver behind an OpenGL renderer, empty for any other renderer.
#ifdef __EMSCRIPTEN__
// The renderer builds a shader program the first time it draws a kind of picture, and the
// browser answers whether it built only once the graphics process has done everything asked
// of it before, the first frame's uploads too: the menu's second frame stood 30 to 100 ms.
// Each kind the game draws is drawn once here, under the loading screen, into one pixel.
void BuildShadersAhead(SDL_Renderer* renderer) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!target) return;
    SDL_SetRenderTarget(renderer, target);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888}) {
        if (SDL_Texture* picture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_DestroyTexture(picture);  // draws what uses it first
        }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_RenderFlush(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
}
#endif

std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    if (std::string(info.name).rfind("opengl", 0) != 0) return {};
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's rasterisers that run on the processor.
bool RasterisesOnTheProcessor(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

Device::Device() = default;
Device::~Device() {
    Close();
}

bool Device::Open(const DeviceOptions& options) {
    Close();
#ifdef __GLIBC__
    // Pictures (atlases, layers) are megabytes each and come and go with the rooms. Each gets
    // its own mapping, returned to the system when it is freed; left to itself, the allocator
    // raises this threshold after the first such free and keeps later pictures in a heap that
    // never shrinks. The smaller ones too (a prepared sprite, a text, a picture file's bytes):
    // in the heap they left holes the next room's did not fit, and over ten walkthroughs the
    // heap grew by 3 MB with less in it.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    if (IMG_Init(IMG_INIT_PNG) == 0) Log::Warning(std::string("PNG support missing: ") + IMG_GetError());
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    bool ok = false;
    if (!options.headless) {
        ok = OpenWindow(options);
        if (!ok) Log::Info("no window; running headless");
    }
    if (!ok) ok = OpenHeadless(options);
    return ok && Finish();
}

bool Device::OpenWindow(const DeviceOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Info(std::string("no display: ") + SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    // The offscreen and dummy drivers have nobody looking: run headless, with a fixed frame
    // time and a frame limit, rather than as an invisible window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy" || name == "evdev") {
        Log::Info("video driver '" + name + "' shows nothing; running headless");
        Close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A touch also arrives as the mouse; we take touches as fingers and drop the copies.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    int width = options.width, height = options.height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        if (options.fitDisplay || width > usable.w || height > usable.h)
            FitToDisplay(usable.w, usable.h, width, height);
    }
#ifdef __EMSCRIPTEN__
    // The page's canvas fills the browser's viewport, at the device's pixel ratio (high-DPI), and
    // SDL follows its resizes and rotations from here on.
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
    // The browser knows how many of the screen's pixels make a dp: a finger is 48 of them.
    Screen::SetPixelsPerDp(static_cast<float>(EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; })));
#endif
    m_windowedW = width;
    m_windowedH = height;
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m_window) {
        Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    SetWindowIcon(m_window);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_renderer = SDL_CreateRenderer(m_window, -1, flags);
    if (m_renderer) {
        // Every frame through a rasteriser on the processor costs about a core (a full-screen
        // copy alone is more than half of one); drawn by us, only what changed is drawn.
        const std::string gl = GlRendererName(m_renderer);
        if (RasterisesOnTheProcessor(gl)) {
            Log::Info("the graphics driver draws on the processor (" + gl +
                      "): the game draws the window's pixels itself");
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
        }
    }
    if (!m_renderer) {
        // The window's pixels as plain memory sent to the display, not as a texture drawn by
        // that same driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        Log::Warning(std::string("cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    if (IsSoftwareRenderer(m_renderer)) m_windowPixels = SDL_GetWindowSurface(m_window);
#ifdef __EMSCRIPTEN__
    BuildShadersAhead(m_renderer);
    Links::SetOpener([](const std::string& url) {
        OpenInNewTab(url.c_str());
        return true;
    });
#else
    Links::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
#endif
    Application::SetQuitHandler(&Device::RequestQuit);
    SystemLocale::SetProvider([] {
        std::vector<std::string> languages;
        if (SDL_Locale* list = SDL_GetPreferredLocales()) {
            for (const SDL_Locale* l = list; l->language; ++l) languages.emplace_back(l->language);
            SDL_free(list);
        }
        return languages;
    });
    return true;
}

bool Device::OpenHeadless(const DeviceOptions& options) {
    // Events only: a quit request (or the walkthrough closing the "window") still arrives.
    // Signals stay with the program, which saves before it ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) m_eventsStarted = true;
    m_surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, options.width), std::max(1, options.height), 32,
                                       options.noAlpha ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        Log::Error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
        return false;
    }
    Links::SetOpener(nullptr);  // headless runs log links instead of opening them
    Application::SetQuitHandler(&Device::RequestQuit);
    SystemLocale::SetProvider(nullptr);
    return true;
}

bool Device::Finish() {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_fonts = std::make_unique<FontLibrary>();
    if (!m_fonts->Load()) Log::Error("texts will not be drawn: no fonts");
    TextMeasure::Install(m_fonts.get());
    m_ui = std::make_unique<UiRenderer>(m_renderer, *m_fonts, m_surface ? m_surface : m_windowPixels);
    UpdateScreenSize();
    return true;
}

void Device::Close() {
    m_ui.reset();
    if (m_fonts && TextMeasure::Installed() == m_fonts.get()) TextMeasure::Install(nullptr);
    m_fonts.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    m_windowPixels = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_videoStarted = false;
    if (m_eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    m_eventsStarted = false;
    m_backgroundRequested = false;
    Links::SetOpener(nullptr);
    Application::SetQuitHandler(nullptr);
    SystemLocale::SetProvider(nullptr);
}

void Device::UpdateScreenSize() {
    if (!m_renderer) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
}

void Device::ToggleFullscreen() {
    if (!m_window) return;
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Device::IsFullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Device::WindowedSize(int& width, int& height) const {
    width = m_window ? m_windowedW : 0;
    height = m_window ? m_windowedH : 0;
}

void Device::FitToDisplay(int usableW, int usableH, int& width, int& height) {
    width = usableW * 2 / 3;
    height = width * 9 / 16;
    if (height > usableH * 2 / 3) {
        height = usableH * 2 / 3;
        width = height * 16 / 9;
    }
    width = std::min(std::max(width, 640), usableW);
    height = std::min(std::max(height, 360), usableH);
}

Vector2 Device::WindowToScreen(int x, int y, int windowWidth, int windowHeight, Vector2 screen) {
    // Window points to drawable pixels (high-DPI), the pixel's centre, y flipped to grow upwards.
    const float sx = screen.x / static_cast<float>(std::max(windowWidth, 1));
    const float sy = screen.y / static_cast<float>(std::max(windowHeight, 1));
    return Vector2{(static_cast<float>(x) + 0.5f) * sx, screen.y - (static_cast<float>(y) + 0.5f) * sy};
}

void Device::RequestQuit() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool Device::TakeBackgroundRequest() {
    const bool requested = m_backgroundRequested;
    m_backgroundRequested = false;
    return requested;
}

bool Device::PumpHeadless(EventSystem& events) {
    // Nothing to draw into, but the game still hears that it must end.
    if (!m_eventsStarted) return true;
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND)
            m_backgroundRequested = true;
        if (e.type == SDL_KEYDOWN) HandleKey(e.key, events);
        if (e.type == SDL_MOUSEWHEEL) HandleWheel(e.wheel, events);
    }
    FocusFor(events).Update();
    return !quit;
}

void Device::HandlePointer(const SDL_Event& e, EventSystem& events, int ww, int wh) {
    const Vector2 screen = Screen::Size();
    auto toScreen = [&](int x, int y) { return WindowToScreen(x, y, ww, wh, screen); };
    auto finger = [&] { return Vector2{e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y}; };
    auto fingerId = [&] { return static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF) + 1; };  // the mouse is 0
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = true;
            FocusFor(events).PointerUsed();
            events.PointerDown(0, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            events.PointerMove(0, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = false;
            events.PointerUp(0, toScreen(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            FocusFor(events).PointerUsed();
            events.PointerDown(fingerId(), finger());
            break;
        case SDL_FINGERMOTION:
            events.PointerMove(fingerId(), finger());
            break;
        case SDL_FINGERUP:
            events.PointerUp(fingerId(), finger());
            break;
        default:
            break;
    }
}

void Device::HandleWindow(const SDL_WindowEvent& window, EventSystem& events) {
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        m_backgroundRequested = true;
        m_mouseDown = false;
        events.CancelAll();
    }
    // The size to open at next time is the last one the player gave the window.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !IsFullscreen() &&
        !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED)) {
        m_windowedW = window.data1;
        m_windowedH = window.data2;
    }
    // A window drawn by us has new pixels at its new size.
    if (m_windowPixels && window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        m_windowPixels = SDL_GetWindowSurface(m_window);
        if (m_ui) m_ui->SetSurface(m_windowPixels);
    }
    // What the window showed may be gone: the next frame is drawn and shown again.
    if (m_ui && (window.event == SDL_WINDOWEVENT_EXPOSED || window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 window.event == SDL_WINDOWEVENT_RESTORED))
        m_ui->Invalidate();
}

bool Device::PumpEvents(EventSystem& events) {
    if (!m_window) return PumpHeadless(events);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            // The platform may end a game in the background without a word: save on the way.
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                m_backgroundRequested = true;
                break;
            case SDL_KEYDOWN:
                HandleKey(e.key, events);
                break;
            case SDL_MOUSEWHEEL:
                HandleWheel(e.wheel, events);
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(e.window, events);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The renderer lost its textures: the layer and the prepared pictures with them.
                if (m_ui) m_ui->ClearCaches();
                break;
            default:
                HandlePointer(e, events, ww, wh);
                break;
        }
    }
    FocusFor(events).Update();
    return true;
}

KeyboardFocus& Device::FocusFor(EventSystem& events) {
    if (!m_focus || &m_focus->Events() != &events) m_focus = std::make_unique<KeyboardFocus>(events);
    return *m_focus;
}

void Device::HandleKey(const SDL_KeyboardEvent& key, EventSystem& events) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_F11) {
        if (!key.repeat) ToggleFullscreen();
        return;
    }
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        if (!key.repeat) Button::PressBack();
        return;
    }
    KeyboardFocus& focus = FocusFor(events);
    switch (sym) {
        case SDLK_TAB:
            focus.Key((key.keysym.mod & KMOD_SHIFT) ? FocusKey::Previous : FocusKey::Next);
            break;
        case SDLK_LEFT:
            focus.Key(FocusKey::Left);
            break;
        case SDLK_RIGHT:
            focus.Key(FocusKey::Right);
            break;
        case SDLK_UP:
            focus.Key(FocusKey::Up);
            break;
        case SDLK_DOWN:
            focus.Key(FocusKey::Down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // Held down, a key repeats; a press is one press.
            if (!key.repeat) focus.Key(FocusKey::Press);
            break;
        default:
            break;
    }
}

void Device::HandleWheel(const SDL_MouseWheelEvent& wheel, EventSystem& events) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    int ww = Screen::Width(), wh = Screen::Height();
    if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
    const float steps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    FocusFor(events).Wheel(WindowToScreen(wheel.mouseX, wheel.mouseY, ww, wh, Screen::Size()), steps);
}

bool Device::Render(const World& world) {
    const auto start = std::chrono::steady_clock::now();
    const bool drawn = m_ui && m_ui->Draw(world);
    m_drawn = m_drawn || drawn;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!drawn) return false;  // the times are those of frames drawn
    if (m_firstRender < 0.0) {
        m_firstRender = ms;
        return drawn;
    }
    m_longestRender = std::max(m_longestRender, ms);
    ++m_renderTimes[static_cast<std::size_t>(std::clamp(static_cast<int>(ms / 0.05), 0, kTimeBuckets - 1))];
    return drawn;
}

void Device::SkipFrame() {
    if (m_ui) m_ui->SkipFrame();
}

Device::RenderTimes Device::GetRenderTimes() const {
    RenderTimes t;
    for (long long n : m_renderTimes) t.frames += n;
    long long seen = 0;
    for (int i = 0; i < kTimeBuckets && 100 * seen < 99 * t.frames; ++i) {
        const long long before = seen;
        seen += m_renderTimes[static_cast<std::size_t>(i)];
        if (2 * before < t.frames && 2 * seen >= t.frames) t.median = (i + 0.5) * 0.05;
        if (100 * seen >= 99 * t.frames) t.percentile99 = (i + 1) * 0.05;
    }
    t.largest = m_longestRender;
    t.first = std::max(m_firstRender, 0.0);
    if (m_ui) t.deferred = static_cast<long long>(m_ui->GetStats().framesDeferred);
    if (m_firstRender >= 0.0) ++t.frames;
    return t;
}

int Device::DisplayWidth() const {
    int width = Screen::Width();
    SDL_DisplayMode mode{};
    if (m_window && SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(m_window), 0), &mode) == 0)
        width = std::max(width, mode.w);
    return width;
}

double Device::RefreshRate() const {
    if (!m_window) return 0.0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(m_window, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

void Device::Present() {
    if (m_renderer && m_windowPixels && m_drawn && m_ui) {
        // Only what the frame changed goes to the display; the rest of the window shows it already.
        SDL_RenderFlush(m_renderer);
        const auto c = m_ui->LastChange();
        const SDL_Rect changed{c[0], c[1], c[2], c[3]};
        if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(m_window, &changed, 1);
    } else if (m_renderer && !m_surface && m_drawn) {
        SDL_RenderPresent(m_renderer);
    }
    m_drawn = false;
}

bool Device::SaveScreenshot(const std::string& path) {
    if (!m_renderer) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok)
        Log::Error("cannot write screenshot " + path + ": " + SDL_GetError());
    else
        Log::Info("screenshot written: " + path);
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

bool Device::ReadFrame(std::vector<Color32>& pixels, int& width, int& height) {
    if (!m_renderer) return false;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    std::vector<Uint32> raw(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(), width * 4) != 0)
        return false;
    pixels.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const Uint32 p = raw[i];
        pixels[i] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                     static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
    }
    return true;
}

Color32 Device::ReadPixel(int x, int y) {
    Color32 out{};
    if (!m_renderer) return out;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) return out;
    const SDL_Rect r{x, h - 1 - y, 1, 1};
    Uint32 p = 0;
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return out;
    out.a = static_cast<unsigned char>(p >> 24);
    out.r = static_cast<unsigned char>(p >> 16);
    out.g = static_cast<unsigned char>(p >> 8);
    out.b = static_cast<unsigned char>(p);
    return out;
}

}  // namespace Host::Sdl
