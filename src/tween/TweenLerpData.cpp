/*
 * Prepares one tween segment and moves it between its phases. Every constructor goes through Init,
 * which evens out the array lengths, shows the start values and calls Replay. The two timers tell
 * the phase: a delay timer means waiting, a lerp timer alone means interpolating, and neither
 * means finished.
 */
#include "tween/TweenLerpData.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"

namespace Velmora::Tween {

TweenLerpData::TweenLerpData(FloatArray start, FloatArray end, const TweenData& tweenData) {
    Init(std::move(start), std::move(end), tweenData);
}
TweenLerpData::TweenLerpData(FloatArray start, FloatArray end, float duration, float delay) {
    Init(std::move(start), std::move(end), TweenData(TimeData(duration, delay)));
}
TweenLerpData::TweenLerpData(Host::Vector2 start, Host::Vector2 end, float duration, float delay) {
    Init({start.x, start.y}, {end.x, end.y}, TweenData(TimeData(duration, delay)));
}
TweenLerpData::TweenLerpData(float start, float end, const TweenData& tweenData) {
    Init({start}, {end}, tweenData);
}
TweenLerpData::TweenLerpData(float start, float end, const TimeData& timeData) {
    Init({start}, {end}, TweenData(timeData));
}
TweenLerpData::TweenLerpData(float start, float end, float duration, float delay) {
    Init({start}, {end}, TweenData(TimeData(duration, delay)));
}

void TweenLerpData::Init(FloatArray start, FloatArray end, const TweenData& tweenData) {
    if (end.size() != start.size()) {
        // A segment whose arrays disagree would read past one of them; the missing end values
        // hold still at their start instead.
        Host::Log::Error("tween segment with " + std::to_string(start.size()) + " start values and " +
                         std::to_string(end.size()) + " end values");
        const std::size_t common = std::min(start.size(), end.size());
        // Starting from a copy of start also drops surplus end values: start {1, 2, 3} with end
        // {9} gives {9, 2, 3}, and start {1} with end {9, 8} gives {9}.
        FloatArray fixed = start;
        for (std::size_t i = 0; i < common; ++i) fixed[i] = end[i];
        end = fixed;
    }
    m_start = std::move(start);
    m_end = std::move(end);
    m_tweenData = tweenData;
    // Lerp loops over the size of Values and indexes both other arrays with it, so all three must
    // agree in length.
    Values = m_start;
    Replay();
}

void TweenLerpData::EndDelay() {
    m_lerpTimer.emplace(m_tweenData.m_timeData.m_duration.GetRand());
    m_delayTimer.reset();
}

// Values is left alone, so a replayed segment shows its last values until interpolation begins.
void TweenLerpData::Replay() {
    m_delayTimer.emplace(m_tweenData.m_timeData.m_delay.GetRand());
    m_lerpTimer.reset();
}

// With both timers empty, the next Lerping call returns false at once and leaves the end values in
// place.
void TweenLerpData::Done() {
    m_delayTimer.reset();
    m_lerpTimer.reset();
    Values = m_end;
}

void TweenLerpData::Swap() {
    const std::size_t n = std::min(m_start.size(), m_end.size());
    for (std::size_t i = 0; i < n; ++i) std::swap(m_start[i], m_end[i]);
}

}  // namespace Velmora::Tween
