#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"

namespace Velmora::Tween {

// Turns a rectangle about the viewer axis. It starts from the whole-degree angle read in
// [0, 360], so a To of 0 from 350 turns back through 350 degrees, not forward through 10.
class CTweenRotation : public CTweenBase<TweenRotationData> {
public:
    CTweenRotation(TargetType type, Host::SceneObject* object, const RotationData& data,
                   ITweenListener* listener = nullptr);
    CTweenRotation(Host::SceneObject* object, float rotation, float duration, Easing ease, TargetType type,
                   ITweenListener* listener = nullptr);
    CTweenRotation(std::string id, TargetType type, Host::SceneObject* object, const RotationData& data,
                   ITweenListener* listener = nullptr);
    CTweenRotation(std::string id, TargetType type, Host::SceneObject* object,
                   std::vector<RotationData> data);
    CTweenRotation(std::string id, TargetType type, Host::SceneObject* object, std::vector<RotationData> data,
                   const LoopData& loop, ITweenListener* listener = nullptr);

    void Play() override;

    std::vector<RotationData> m_data;
};

}  // namespace Velmora::Tween
