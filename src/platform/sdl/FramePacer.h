#pragma once
// Paces a window's frames to the display. Where the present waits for the display's refresh
// (vsync) the pacer adds nothing; where it does not, the pacer sleeps until the next frame's
// time instead of drawing again at once. A frame that drew nothing waits for the next event,
// or at most until the next frame's time, so a still screen costs almost nothing.
#include <chrono>

namespace Host::Sdl {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double refreshRate = 60.0);

    // Starts a frame: the seconds since the last one began, at most 0.1 (a long stall, a
    // dragged window or a breakpoint, must not jump every tween to its end).
    float BeginFrame();
    // Ends a frame after its present. `drawn`: the frame drew something. `events`: there is
    // an event queue to wait on (a window); else the pacer only sleeps.
    void EndFrame(bool drawn, bool events);

    void SetRefreshRate(double refreshRate);
    Clock::duration Period() const { return m_period; }
    // Frames that slept for the frame time because the present returned early.
    long long PacedFrames() const { return m_paced; }

private:
    Clock::duration m_period;
    Clock::time_point m_frameStart;
    Clock::time_point m_deadline;
    bool m_started = false;
    long long m_paced = 0;
    static constexpr int kStillFramesBeforeSlowing = 30;
    int m_stillFrames = 0;
};

}  // namespace Host::Sdl
