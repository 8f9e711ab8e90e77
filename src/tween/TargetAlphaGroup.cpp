/*
 * Connects a one-value fade record to an alpha group's alpha, and derives the group's input flags
 * from that same value on each write.
 */
#include "tween/TargetAlphaGroup.h"

namespace Velmora::Tween {

TargetAlphaGroup::TargetAlphaGroup(Host::SceneObject* object) {
    // A null object leaves the group pointer null; check IsValid first, since reads and writes
    // dereference it unchecked.
    if (!object) return;
    m_alphaGroup = object->GetComponent<Host::AlphaGroup>();
    if (!m_alphaGroup) m_alphaGroup = &object->AddComponent<Host::AlphaGroup>();
}

TweenFadeData& TargetAlphaGroup::GetTargetData(TweenFadeData& data) {
    data.TargetData = {m_alphaGroup->alpha};
    return data;
}

void TargetAlphaGroup::SetTargetData(TweenFadeData& data) {
    if (data.TargetData.empty()) return;
    const float alpha = data.TargetData[0];
    const bool opaque = alpha >= 1.0f;
    m_alphaGroup->interactable = opaque;
    m_alphaGroup->blocksRaycasts = opaque;
    m_alphaGroup->alpha = alpha;
}

}  // namespace Velmora::Tween
