#pragma once
// The typed tweens: one form for every kind of value, set up from named parameters,
//
//     CTweenMove move({.type = TargetType::Image, .object = door,
//                      .data = {MoveData({0, -100}, 1.0f, TweenType::By, Easing::OutQuad, 0.0f)}});
//
// Play starts the first segment from the object's current value; To segments end at their
// value, By segments add it to their start, and each end is the next start.
#include <optional>
#include <string>
#include <utility>

#include "tween/CTweenBase.h"
#include "tween/TweenKind.h"

namespace Velmora::Tween {

template <TweenKind K>
struct TweenParams {
    // The object driven; every tween names it, so it comes first.
    Host::SceneObject* object = nullptr;
    // The tween id; left out, it is the object's name. (Every parameter has an initialiser,
    // so a designated list may leave any of them out without a warning.)
    std::optional<std::string> id{};
    TargetType type = TargetType::Image;
    TweenDataOf<K> data{};
    LoopData loop{};
    ITweenListener* listener = nullptr;
    // Fades only. Play first shows the object fully transparent (when the last segment fades
    // in to 1 or more) or fully opaque (any other fade) and runs from there, whatever the
    // object showed before.
    bool flipOnStart = false;
};

template <TweenKind K>
class CTypedTween : public CTweenBase<typename TweenKindTraits<K>::Values> {
    using Base = CTweenBase<typename TweenKindTraits<K>::Values>;

public:
    using Params = TweenParams<K>;

    explicit CTypedTween(Params p)
        : Base(p.id ? std::move(*p.id) : NameOf(p.object), p.type, p.object, p.loop, p.listener),
          m_data(std::move(p.data)),
          m_shouldFlipOnStart(p.flipOnStart) {}

    void Play() override;

    // Replaces the segments, the loop and the flip flag for the next Play.
    void Init(TweenDataOf<K> data, const LoopData& loop, bool flipOnStart = false) {
        m_data = std::move(data);
        this->m_loop = loop;
        m_shouldFlipOnStart = flipOnStart;
    }

    TweenDataOf<K> m_data;
    bool m_shouldFlipOnStart = false;
};

// Moves a rectangle's anchored position.
using CTweenMove = CTypedTween<TweenKind::Move>;
// Turns a rectangle about the viewer axis. It starts from the whole-degree angle read in
// [0, 360], so a To of 0 from 350 turns back through 350 degrees, not forward through 10.
using CTweenRotation = CTypedTween<TweenKind::Rotation>;
using CTweenScale = CTypedTween<TweenKind::Scale>;
// Fades an image, a text or an alpha group.
using CTweenFade = CTypedTween<TweenKind::Fade>;
using CTweenColor = CTypedTween<TweenKind::Color>;
// Counts a number from m_from to m_to; the shown value is never read back.
using CTweenNumber = CTypedTween<TweenKind::Number>;

extern template class CTypedTween<TweenKind::Move>;
extern template class CTypedTween<TweenKind::Rotation>;
extern template class CTypedTween<TweenKind::Scale>;
extern template class CTypedTween<TweenKind::Fade>;
extern template class CTypedTween<TweenKind::Color>;
extern template class CTypedTween<TweenKind::Number>;

}  // namespace Velmora::Tween
