#include "tween/TweenLerper.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Velmora::Tween {

void TweenLerper::Start(ITweenTargetData* target, const std::vector<TweenLerpData>& nodes,
                        const LoopData& loopData) {
    // A record still owed what the last run showed while waiting gets it before anything changes.
    if (m_target && (m_cur.flags & kShownPending)) FlushShown();
    m_target = target;
    m_loopData = loopData;
    m_count = static_cast<std::uint32_t>(nodes.size());
    m_segments.assign(m_count, Segment());
    m_timing.clear();
    m_wide.clear();
    m_timing.reserve(m_count);
    Segment* segments = Segments();
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const TweenLerpData& node = nodes[i];
        Segment& s = segments[i];
        s = Segment();
        const auto ease = static_cast<std::uint32_t>(node.m_tweenData.m_easeType);
        s.ease = static_cast<std::uint8_t>(ease <= static_cast<std::uint32_t>(Easing::InOutBack) ? ease : 0);
        // A segment's arrays agree in length (its constructor sees to that); the current
        // values are read with the same length.
        const std::size_t count = node.m_start.size();
        s.count = static_cast<std::uint16_t>(count);
        if (count > kInlineValues) {
            s.wideOffset = static_cast<std::uint32_t>(m_wide.size());
            m_wide.resize(m_wide.size() + 3 * count, 0.0f);
        }
        float* start = Start(s);
        float* end = End(s);
        float* values = Current(s);
        for (std::size_t k = 0; k < count; ++k) {
            start[k] = node.m_start[k];
            end[k] = k < node.m_end.size() ? node.m_end[k] : node.m_start[k];
            values[k] = k < node.Values.size() ? node.Values[k] : node.m_start[k];
        }
        m_timing.push_back(node.m_tweenData);
        // A fixed duration is known now (clamping the private copy, as drawing would); only a
        // range is drawn, in the same order as ever, when the delay ends.
        TimeData& time = m_timing.back().m_timeData;
        float fixed = 0.0f;
        if (time.m_delay.IsFixed(fixed)) s.delay = fixed;
        if (time.m_duration.IsFixed(fixed)) s.duration = fixed;
    }
    Replay();
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    SetIndex(0);
    if (m_count == 0) {
        // Idle: the next update ends the run. The owner's flags stay.
        const std::uint8_t owner = m_cur.owner;
        m_cur = Live();
        m_cur.owner = owner;
        return;
    }
    Load();
    Reset();
}

void TweenLerper::Reset() {
    if (m_count == 0) return;
    Store();
    // Every pass waits again: a fresh delay for every segment, drawn in order.
    Segment* segments = Segments();
    for (std::uint32_t i = 0; i < m_count; ++i) {
        Segment& s = segments[i];
        s.phase = Phase::Delay;
        s.max = s.delay >= 0.0f ? s.delay : m_timing[i].m_timeData.m_delay.GetRand();
    }
    Load();
}

void TweenLerper::Load() {
    const Segment& s = Stored();
    m_cur.cur = 0.0f;
    m_cur.max = s.max;
    m_cur.phase = s.phase == Phase::Lerp && !(s.max > 0.0f) ? Phase::LerpZero : s.phase;
    m_cur.ease = s.ease;
    m_cur.duration = s.duration;
    // A drawn duration reads its range when the delay ends, a frame or more from now.
    if (s.duration < 0.0f) __builtin_prefetch(m_timing.data() + m_idx);
    const auto count = static_cast<std::uint8_t>(std::min<std::uint32_t>(s.count, kLiveValues + 1));
    m_cur.flags = static_cast<std::uint8_t>(
        (count << kCountShift) | (m_to && s.count == m_toCount && s.count <= kLiveValues ? kDirect : 0));
    if (s.count <= kLiveValues) {
        for (std::uint32_t i = 0; i < kLiveValues; ++i) {
            m_cur.ends[i] = s.values[i];
            m_cur.ends[kLiveValues + i] = s.values[kInlineValues + i];
            m_cur.shown[i] = s.values[2 * kInlineValues + i];
        }
    }
}

void TweenLerper::Store() {
    if (m_cur.flags & kShownPending) FlushShown();
    Segment& s = Stored();
    s.max = m_cur.max;
    s.phase = Lerps(m_cur.phase) ? Phase::Lerp : m_cur.phase;
    // Left in the middle of interpolating: what it last showed is in the record, or on the
    // object for a direct segment. (Wider segments keep theirs in m_wide as they go.)
    if (Lerps(m_cur.phase) && s.count <= kInlineValues) {
        SyncRecord();
        const FloatArray& record = m_target->TargetData;
        float* values = Current(s);
        for (std::size_t i = 0; i < s.count && i < record.size(); ++i) values[i] = record[i];
    }
}

bool TweenLerper::Wait(float dt) {
    m_cur.cur += dt;
    // Equal to the delay still counts as waiting; the update that ends the delay does no
    // interpolation, so every segment takes at least two updates.
    if (!(m_cur.cur <= m_cur.max)) EndDelay();
    if (m_cur.Count() > kLiveValues) {
        WriteCurrent(Stored());
    } else if (m_cur.flags & kDirect) {
        // Onto the object only; the record catches up when someone looks (SyncRecord) or the
        // segment is left.
        m_to[0] = m_cur.shown[0];
        if (m_cur.Count() == 2) m_to[1] = m_cur.shown[1];
        m_cur.flags |= kShownPending;
    } else {
        m_target->TargetData.Assign(m_cur.shown, m_cur.Count());
        Publish();
    }
    return true;
}

void TweenLerper::EndDelay() {
    m_cur.cur = 0.0f;
    m_cur.max = m_cur.duration >= 0.0f
                    ? m_cur.duration
                    : m_timing[static_cast<std::uint32_t>(m_idx)].m_timeData.m_duration.GetRand();
    m_cur.phase = m_cur.max > 0.0f ? Phase::Lerp : Phase::LerpZero;
}

bool TweenLerper::Step(float dt) {
    Live& s = m_cur;
    if (s.phase == Phase::LerpZero) {
        s.cur += dt;
        if (s.cur > 0.0f) {
            s.phase = Phase::Idle;
            return FinishSegment();
        }
        Lerp(s, 0.0f);
        return true;
    }
    if (s.phase == Phase::Delay) return Wait(dt);
    return FinishSegment();  // also a lerper with no segments, whose live copy stays idle
}

void TweenLerper::LerpStored(float e) {
    Segment& stored = Stored();
    const std::uint32_t count = stored.count;
    if (count <= kInlineValues) {
        const float* v = stored.values;
        float out[kInlineValues];
        for (std::uint32_t i = 0; i < kInlineValues; ++i) out[i] = v[i] + e * (v[kInlineValues + i] - v[i]);
        m_target->TargetData.AssignUpTo4(out, count);
    } else {
        const float* start = Start(stored);
        const float* end = End(stored);
        float* values = Current(stored);
        for (std::uint32_t i = 0; i < count; ++i) values[i] = start[i] + e * (end[i] - start[i]);
        m_target->TargetData.Assign(values, count);
    }
    Publish();
}

void TweenLerper::SetDone() {
    if (m_count == 0) return;
    m_cur.phase = Phase::Idle;
    m_cur.flags = static_cast<std::uint8_t>(m_cur.flags & ~kShownPending);  // the end values follow
    Segment& s = Stored();
    const std::uint32_t count = m_cur.Count();
    if (count <= kLiveValues) {
        // The live copy has the end values; the stored segment is only written.
        const float* end = m_cur.ends + kLiveValues;
        for (std::uint32_t i = 0; i < count; ++i) s.values[2 * kInlineValues + i] = end[i];
        m_target->TargetData.Assign(end, count);
        Publish();
        return;
    }
    const float* end = End(s);
    float* values = Current(s);
    for (std::uint32_t i = 0; i < s.count; ++i) values[i] = end[i];
    WriteCurrent(s);
}

bool TweenLerper::FinishSegment() {
    // The segment just played, both its neighbours (one of them comes next) and the state of
    // the run are fetched together; otherwise each would wait for the one before.
    const auto stored = reinterpret_cast<std::uintptr_t>(m_stored);
    __builtin_prefetch(&m_target);
    __builtin_prefetch(reinterpret_cast<const void*>(stored));
    __builtin_prefetch(reinterpret_cast<const void*>(stored + sizeof(Segment)));
    __builtin_prefetch(reinterpret_cast<const void*>(stored - sizeof(Segment)));
    SetDone();
    return ShouldLoop();
}

bool TweenLerper::ShouldLoop() {
    const std::int32_t count = NodeCount();
    if (count == 0) return false;
    Store();
    const std::int32_t next = m_idx + m_delta;
    if (next >= 0 && next < count) {
        SetIndex(next);
        Load();
        return true;
    }
    if (m_curLoop == 0) {
        SetIndex(std::clamp(next, 0, count - 1));
        Load();
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        m_delta = -m_delta;
        SetIndex(next + m_delta);  // back to the segment just finished
        // The way back: every segment's start and end exchange places.
        Segment* segments = Segments();
        for (std::uint32_t i = 0; i < m_count; ++i) {
            float* start = Start(segments[i]);
            float* end = End(segments[i]);
            for (std::uint32_t k = 0; k < segments[i].count; ++k) std::swap(start[k], end[k]);
        }
    } else {
        SetIndex(0);
    }
    if (m_curLoop > 0) --m_curLoop;
    Load();
    Reset();
    return true;
}

void TweenLerper::FastForward() {
    if (m_count == 0) return;
    Store();
    SetIndex(NodeCount() - 1);
    Load();
    SetDone();
}

}  // namespace Velmora::Tween
