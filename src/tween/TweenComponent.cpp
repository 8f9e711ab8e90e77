/*
 * Builds and plays the tween that a component's designer fields describe. Setup has CreateTween
 * make a typed tween from those fields and keeps it in m_tween, which Play then starts. Setup
 * therefore has to come before Play.
 */
#include "tween/TweenComponent.h"

#include "platform/Log.h"
#include "tween/CTypedTween.h"

namespace Velmora::Tween {

void TweenComponent::Setup(ITweenListener* listener) {
    // The chainers hold this component, not the inner tween, so swapping it is safe; a run
    // of the old one simply ends unheard.
    m_tween = CreateTween(listener);
}

// Stop and FastForward do nothing without an inner tween, but Play logs the id and the object's
// path, so a missed Setup shows up.
void TweenComponent::Play() {
    if (!m_tween) {
        Host::Log::Error("tween '" + m_tweenData.m_id + "' on " + Object().Path() +
                         " played before it was set up; ignored");
        return;
    }
    m_tween->Play();
}

template <TweenKind K>
void TweenComponentOf<K>::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_type", m_type);
    v(this->kDataField, this->Data());
    v("m_loopData", m_loopData);
    // Only the Fade fields declare this flag; for other kinds the statement is discarded at
    // compile time, where a plain if would not build.
    if constexpr (K == TweenKind::Fade) v("m_shouldFlipOnStart", this->m_shouldFlipOnStart);
}

template <TweenKind K>
std::unique_ptr<ITween> TweenComponentOf<K>::CreateTween(ITweenListener* listener) {
    bool flipOnStart = false;
    if constexpr (K == TweenKind::Fade) flipOnStart = this->m_shouldFlipOnStart;
    return std::make_unique<CTypedTween<K>>(TweenParams<K>{.object = &Object(),
                                                           .id = m_tweenData.m_id,
                                                           .type = m_type,
                                                           .data = this->Data(),
                                                           .loop = m_loopData,
                                                           .listener = listener,
                                                           .flipOnStart = flipOnStart});
}

// The template bodies are here and the header declares these instances extern, so a new kind needs
// a line in both places.
template class TweenComponentOf<TweenKind::Move>;
template class TweenComponentOf<TweenKind::Rotation>;
template class TweenComponentOf<TweenKind::Scale>;
template class TweenComponentOf<TweenKind::Fade>;
template class TweenComponentOf<TweenKind::Color>;
template class TweenComponentOf<TweenKind::Number>;

}  // namespace Velmora::Tween
