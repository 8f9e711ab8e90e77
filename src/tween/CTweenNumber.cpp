/*
 * Plays a single from-to segment directly on the core tween, without the segment list that the
 * other typed tweens use.
 */
#include "tween/CTweenNumber.h"

namespace Velmora::Tween {

CTweenNumber::CTweenNumber(std::string id, TargetType kind, Host::SceneObject* object, const NumberData& data)
    : CTweenBase(std::move(id), kind, object), m_data(data) {}

CTweenNumber::CTweenNumber(std::string id, TargetType kind, Host::SceneObject* object, const NumberData& data,
                           const LoopData& loop, ITweenListener* listener)
    : CTweenBase(std::move(id), kind, object, loop, listener), m_data(data) {}

void CTweenNumber::Play() {
    // Both ends come from m_data, so playing 0 to 100 again starts at 0 even if 60 is showing.
    m_tween.Play(TweenLerpData(m_data.m_from, m_data.m_to,
                               TweenData(TweenType::To, m_data.m_easeType, m_data.m_timeData)),
                 m_loop);
}

}  // namespace Velmora::Tween
