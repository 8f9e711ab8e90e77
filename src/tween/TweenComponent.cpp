#include "tween/TweenComponent.h"

#include "platform/Log.h"
#include "tween/CTweenColor.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenNumber.h"
#include "tween/CTweenRotation.h"
#include "tween/CTweenScale.h"

namespace Velmora::Tween {

void TweenComponent::Setup(ITweenListener* listener) {
    // The chainers hold this component, not the inner tween, so swapping it is safe; a run
    // of the old one simply ends unheard.
    m_tween = CreateTween(listener);
}

void TweenComponent::Play() {
    if (!m_tween) {
        Host::Log::Error("tween '" + m_tweenData.m_id + "' on " + Object().Path() +
                         " played before it was set up; ignored");
        return;
    }
    m_tween->Play();
}

void TweenMove::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_type", m_type);
    v("m_moveData", m_moveData);
    v("m_loopData", m_loopData);
}
std::unique_ptr<ITween> TweenMove::CreateTween(ITweenListener* listener) {
    return std::make_unique<CTweenMove>(m_tweenData.m_id, m_type, &Object(), m_moveData, m_loopData,
                                        listener);
}

void TweenRotation::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_type", m_type);
    v("m_rotationData", m_rotationData);
    v("m_loopData", m_loopData);
}
std::unique_ptr<ITween> TweenRotation::CreateTween(ITweenListener* listener) {
    return std::make_unique<CTweenRotation>(m_tweenData.m_id, m_type, &Object(), m_rotationData, m_loopData,
                                            listener);
}

void TweenScale::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_type", m_type);
    v("m_scaleData", m_scaleData);
    v("m_loopData", m_loopData);
}
std::unique_ptr<ITween> TweenScale::CreateTween(ITweenListener* listener) {
    return std::make_unique<CTweenScale>(m_tweenData.m_id, m_type, &Object(), m_scaleData, m_loopData,
                                         listener);
}

void TweenFade::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_type", m_type);
    v("m_fadeData", m_fadeData);
    v("m_loopData", m_loopData);
    v("m_shouldFlipOnStart", m_shouldFlipOnStart);
}
std::unique_ptr<ITween> TweenFade::CreateTween(ITweenListener* listener) {
    auto fade = std::make_unique<CTweenFade>(m_tweenData.m_id, m_type, &Object(), m_fadeData, m_loopData,
                                             m_shouldFlipOnStart);
    fade->Setup(listener);
    return fade;
}

void TweenColor::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_type", m_type);
    v("m_colorData", m_colorData);
    v("m_loopData", m_loopData);
}
std::unique_ptr<ITween> TweenColor::CreateTween(ITweenListener* listener) {
    return std::make_unique<CTweenColor>(m_tweenData.m_id, m_type, &Object(), m_colorData, m_loopData,
                                         listener);
}

void TweenNumber::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_type", m_type);
    v("m_numData", m_numData);
    v("m_loopData", m_loopData);
}
std::unique_ptr<ITween> TweenNumber::CreateTween(ITweenListener* listener) {
    return std::make_unique<CTweenNumber>(m_tweenData.m_id, m_type, &Object(), m_numData, m_loopData,
                                          listener);
}

}  // namespace Velmora::Tween
