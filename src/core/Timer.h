#pragma once
// A count-up timer advanced with the frame time.

namespace Velmora::Chrono {

class TimerData {
public:
    explicit TimerData(float max) : Max(max) {}
    TimerData(float max, float multiplier) : Max(max), Multiplier(multiplier) {}

    float Max = 0.0f;
    float Cur = 0.0f;
    float Multiplier = 1.0f;
};

class Timer {
public:
    explicit Timer(const TimerData& timerData) : m_data(timerData) {}
    explicit Timer(int max) : m_data(static_cast<float>(max)) {}
    explicit Timer(float max) : m_data(max) {}

    // Advances by Multiplier * dT; true while Cur <= Max after the step. Cur is not clamped.
    bool UpdateTimer(float dT) {
        m_data.Cur += m_data.Multiplier * dT;
        return m_data.Cur <= m_data.Max;
    }
    void Reset() { m_data.Cur = 0.0f; }
    // Gives time back, clamped to [0, Max].
    void AddTime(float time);
    float GetCurrentTime() const { return m_data.Cur; }
    // Time left; negative after expiry.
    float GetDeltaTime() const { return m_data.Max - m_data.Cur; }
    // Cur / Max. A zero-length timer is complete as soon as it has been stepped (1), and
    // not started (0) before that, instead of dividing by zero.
    float GetPercentage() const;

    TimerData& Data() { return m_data; }
    const TimerData& Data() const { return m_data; }

private:
    TimerData m_data;
};

}  // namespace Velmora::Chrono
