#pragma once
// The device: a resizable, high-DPI aware window with an accelerated renderer, or, headless,
// an offscreen surface drawn by SDL's software renderer. Where the "accelerated" renderer
// rasterises on the processor after all (a virtual display, a machine without a graphics
// driver), the window's own pixels are drawn like the offscreen surface, and only the part of
// a frame that changed is sent to the display. It pumps the window's events into
// the event system (mouse and touch as pointers, F11 fullscreen, Escape back, Tab, the arrows,
// Enter and Space and the wheel through the keyboard focus), draws the UI
// and writes screenshots.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_KeyboardEvent;
struct SDL_MouseWheelEvent;
struct SDL_WindowEvent;
union SDL_Event;

namespace Host {
class World;
class EventSystem;
class KeyboardFocus;
}  // namespace Host

namespace Host::Sdl {

class FontLibrary;
class UiRenderer;

struct DeviceOptions {
    bool headless = false;
    // The window's size in points (the offscreen surface's in pixels). A window without a
    // size asked for fits the display it opens on: about two thirds of it, at 16:9.
    int width = 1280;
    int height = 720;
    bool fitDisplay = false;
    bool fullscreen = false;
    std::string title = "Duskmoor";
    bool vsync = true;
    // Headless: the offscreen surface has no alpha byte, like a window's own pixels when the
    // game draws them itself (see below); for tests of that path.
    bool noAlpha = false;
};

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens the window, or the offscreen surface when headless or when no display can be
    // opened (said in the log). Sets Host::Screen, the text measure and the link opener.
    bool Open(const DeviceOptions& options);
    void Close();
    bool IsHeadless() const { return m_surface != nullptr; }

    // Feeds pending window events to the event system. False once the player closes the window.
    bool PumpEvents(EventSystem& events);
    // True once after the game lost the focus or is going to the background.
    bool TakeBackgroundRequest();
    // As if the player closed the window: the next PumpEvents returns false.
    static void RequestQuit();
    // Host::Screen follows the drawable size (resizes, fullscreen, high-DPI).
    void UpdateScreenSize();
    // Draws the world; false when the frame equals the last one and was not drawn again.
    bool Render(const World& world);
    // Shows what Render drew; a frame that was not drawn again is not presented again.
    void Present();
    // Writes what was drawn last as PNG; false (logged) when it cannot.
    bool SaveScreenshot(const std::string& path);
    // One pixel of what was drawn last, at screen coordinates (origin bottom-left, y up).
    Color32 ReadPixel(int x, int y);
    // The whole frame, rows from the top; false when it cannot be read.
    bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height);
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // The window's last size in points while it was not full screen (0 x 0 headless), for the
    // next start to open at.
    void WindowedSize(int& width, int& height) const;
    // A window size that fits a display of `usableW` x `usableH` points: two thirds of it at
    // 16:9, never smaller than 640 x 360 nor larger than the display.
    static void FitToDisplay(int usableW, int usableH, int& width, int& height);
    // A window position in points (origin top-left) as a screen position in drawable pixels
    // (origin bottom-left, y up); on high-DPI displays a point covers several pixels.
    static Vector2 WindowToScreen(int x, int y, int windowWidth, int windowHeight, Vector2 screen);

    // How wide the screen the game can fill is, in pixels: the display the window is on (it
    // may be made full screen), or the offscreen surface.
    int DisplayWidth() const;
    // The display's refresh rate in Hz, 0 when unknown (headless).
    double RefreshRate() const;
    // How long Render took over the frames it drew since the device opened: the median and
    // the largest, in milliseconds, and the number of frames.
    // The first frame (which waits for its pictures) is told apart from the rest.
    struct RenderTimes {
        double median = 0.0;
        double percentile99 = 0.0;
        double largest = 0.0;  // of all but the first
        double first = 0.0;
        long long frames = 0;
        long long deferred = 0;  // not drawn because a picture was still being decoded
    };
    RenderTimes GetRenderTimes() const;

    UiRenderer& Ui() { return *m_ui; }
    // A frame not drawn: the renderer's pictures age by it all the same.
    void SkipFrame();
    FontLibrary& Fonts() { return *m_fonts; }
    SDL_Renderer* Renderer() const { return m_renderer; }

private:
    bool OpenWindow(const DeviceOptions& options);
    bool OpenHeadless(const DeviceOptions& options);
    bool Finish();
    // Keys and the wheel, the same in a window and headless (where tests push them).
    void HandleKey(const SDL_KeyboardEvent& key, EventSystem& events);
    void HandleWheel(const SDL_MouseWheelEvent& wheel, EventSystem& events);
    // Headless: only the end, the background and the keys; false once the game must end.
    bool PumpHeadless(EventSystem& events);
    // A mouse or finger event, in the window's pixels (ww x wh), as the game's pointer events.
    void HandlePointer(const SDL_Event& e, EventSystem& events, int ww, int wh);
    void HandleWindow(const SDL_WindowEvent& window, EventSystem& events);
    KeyboardFocus& FocusFor(EventSystem& events);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;       // the offscreen surface (headless), ours
    SDL_Surface* m_windowPixels = nullptr;  // the window's own pixels, when we draw on them
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<UiRenderer> m_ui;
    std::unique_ptr<KeyboardFocus> m_focus;
    bool m_videoStarted = false;
    bool m_mouseDown = false;
    int m_windowedW = 0, m_windowedH = 0;
    bool m_eventsStarted = false;
    bool m_backgroundRequested = false;
    bool m_drawn = false;  // Render drew since the last Present
    // Render times in steps of 0.05 ms up to 50 ms (the last counts everything longer).
    static constexpr int kTimeBuckets = 1000;
    std::vector<long long> m_renderTimes = std::vector<long long>(kTimeBuckets, 0);
    double m_longestRender = 0.0;  // of all but the first frame drawn
    double m_firstRender = -1.0;
};

}  // namespace Host::Sdl
