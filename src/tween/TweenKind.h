#pragma once
// The six kinds of value a typed tween or a tween component drives, and what each kind
// means: the values record its core tween owns, the record a segment is written as, and the
// values a segment ends at.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "tween/FloatArray.h"
#include "tween/TweenRecords.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

enum class TweenKind : std::uint8_t { Move, Rotation, Scale, Fade, Color, Number };

template <TweenKind K>
struct TweenKindTraits;

template <>
struct TweenKindTraits<TweenKind::Move> {
    using Values = TweenMoveData;
    using Record = MoveData;
    static FloatArray EndOf(const MoveData& d) { return {d.m_pos.x, d.m_pos.y}; }
};
template <>
struct TweenKindTraits<TweenKind::Rotation> {
    using Values = TweenRotationData;
    using Record = RotationData;
    static FloatArray EndOf(const RotationData& d) { return {d.m_rotation}; }
};
template <>
struct TweenKindTraits<TweenKind::Scale> {
    using Values = TweenScaleData;
    using Record = ScaleData;
    static FloatArray EndOf(const ScaleData& d) { return {d.m_scale.x, d.m_scale.y}; }
};
template <>
struct TweenKindTraits<TweenKind::Fade> {
    using Values = TweenFadeData;
    using Record = FadeData;
    static FloatArray EndOf(const FadeData& d) { return {d.m_alpha}; }
};
template <>
struct TweenKindTraits<TweenKind::Color> {
    using Values = TweenColorData;
    using Record = ColorData;
    static FloatArray EndOf(const ColorData& d) {
        return {d.m_color.r, d.m_color.g, d.m_color.b, d.m_color.a};
    }
};
// A number runs once from m_from to m_to: one record, not a list of segments.
template <>
struct TweenKindTraits<TweenKind::Number> {
    using Values = TweenNumberData;
    using Record = NumberData;
};

// What a tween of kind K plays: a list of segments, or the one number record.
template <TweenKind K>
using TweenSegmentsOf = std::vector<typename TweenKindTraits<K>::Record>;
template <TweenKind K>
using TweenDataOf = std::conditional_t<K == TweenKind::Number, NumberData, TweenSegmentsOf<K>>;

}  // namespace Velmora::Tween
