#pragma once
// One segment of a tween (a node): start and end values, easing and times, and the two
// phases it goes through on every pass: a delay, then the interpolation.
#include <algorithm>
#include <optional>

#include "core/Timer.h"
#include "platform/Math.h"
#include "tween/FloatArray.h"
#include "tween/TweenRecords.h"

namespace Velmora::Tween {

class TweenLerpData {
public:
    TweenLerpData(FloatArray start, FloatArray end, const TweenData& tweenData);
    TweenLerpData(FloatArray start, FloatArray end, float duration, float delay);
    TweenLerpData(Host::Vector2 start, Host::Vector2 end, float duration, float delay);
    TweenLerpData(float start, float end, const TweenData& tweenData);
    TweenLerpData(float start, float end, const TimeData& timeData);
    TweenLerpData(float start, float end, float duration, float delay);

    // True while the node is still running. The update that ends the delay does no
    // interpolation, so every node takes at least two updates.
    bool Lerping(float dt) {
        if (m_delayTimer) {
            if (m_delayTimer->UpdateTimer(dt)) return true;
            EndDelay();
            return true;
        }
        if (!m_lerpTimer) return false;
        m_lerpTimer->UpdateTimer(dt);
        // The fraction by hand: a zero-length node has an infinite fraction once stepped, so
        // it ends here on its second update instead of dividing by zero.
        const float cur = m_lerpTimer->GetCurrentTime();
        const float max = m_lerpTimer->Data().Max;
        const bool past = max > 0.0f ? cur / max > 1.0f : cur > 0.0f;
        if (past) {
            m_lerpTimer.reset();
            return false;
        }
        Lerp(max > 0.0f ? cur / max : 0.0f);
        return true;
    }
    void Lerp(float p) {
        // The clamp hides the Back overshoot: the value never leaves the segment's range.
        const float e = std::clamp(CEasings::GetEasing(p, m_tweenData.m_easeType), 0.0f, 1.0f);
        const std::size_t n = Values.size();
        float* values = Values.data();
        const float* start = m_start.data();
        const float* end = m_end.data();
        for (std::size_t i = 0; i < n; ++i) values[i] = start[i] + e * (end[i] - start[i]);
    }
    void Init(FloatArray start, FloatArray end, const TweenData& tweenData);
    // Draws a fresh delay: every pass of a looping tween waits again.
    void Replay();
    void Done();
    // Exchanges start and end, for the way back of a yoyo.
    void Swap();
    void SetValues(const FloatArray& newValues) { Values = newValues; }

    // Ordered for the per-frame path: timers and easing first, then the three arrays.
    std::optional<Chrono::Timer> m_delayTimer;
    std::optional<Chrono::Timer> m_lerpTimer;
    TweenData m_tweenData;
    FloatArray Values;
    FloatArray m_start;
    FloatArray m_end;

private:
    // Draws the duration and starts interpolating from the next update.
    void EndDelay();
};

}  // namespace Velmora::Tween
