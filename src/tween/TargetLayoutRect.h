/*
 * A tween target for objects that need nothing but their rectangle: three record kinds are read
 * from and written to the same LayoutRect.
 */
#pragma once
#include "platform/SceneObject.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

class TargetLayoutRect : public ITweenTarget<TweenMoveData>,
                         public ITweenTarget<TweenRotationData>,
                         public ITweenTarget<TweenScaleData> {
public:
    // A null object is accepted and gives an invalid target.
    explicit TargetLayoutRect(Host::SceneObject* object) : m_layoutRect(object ? &object->Rect() : nullptr) {}
    bool IsValid() const { return m_layoutRect != nullptr; }

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(TweenMoveData& data) override;
    // Declaring this overload hides the inherited ones of the same name, which is why the using
    // lines have to bring them back.
    TargetSlots DirectSlots(const TweenMoveData& data) override;
    // The other kinds keep the plain path.
    using ITweenTarget<TweenRotationData>::DirectSlots;
    using ITweenTarget<TweenScaleData>::DirectSlots;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(TweenScaleData& data) override;

    // Not owned: the target must not be used after this rectangle is gone.
    Host::LayoutRect* m_layoutRect;
};

}  // namespace Velmora::Tween
