#pragma once
#include "platform/Widgets.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

// Fades a whole subtree. The group takes input only while fully opaque, so a panel that is
// fading in or out cannot be tapped half-way.
class TargetAlphaGroup : public ITweenTarget<TweenFadeData> {
public:
    // Adds an alpha group to the object when it has none.
    explicit TargetAlphaGroup(Host::SceneObject* object);
    bool IsValid() const { return m_alphaGroup != nullptr; }

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;

    Host::AlphaGroup* m_alphaGroup = nullptr;
};

}  // namespace Velmora::Tween
