#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace Host::Sdl {

FramePacer::FramePacer(double refreshRate) : m_period(Clock::duration::zero()) {
    SetRefreshRate(refreshRate);
}

void FramePacer::SetRefreshRate(double refreshRate) {
    // Displays that report nothing (or nonsense) get the usual 60 Hz.
    const double hz = refreshRate >= 20.0 && refreshRate <= 500.0 ? refreshRate : 60.0;
    m_period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

float FramePacer::BeginFrame() {
    const Clock::time_point now = Clock::now();
    float dt = 0.0f;
    if (m_started) dt = std::clamp(std::chrono::duration<float>(now - m_frameStart).count(), 0.0f, 0.1f);
    m_started = true;
    m_frameStart = now;
    return dt;
}

void FramePacer::EndFrame(bool drawn, bool events) {
    // From this frame's start, not from a running schedule: a present that held for vsync
    // returns about a period after the frame began and the frame goes on at once.
    // A screen that has stood still for a while ticks at a third of the rate: nothing it
    // shows moves, input still wakes it at once, and a waiting timer fires at most two
    // frames late.
    m_stillFrames = drawn ? 0 : m_stillFrames + 1;
    const int periods = m_stillFrames > kStillFramesBeforeSlowing ? 3 : 1;
    m_deadline = m_frameStart + periods * m_period;
    const Clock::time_point now = Clock::now();
    if (now >= m_deadline) return;  // the present waited for the display, or the frame was slow
    // A present that held for vsync ends close to the next refresh; one that returned at once
    // leaves most of the period, and the frame would start again right away.
    ++m_paced;
    if (!drawn && events) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - now).count();
        if (left > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) == 1) return;  // input came
    }
    std::this_thread::sleep_until(m_deadline);
}

}  // namespace Host::Sdl
