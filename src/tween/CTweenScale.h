/*
 * Scales an object on two axes through a list of segments that Play reads. The constructors only
 * set the tween up; Play starts it.
 */
#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"

namespace Velmora::Tween {

class CTweenScale : public CTweenBase<TweenScaleData> {
public:
    CTweenScale(std::string id, Host::SceneObject* object, Host::Vector2 scale, float duration, float delay,
                Easing ease, TargetType type, ITweenListener* listener = nullptr);
    CTweenScale(Host::SceneObject* object, Host::Vector2 scale, float duration, float delay, Easing ease,
                TargetType type, ITweenListener* listener = nullptr);
    // Keeps the segment's own timing and type, where the forms taking a scale build the segment
    // from loose arguments.
    CTweenScale(TargetType type, Host::SceneObject* object, const ScaleData& data,
                ITweenListener* listener = nullptr);
    CTweenScale(std::string id, TargetType type, Host::SceneObject* object, std::vector<ScaleData> data);
    CTweenScale(std::string id, TargetType type, Host::SceneObject* object, std::vector<ScaleData> data,
                const LoopData& loop, ITweenListener* listener = nullptr);

    void Play() override;

    // Must hold the wanted segments before Play is called, since the loop and listener are kept
    // apart from it in the base.
    std::vector<ScaleData> m_data;
};

}  // namespace Velmora::Tween
