/*
 * Lets one image be tweened in five ways by passing each record kind to the matching TargetOps
 * function. Move, rotation and scale go to the cached rectangle, fade and colour to the image's
 * own colour. Moves can also skip the virtual write through DirectSlots.
 */
#include "tween/TargetImage.h"

#include <typeinfo>

#include "tween/TargetOps.h"

namespace Velmora::Tween {

TargetImage::TargetImage(Host::SceneObject* object) {
    if (!object) return;
    m_image = object->GetComponent<Host::Image>();
    // Set only together with the image, so the one test in IsValid covers both pointers that the
    // methods below dereference.
    if (m_image) m_rect = &object->Rect();
}

TweenMoveData& TargetImage::GetTargetData(TweenMoveData& data) {
    TargetOps::ReadMove(*m_rect, data);
    return data;
}
void TargetImage::SetTargetData(TweenMoveData& data) {
    TargetOps::WriteMove(*m_rect, data);
}
TargetSlots TargetImage::DirectSlots(const TweenMoveData& data) {
    // A game's subclass may write moves its own way; only this class's write is the plain store.
    if (typeid(*this) != typeid(TargetImage)) return {};
    return TargetOps::MoveSlots(*m_rect, data);
}

TweenRotationData& TargetImage::GetTargetData(TweenRotationData& data) {
    TargetOps::ReadRotation(*m_rect, data);
    return data;
}
void TargetImage::SetTargetData(TweenRotationData& data) {
    TargetOps::WriteRotation(*m_rect, data);
}

TweenScaleData& TargetImage::GetTargetData(TweenScaleData& data) {
    TargetOps::ReadScale(*m_rect, data);
    return data;
}
void TargetImage::SetTargetData(TweenScaleData& data) {
    TargetOps::WriteScale(*m_rect, data);
}

TweenFadeData& TargetImage::GetTargetData(TweenFadeData& data) {
    TargetOps::ReadAlpha(m_image->color, data);
    return data;
}
void TargetImage::SetTargetData(TweenFadeData& data) {
    // Fade and colour share one colour: a four-value colour record also writes what a fade writes,
    // so when both run the later write wins.
    TargetOps::WriteAlpha(m_image->color, data);
}

TweenColorData& TargetImage::GetTargetData(TweenColorData& data) {
    TargetOps::ReadColor(m_image->color, data);
    return data;
}
void TargetImage::SetTargetData(TweenColorData& data) {
    // The flag lives in the target, so a record with too many values is logged once per target and
    // not on every write.
    TargetOps::WriteColor(m_image->color, data, m_reportedColor);
}

}  // namespace Velmora::Tween
