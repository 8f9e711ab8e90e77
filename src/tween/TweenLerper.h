#pragma once
// Runs the segments of one tween run in order, with loops: Restart goes back to the first
// segment, Yoyo turns round and plays the segments backwards with start and end exchanged.
//
// Every playing tween comes through here once a frame, thousands of them at a time, so the
// state an update reads is kept compact and inside the tween: a segment is one 64-byte block
// (its phase, clock, easing and up to four start, end and current values), and the first few
// segments live in the lerper itself. What only a phase change needs (the timing records a
// fresh delay or duration is drawn from, values of wider targets) sits in heap arrays that
// Start fills.
#include <cstdint>
#include <vector>

#include "tween/TweenLerpData.h"
#include "tween/TweenRecords.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

class TweenLerper {
public:
    TweenLerper() = default;
    TweenLerper(ITweenTargetData* target, std::vector<TweenLerpData> nodes, const LoopData& loopData) {
        Start(target, nodes, loopData);
    }
    // The lerper's segments point into its own storage, so it stays where it was made.
    TweenLerper(const TweenLerper&) = delete;
    TweenLerper& operator=(const TweenLerper&) = delete;

    // Takes the segments of a new run and replays it. The only place that may allocate.
    void Start(ITweenTargetData* target, const std::vector<TweenLerpData>& nodes, const LoopData& loopData);

    void Replay();
    void Reset();
    // True while the run goes on. Writes the current segment's values into the record.
    bool Lerping(float dt) {
        if (m_count == 0) return false;
        Segment& s = m_cur;
        if (s.phase == Phase::Delay) {
            s.cur += dt;
            // Equal to the delay still counts as waiting; the update that ends the delay does
            // no interpolation, so every segment takes at least two updates.
            if (!(s.cur <= s.max)) EndDelay();
            WriteRecord(s);
            return true;
        }
        if (s.phase == Phase::Lerp) {
            s.cur += dt;
            // The fraction by hand: a zero-length segment has an infinite fraction once
            // stepped, so it ends here on its second update instead of dividing by zero.
            const float cur = s.cur;
            const float max = s.max;
            const bool past = max > 0.0f ? cur / max > 1.0f : cur > 0.0f;
            if (!past) {
                Lerp(s, max > 0.0f ? cur / max : 0.0f);
                WriteRecord(s);
                return true;
            }
            s.phase = Phase::Idle;
        }
        return FinishSegment();
    }
    void SetDone();
    bool ShouldLoop();
    void FastForward();

    std::int32_t NodeCount() const { return static_cast<std::int32_t>(m_count); }

private:
    enum class Phase : std::uint8_t { Idle = 0, Delay = 1, Lerp = 2 };

    static constexpr std::uint32_t kInlineValues = 4;
    static constexpr std::uint32_t kInlineSegments = 3;

    struct Segment {
        float cur = 0.0f;  // time in the current phase
        float max = 0.0f;  // length of the current phase
        Easing ease = Easing::Linear;
        Phase phase = Phase::Idle;
        std::uint16_t count = 0;  // values per array
        // Up to four values: start, end and current, four slots each. Wider segments keep
        // their three arrays in m_wide from this offset on, `count` floats each.
        union {
            float values[3 * kInlineValues];
            std::uint32_t wideOffset;
        };
        Segment() : values{} {}
    };
    static_assert(sizeof(Segment) == 64, "a segment is one cache line");

    Segment* Segments() { return m_count <= kInlineSegments ? m_inline : m_spill.data(); }
    float* Start(Segment& s) { return s.count <= kInlineValues ? s.values : m_wide.data() + s.wideOffset; }
    float* End(Segment& s) {
        return s.count <= kInlineValues ? s.values + kInlineValues : m_wide.data() + s.wideOffset + s.count;
    }
    float* Current(Segment& s) {
        return s.count <= kInlineValues ? s.values + 2 * kInlineValues
                                        : m_wide.data() + s.wideOffset + 2 * std::uint32_t{s.count};
    }

    void Lerp(Segment& s, float p) {
        // The clamp hides the Back overshoot: the value never leaves the segment's range.
        const float e = std::clamp(CEasings::GetEasing(p, s.ease), 0.0f, 1.0f);
        const float* start = Start(s);
        const float* end = End(s);
        float* values = Current(s);
        for (std::uint32_t i = 0; i < s.count; ++i) values[i] = start[i] + e * (end[i] - start[i]);
    }
    void WriteRecord(Segment& s) { m_target->TargetData.Assign(Current(s), s.count); }
    // The end of a segment, a few times a second at most: kept out of line so the per-frame
    // path stays short.
    [[gnu::noinline]] bool FinishSegment();
    // Draws the duration of the current segment and starts interpolating from the next update.
    void EndDelay();
    // The segment being played is worked on in m_cur, at a fixed place beside the rest of
    // the tween's per-frame state; its stored copy is brought up to date when it is left.
    void Load() { m_cur = Segments()[m_target->CurIdx]; }
    void Store() { Segments()[m_target->CurIdx] = m_cur; }

    Segment m_cur;
    ITweenTargetData* m_target = nullptr;
    std::uint32_t m_count = 0;
    std::int32_t m_curLoop = 0;
    std::int32_t m_delta = 1;
    LoopData m_loopData;
    Segment m_inline[kInlineSegments];

    std::vector<Segment> m_spill;     // all segments, when there are more than fit inline
    std::vector<TweenData> m_timing;  // per segment: what its delays and durations are drawn from
    std::vector<float> m_wide;        // the arrays of segments wider than four values
};

}  // namespace Velmora::Tween
