/*
 * Plain value records that say what a tween should reach, how it eases, how long it takes and how
 * it loops. The value records other than NumberData carry a TweenData as m_tween, which
 * PlaySegments reads to tell a By segment from a To segment while it builds the segments to play.
 * Each Fields hands its members over by reference, so one function serves both reading and
 * writing.
 */
#pragma once
// The tween records that scene data and code pass by value.
#include <cstdint>
#include <string>

#include "core/RangeData.h"
#include "platform/Fields.h"
#include "platform/Math.h"
#include "tween/Easing.h"

namespace Velmora::Tween {

// Yoyo turns playback round by swapping the start and end of each segment: a pass from 0 to 1 is
// followed by one from 1 to 0.
enum class Loop : std::int32_t { Restart = 0, Yoyo = 1 };

// To: the given value is the segment's end. By: it is added to the segment's start.
enum class TweenType : std::int32_t { To = 0, By = 1 };

struct LoopData {
    // Additional passes: 0 plays once, n > 0 plays n more times, negative loops forever.
    std::int32_t m_loopCount = 0;
    Loop m_loopType = Loop::Restart;

    LoopData() = default;
    // The first pass is not counted, so LoopData(2) plays three times in all. Explicit, so that a
    // bare integer is not silently taken for loop settings.
    explicit LoopData(std::int32_t count) : m_loopCount(count) {}
    LoopData(std::int32_t count, Loop loopType) : m_loopCount(count), m_loopType(loopType) {}

    // The labels are strings independent of the member names: renaming a member must leave its
    // label alone if scene data already written is still to be read.
    void Fields(Host::FieldVisitor& v) {
        v("m_loopCount", m_loopCount);
        v("m_loopType", m_loopType);
    }
};

// With By, a record's value is an offset from wherever the previous segment ended: starting at 10,
// By 5 ends at 15, and a following To 20 runs from 15 to 20.
struct TweenData {
    TweenType m_tweenType = TweenType::To;
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    TweenData() = default;
    TweenData(TweenType tweenType, Easing easeType, const TimeData& timeData)
        : m_tweenType(tweenType), m_easeType(easeType), m_timeData(timeData) {}
    TweenData(Easing easeType, const TimeData& timeData) : m_easeType(easeType), m_timeData(timeData) {}
    explicit TweenData(const TimeData& timeData) : m_timeData(timeData) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_tweenType", m_tweenType);
        v("m_easeType", m_easeType);
        v("m_timeData", m_timeData);
    }
};

struct MoveData {
    Host::Vector2 m_pos;
    TweenData m_tween;

    MoveData() = default;
    MoveData(Host::Vector2 pos, const TweenData& tween) : m_pos(pos), m_tween(tween) {}
    MoveData(Host::Vector2 pos, float duration, TweenType tweenType, Easing ease, float delay)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(duration, delay)) {}
    // Takes a range for the duration and passes no delay, which is left to TimeData's own default.
    MoveData(Host::Vector2 pos, const RangeData& duration, TweenType tweenType, Easing ease)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(duration)) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_pos", m_pos);
        v("m_tween", m_tween);
    }
};

struct FadeData {
    float m_alpha = 0.0f;
    TweenData m_tween;

    FadeData() = default;
    FadeData(float alpha, const TweenData& tween) : m_alpha(alpha), m_tween(tween) {}
    // This short form is fixed to To; a relative fade has to use the constructor that takes a
    // TweenData.
    FadeData(float alpha, float duration, Easing ease, float delay)
        : m_alpha(alpha), m_tween(TweenType::To, ease, TimeData(duration, delay)) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_alpha", m_alpha);
        v("m_tween", m_tween);
    }
};

// By adds to each component and does not multiply: a scale of 1 By 0.5 ends at 1.5.
struct ScaleData {
    Host::Vector2 m_scale;
    TweenData m_tween;

    ScaleData() = default;
    ScaleData(Host::Vector2 scale, const TweenData& tween) : m_scale(scale), m_tween(tween) {}
    ScaleData(Host::Vector2 scale, float duration, Easing ease, float delay)
        : m_scale(scale), m_tween(TweenType::To, ease, TimeData(duration, delay)) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_scale", m_scale);
        v("m_tween", m_tween);
    }
};

// PlaySegments adds By angles without wrapping them: 350 By 20 gives an end of 370, not 10.
struct RotationData {
    float m_rotation = 0.0f;  // degrees, counter-clockwise
    TweenData m_tween;

    RotationData() = default;
    RotationData(float rot, const TweenData& tween) : m_rotation(rot), m_tween(tween) {}
    RotationData(float rot, float duration, Easing ease, float delay)
        : m_rotation(rot), m_tween(TweenType::To, ease, TimeData(duration, delay)) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_rotation", m_rotation);
        v("m_tween", m_tween);
    }
};

struct ColorData {
    Host::Color m_color;
    TweenData m_tween;

    ColorData() = default;
    ColorData(Host::Color color, const TweenData& tween) : m_color(color), m_tween(tween) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_color", m_color);
        v("m_tween", m_tween);
    }
};

// A number tween always runs from m_from to m_to; it has no To/By.
struct NumberData {
    float m_from = 0.0f;
    float m_to = 0.0f;
    // Easing and time are held directly, not in a TweenData, so this record does not fit
    // PlaySegments, which needs m_tween.
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    NumberData() = default;
    NumberData(float fr, float to, Easing easeType, const TimeData& time)
        : m_from(fr), m_to(to), m_easeType(easeType), m_timeData(time) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_from", m_from);
        v("m_to", m_to);
        v("m_easeType", m_easeType);
        v("m_timeData", m_timeData);
    }
};

struct TweenCommonData {
    std::string m_id;

    void Fields(Host::FieldVisitor& v) { v("m_id", m_id); }
};

}  // namespace Velmora::Tween
