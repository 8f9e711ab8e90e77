/*
 * Passes move, rotation and scale records to the TargetOps functions for one rectangle. The
 * pointer is not tested here, so IsValid has to hold before a call.
 */
#include "tween/TargetLayoutRect.h"

#include <typeinfo>

#include "tween/TargetOps.h"

namespace Velmora::Tween {

TweenMoveData& TargetLayoutRect::GetTargetData(TweenMoveData& data) {
    TargetOps::ReadMove(*m_layoutRect, data);
    return data;
}
void TargetLayoutRect::SetTargetData(TweenMoveData& data) {
    TargetOps::WriteMove(*m_layoutRect, data);
}
// Answers for moves alone; the other two kinds inherit the empty answer, whose count of 0 sends
// their values through SetTargetData.
TargetSlots TargetLayoutRect::DirectSlots(const TweenMoveData& data) {
    // A game's subclass may write moves its own way; only this class's write is the plain store.
    if (typeid(*this) != typeid(TargetLayoutRect)) return {};
    return TargetOps::MoveSlots(*m_layoutRect, data);
}

TweenRotationData& TargetLayoutRect::GetTargetData(TweenRotationData& data) {
    // Not the inverse of the write: a rotation of 12.4 is stored as given but reads back as 12.
    TargetOps::ReadRotation(*m_layoutRect, data);
    return data;
}
void TargetLayoutRect::SetTargetData(TweenRotationData& data) {
    TargetOps::WriteRotation(*m_layoutRect, data);
}

TweenScaleData& TargetLayoutRect::GetTargetData(TweenScaleData& data) {
    TargetOps::ReadScale(*m_layoutRect, data);
    return data;
}
void TargetLayoutRect::SetTargetData(TweenScaleData& data) {
    TargetOps::WriteScale(*m_layoutRect, data);
}

}  // namespace Velmora::Tween
