#pragma once
#include "platform/Fields.h"

namespace Velmora {

// A minimum and a maximum with a random pick; set in scene data.
struct RangeData {
    float m_min = 0.0f;
    float m_max = 0.0f;
    bool m_hasClamped = false;

    RangeData() = default;
    RangeData(float def) : m_min(def), m_max(def) {}  // NOLINT: a plain number is a fixed range
    RangeData(float min, float max) : m_min(min), m_max(max) {}

    // Once per value: min into [0, 1000], then max into [min, 1000].
    void Clamp();
    // Clamps, then max when the bounds are approximately equal, else min + (max - min) * r
    // with r uniform in [0, 1) from the shared generator.
    float GetRand();
    // Clamps, then whether GetRand returns a value without drawing; `value` is that value.
    bool IsFixed(float& value);

    void Fields(Host::FieldVisitor& v) {
        v("m_min", m_min);
        v("m_max", m_max);
        v("m_hasClamped", m_hasClamped);
    }
};

}  // namespace Velmora

namespace Host {
// Content may write a fixed range as a plain number: "m_duration": 0.35.
template <>
struct FieldIO<Velmora::RangeData> {
    static void Visit(FieldVisitor& v, const char* key, Velmora::RangeData& x) {
        if (v.IsReading() && v.Peek(key) == 'n') {
            float f = 0.0f;
            v.Value(key, f);
            x = Velmora::RangeData(f);
            return;
        }
        if (!v.BeginObject(key)) return;
        x.Fields(v);
        v.EndObject();
    }
};
}  // namespace Host

namespace Velmora {

// A duration and a delay, both ranges.
struct TimeData {
    RangeData m_duration;
    RangeData m_delay;

    TimeData() = default;
    explicit TimeData(float duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(float duration, float delay) : m_duration(duration), m_delay(delay) {}
    explicit TimeData(RangeData duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(RangeData duration, RangeData delay) : m_duration(duration), m_delay(delay) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_duration", m_duration);
        v("m_delay", m_delay);
    }
};

}  // namespace Velmora
