#include "tween/TweenLerper.h"

#include <algorithm>
#include <utility>

namespace Velmora::Tween {

void TweenLerper::Start(ITweenTargetData* target, const std::vector<TweenLerpData>& nodes,
                        const LoopData& loopData) {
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
        s.ease = node.m_tweenData.m_easeType;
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
    }
    Replay();
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    m_target->CurIdx = 0;
    if (m_count == 0) {
        m_cur = Live();  // idle: the next update ends the run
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
        segments[i].phase = Phase::Delay;
        segments[i].cur = 0.0f;
        segments[i].max = m_timing[i].m_timeData.m_delay.GetRand();
    }
    Load();
}

void TweenLerper::Load() {
    const Segment& s = Stored();
    m_cur.cur = s.cur;
    m_cur.max = s.max;
    m_cur.phase = s.phase;
    m_cur.count = s.count;
    m_cur.direct = m_to && s.count == m_toCount && s.count <= kLiveValues;
    if (s.count <= kLiveValues) {
        for (std::uint32_t i = 0; i < kLiveValues; ++i) {
            m_cur.ends[i] = s.values[i];
            m_cur.ends[kLiveValues + i] = s.values[kInlineValues + i];
        }
    }
    m_curve = CEasings::GetCurve(s.ease);
}

void TweenLerper::Store() {
    Segment& s = Stored();
    s.cur = m_cur.cur;
    s.max = m_cur.max;
    s.phase = m_cur.phase;
    // Left in the middle of interpolating: what it last showed is in the record, or on the
    // object for a direct segment. (Wider segments keep theirs in m_wide as they go.)
    if (m_cur.phase == Phase::Lerp && s.count <= kInlineValues) {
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
    WriteCurrent(Stored());
    return true;
}

void TweenLerper::EndDelay() {
    m_cur.phase = Phase::Lerp;
    m_cur.cur = 0.0f;
    m_cur.max = m_timing[static_cast<std::uint32_t>(m_target->CurIdx)].m_timeData.m_duration.GetRand();
}

void TweenLerper::LerpStored(const Live& s, float e) {
    Segment& stored = Stored();
    if (s.count <= kInlineValues) {
        const float* v = stored.values;
        float out[kInlineValues];
        for (std::uint32_t i = 0; i < kInlineValues; ++i) out[i] = v[i] + e * (v[kInlineValues + i] - v[i]);
        m_target->TargetData.AssignUpTo4(out, s.count);
    } else {
        const float* start = Start(stored);
        const float* end = End(stored);
        float* values = Current(stored);
        for (std::uint32_t i = 0; i < s.count; ++i) values[i] = start[i] + e * (end[i] - start[i]);
        m_target->TargetData.Assign(values, s.count);
    }
    Publish();
}

void TweenLerper::SetDone() {
    if (m_count == 0) return;
    m_cur.phase = Phase::Idle;
    Segment& s = Stored();
    const float* end = End(s);
    float* values = Current(s);
    for (std::uint32_t i = 0; i < s.count; ++i) values[i] = end[i];
    WriteCurrent(s);
}

bool TweenLerper::FinishSegment() {
    SetDone();
    return ShouldLoop();
}

bool TweenLerper::ShouldLoop() {
    const std::int32_t count = NodeCount();
    if (count == 0) return false;
    Store();
    const std::int32_t next = m_target->CurIdx + m_delta;
    m_target->CurIdx = next;
    if (next >= 0 && next < count) {
        Load();
        return true;
    }
    if (m_curLoop == 0) {
        m_target->CurIdx = std::clamp(next, 0, count - 1);
        Load();
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        m_delta = -m_delta;
        m_target->CurIdx = next + m_delta;  // back to the segment just finished
        // The way back: every segment's start and end exchange places.
        Segment* segments = Segments();
        for (std::uint32_t i = 0; i < m_count; ++i) {
            float* start = Start(segments[i]);
            float* end = End(segments[i]);
            for (std::uint32_t k = 0; k < segments[i].count; ++k) std::swap(start[k], end[k]);
        }
    } else {
        m_target->CurIdx = 0;
    }
    if (m_curLoop > 0) --m_curLoop;
    Load();
    Reset();
    return true;
}

void TweenLerper::FastForward() {
    if (m_count == 0) return;
    Store();
    m_target->CurIdx = NodeCount() - 1;
    Load();
    SetDone();
}

}  // namespace Velmora::Tween
