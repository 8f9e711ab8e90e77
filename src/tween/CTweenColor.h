/*
 * Tweens an object's color through a list of segments, which is kept so that the tween can be
 * played again.
 */
#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"

namespace Velmora::Tween {

class CTweenColor : public CTweenBase<TweenColorData> {
public:
    CTweenColor(Host::SceneObject* object, Host::Color color, float duration, float delay, Easing ease,
                TargetType type, ITweenListener* listener = nullptr);
    // Takes no listener; Setup can supply one later.
    CTweenColor(std::string id, TargetType type, Host::SceneObject* object, std::vector<ColorData> data);
    CTweenColor(std::string id, TargetType type, Host::SceneObject* object, std::vector<ColorData> data,
                const LoopData& loop, ITweenListener* listener = nullptr);

    void Play() override;

    // Read when Play runs, so fill or change it before that call.
    std::vector<ColorData> m_data;
};

}  // namespace Velmora::Tween
