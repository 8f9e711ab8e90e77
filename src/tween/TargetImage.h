#pragma once
#include "platform/Widgets.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

// Move, rotation and scale on the image's rectangle; fade and colour on its colour.
class TargetImage : public ITweenTarget<TweenMoveData>,
                    public ITweenTarget<TweenRotationData>,
                    public ITweenTarget<TweenScaleData>,
                    public ITweenTarget<TweenFadeData>,
                    public ITweenTarget<TweenColorData> {
public:
    explicit TargetImage(Host::SceneObject* object);
    bool IsValid() const { return m_image != nullptr; }

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(TweenMoveData& data) override;
    TargetSlots DirectSlots(const TweenMoveData& data) override;
    // The other kinds keep the plain path.
    using ITweenTarget<TweenRotationData>::DirectSlots;
    using ITweenTarget<TweenScaleData>::DirectSlots;
    using ITweenTarget<TweenFadeData>::DirectSlots;
    using ITweenTarget<TweenColorData>::DirectSlots;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(TweenScaleData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(TweenColorData& data) override;

    Host::Image* m_image = nullptr;

private:
    Host::LayoutRect* m_rect = nullptr;  // the image's rectangle, kept to save a hop per write
    bool m_reportedColor = false;
};

}  // namespace Velmora::Tween
