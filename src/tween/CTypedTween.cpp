/*
 * Holds the one Play body shared by all kinds of typed tween, with the differences between kinds
 * settled at compile time.
 */
#include "tween/CTypedTween.h"

#include "tween/TweenSegments.h"

namespace Velmora::Tween {

template <TweenKind K>
void CTypedTween<K>::Play() {
    // Must be if constexpr: the other branch uses m_data as a list, which number data is not.
    if constexpr (K == TweenKind::Number) {
        this->m_tween.Play(TweenLerpData(m_data.m_from, m_data.m_to,
                                         TweenData(TweenType::To, m_data.m_easeType, m_data.m_timeData)),
                           this->m_loop);
    } else {
        if constexpr (K == TweenKind::Fade) {
            if (m_shouldFlipOnStart && !m_data.empty() && this->m_tween.HasTarget()) {
                this->m_tween.SetValues(FloatArray{m_data.back().m_alpha >= 1.0f ? 0.0f : 1.0f});
            }
        }
        PlaySegments(this->m_tween, m_data, this->m_loop, &TweenKindTraits<K>::EndOf);
    }
}

// The Play body is visible only here, so a new kind needs a line here and a matching extern one in
// the header.
template class CTypedTween<TweenKind::Move>;
template class CTypedTween<TweenKind::Rotation>;
template class CTypedTween<TweenKind::Scale>;
template class CTypedTween<TweenKind::Fade>;
template class CTypedTween<TweenKind::Color>;
template class CTypedTween<TweenKind::Number>;

}  // namespace Velmora::Tween
