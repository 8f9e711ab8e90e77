#pragma once
// Runs the segments of one tween run in order, with loops: Restart goes back to the first
// segment, Yoyo turns round and plays the segments backwards with start and end exchanged.
//
// Every playing tween comes through here once a frame, thousands of them at a time, so what
// an update reads is kept compact and inside the tween. The segment being played is worked
// on in a 40-byte live copy (its phase, clock and duration, up to two start and end values
// and what it shows while it waits, and the owning tween's flags); with the curve and the
// place the values go, that is 56 bytes, which the tween puts right after its vtable pointer
// so that an update, a delay and the end of a delay read one cache line of the tween and
// write one of its object. When the target keeps its values side by side (a position, a
// scale) the values go straight there and the record is brought up to date only when
// someone looks at it or the segment is left. What the end of a segment needs (the index,
// the loop state, where the stored segments are) fills the tween's next line; the stored
// segments (with the values each shows while it waits), the timing records fresh delays and
// random durations are drawn from, and the arrays of wider targets are read when a segment
// or a pass changes, or every frame for segments of three or more values, and live outside
// the tween.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tween/Easing.h"
#include "tween/TweenLerpData.h"
#include "tween/TweenRecords.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

class TweenLerper {
public:
    TweenLerper() = default;
    TweenLerper(ITweenTargetData* target, const std::vector<TweenLerpData>& nodes, const LoopData& loopData) {
        Start(target, nodes, loopData);
    }
    // The lerper's segments point into its own storage, so it stays where it was made.
    TweenLerper(const TweenLerper&) = delete;
    TweenLerper& operator=(const TweenLerper&) = delete;

    // The owning tween's own flags. They ride in the live copy's first byte, so that
    // everything a playing tween reads each frame shares one cache line; the lerper never
    // touches them.
    std::uint8_t& OwnerFlags() { return m_cur.owner; }
    std::uint8_t OwnerFlags() const { return m_cur.owner; }

    // Takes the segments of a new run and replays it. The only place that may allocate.
    void Start(ITweenTargetData* target, const std::vector<TweenLerpData>& nodes, const LoopData& loopData);

    void Replay();
    void Reset();
    // Gives the lerper its record ahead of the first Start, and a direct store: values are
    // also stored at to[0..count) whenever the record holds at least `count` of them (see
    // TargetSlots); a null `to` stores nothing.
    void Attach(ITweenTargetData* record, float* to, std::uint32_t count) {
        m_target = record;
        m_to = count > 0 ? to : nullptr;
        m_toCount = m_to ? count : 0;
    }
    // Whether the values reach the object through the direct store, so the owner has
    // nothing to write.
    bool Publishes() const { return m_to != nullptr; }
    // The record's values onto the direct store, when it holds enough of them.
    void Publish() {
        if (!m_to) return;
        const FloatArray& record = m_target->TargetData;
        if (record.size() < m_toCount) return;
        for (std::uint32_t i = 0; i < m_toCount; ++i) m_to[i] = record[i];
    }
    // Gives the record what a waiting segment showed straight on the object, if it has not
    // had it yet; for whoever is about to read or replace the record.
    void SettleRecord() {
        if (m_cur.flags & kShownPending) FlushShown();
    }
    // Brings the record up to date with values that went straight to the object.
    void SyncRecord() {
        if (!(m_cur.flags & kDirect)) return;
        if (Lerps(m_cur.phase)) {
            m_target->TargetData.Assign(m_to, m_cur.Count());
        } else if (m_cur.flags & kShownPending) {
            FlushShown();
        }
    }

    // True while the run goes on. Writes the current segment's values into the record (or,
    // for a direct segment, onto the object).
    [[gnu::always_inline]] bool Lerping(float dt) {
        if (m_cur.phase == Phase::Lerp) return LerpOn(dt);
        return Step(dt);
    }
    // Whether the owner's flags are exactly `owner` while a segment interpolates: the common
    // case of a playing tween, told by one comparison of the live copy's first two bytes.
    bool OwnerIsAndLerps(std::uint8_t owner) const {
        const std::uint8_t expected[2] = {owner, static_cast<std::uint8_t>(Phase::Lerp)};
        std::uint16_t want = 0;
        std::uint16_t both = 0;
        std::memcpy(&want, expected, sizeof want);
        std::memcpy(&both, &m_cur, sizeof both);
        return both == want;
    }
    // Lerping for a segment known to interpolate over a positive length.
    [[gnu::always_inline]] bool LerpOn(float dt) {
        Live& s = m_cur;
        s.cur += dt;
        const float p = s.cur / s.max;
        if (p > 1.0f) [[unlikely]] {
            s.phase = Phase::Idle;
            return FinishSegment();
        }
        Lerp(s, p);
        return true;
    }
    void SetDone();
    bool ShouldLoop();
    void FastForward();

    std::int32_t NodeCount() const { return static_cast<std::int32_t>(m_count); }

private:
    // LerpZero interpolates a segment of no length (or of a length that is not a number),
    // which ends on the first update that moves its clock past 0. Only Lerp takes the
    // per-frame path; a stored segment never holds LerpZero.
    enum class Phase : std::uint8_t { Idle = 0, Delay = 1, Lerp = 2, LerpZero = 3 };
    static bool Lerps(Phase phase) { return phase >= Phase::Lerp; }

    static constexpr std::uint32_t kInlineValues = 4;
    static constexpr std::uint32_t kLiveValues = 2;

    // A stored segment: one cache line.
    // Its clock is not kept: a segment is entered only fresh from its pass's start, when its
    // clock is 0 (or, done, when the clock no longer matters).
    struct Segment {
        float max = 0.0f;  // length of the current phase
        // The delay and the duration when their ranges are fixed (what drawing them would
        // return without drawing), else negative: drawn when the pass starts and when the
        // delay ends, in the same order as ever.
        float delay = -1.0f;
        float duration = -1.0f;
        std::uint8_t ease = 0;  // the curve's place in the enumeration, 0 (identity) when unknown
        Phase phase = Phase::Idle;
        std::uint16_t count = 0;  // values per array
        // Up to four values: start, end and current (what it shows while it waits), four
        // slots each. Wider segments keep their three arrays in m_wide from this offset on,
        // `count` floats each.
        union {
            float values[3 * kInlineValues];
            std::uint32_t wideOffset;
        };
        Segment() : values{} {}
    };
    static_assert(sizeof(Segment) == 64, "a stored segment is one cache line");

    // The segment being played. While it interpolates, its current values are the record's,
    // or the object's when it is direct. Segments of up to kLiveValues values are played from
    // here alone; the stored segment is read only when the segment is entered.
    static constexpr std::uint8_t kDirect = 1;        // as wide as the direct store, and live
    static constexpr std::uint8_t kShownPending = 2;  // waiting, shown on the object, not yet in the record
    static constexpr std::uint8_t kCountShift = 4;    // then the values per array, 3 for three or more
    struct Live {
        std::uint8_t owner = 0;  // see OwnerFlags
        Phase phase = Phase::Idle;
        std::uint8_t flags = 0;  // kDirect, kShownPending and the count
        std::uint8_t ease = 0;   // the curve's place in the enumeration (see Segment::ease)
        std::uint32_t Count() const { return flags >> kCountShift; }
        float duration = -1.0f;  // see Segment::duration
        // The clock, which every update stores to, apart from the bytes every update tests:
        // a load next to a store in flight waits for it.
        float cur = 0.0f;
        float max = 0.0f;
        float ends[2 * kLiveValues] = {};  // start, then end
        float shown[kLiveValues] = {};     // what it shows while it waits
    };
    static_assert(sizeof(Live) == 40,
                  "the live segment, its stored segment and the direct store fill 56 bytes");

    Segment* Segments() { return m_segments.data(); }
    Segment& Stored() { return *m_stored; }
    // The segment being played; the record's CurIdx follows it, but is never read back.
    void SetIndex(std::int32_t idx) {
        m_idx = idx;
        m_stored = Segments() + idx;
        m_target->CurIdx = idx;
    }
    float* Start(Segment& s) { return s.count <= kInlineValues ? s.values : m_wide.data() + s.wideOffset; }
    float* End(Segment& s) {
        return s.count <= kInlineValues ? s.values + kInlineValues : m_wide.data() + s.wideOffset + s.count;
    }
    float* Current(Segment& s) {
        return s.count <= kInlineValues ? s.values + 2 * kInlineValues
                                        : m_wide.data() + s.wideOffset + 2 * std::uint32_t{s.count};
    }

    void Lerp(Live& s, float p) {
        // The clamp hides the Back overshoot: the value never leaves the segment's range.
        const float e = ClampUnit(CEasings::CurveAt(s.ease)(p));
        const float* v = s.ends;
        if (s.flags & kDirect) {  // one or two values, see Load
            if (!m_to)
                __builtin_unreachable();  // a direct segment has its store: lets the owner skip its test
            m_to[0] = v[0] + e * (v[2] - v[0]);
            if (s.Count() == 2) m_to[1] = v[1] + e * (v[3] - v[1]);
            return;
        }
        if (s.Count() <= kLiveValues) {
            const float out[kInlineValues] = {v[0] + e * (v[2] - v[0]), v[1] + e * (v[3] - v[1]), 0.0f, 0.0f};
            m_target->TargetData.AssignUpTo4(out, s.Count());
            Publish();
            return;
        }
        LerpStored(e);
    }
    // Everything but an interpolation over a positive length: a delay, a segment of no
    // length, the end of a run. Out of line, so the per-frame path stays short.
    [[gnu::noinline]] bool Step(float dt);
    // std::clamp(e, 0, 1) to the bit (a NaN passes, -0 stays), without a branch: whether a
    // Back curve is below 0 this frame has no pattern from one tween to the next, so a branch
    // on it is mispredicted, and compilers make one of the plain form.
    static float ClampUnit(float e) {
#if defined(__SSE2__) && defined(__GNUC__)
        // maxss keeps its destination when it is the greater, else its source, and minss
        // likewise: max(0, e), then min(1, that), exactly the comparisons std::clamp makes.
        // Written out, as compilers add a move to widen e for the intrinsics.
        float low = 0.0f;
        asm("maxss %1, %0" : "+x"(low) : "x"(e));
        float high = 1.0f;
        asm("minss %1, %0" : "+x"(high) : "x"(low));
        return high;
#else
        return std::clamp(e, 0.0f, 1.0f);
#endif
    }
    void LerpStored(float e);
    // The delay phase: the record shows the segment's current values.
    bool Wait(float dt);
    // The record is given what a waiting direct segment showed on the object.
    void FlushShown() {
        m_target->TargetData.Assign(m_cur.shown, m_cur.Count());
        m_cur.flags = static_cast<std::uint8_t>(m_cur.flags & ~kShownPending);
    }
    // The end of a segment, a few times a second at most: kept out of line so the per-frame
    // path stays short.
    [[gnu::noinline]] bool FinishSegment();
    // Draws the duration of the current segment and starts interpolating from the next update.
    void EndDelay();
    void WriteCurrent(Segment& s) {
        m_target->TargetData.Assign(Current(s), s.count);
        Publish();
    }
    // The live copy is taken from the stored segment when a segment is entered and written
    // back when it is left.
    void Load();
    void Store();

    // The per-frame state first; see the class comment.
    Live m_cur;
    // The stored segment being played, in the first line too: the end of a segment can
    // fetch it and its neighbours at once, without waiting for the next line first.
    Segment* m_stored = nullptr;
    float* m_to = nullptr;  // the direct store

    // What the end of a segment reads, in the next line.
    ITweenTargetData* m_target = nullptr;
    // The stored segments live on the heap, so that the tween object itself stays small and
    // thousands of tweens pack densely into memory.
    std::vector<Segment> m_segments;
    std::int32_t m_idx = 0;  // the segment being played
    std::uint32_t m_count = 0;
    std::uint32_t m_toCount = 0;
    std::int32_t m_curLoop = 0;
    std::int32_t m_delta = 1;
    // Per segment: what its delays and durations are drawn from. Where it starts is in the
    // same line, so that entering a segment whose duration is drawn can fetch its record
    // ahead of the end of the delay.
    std::vector<TweenData> m_timing;
    LoopData m_loopData;        // read only when a pass ends
    std::vector<float> m_wide;  // the arrays of segments wider than four values
};

}  // namespace Velmora::Tween
