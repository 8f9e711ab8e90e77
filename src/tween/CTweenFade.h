#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"

namespace Velmora::Tween {

// Fades an image, a text or an alpha group. With flip on start, Play first shows the object
// fully transparent (when the last segment fades in to 1 or more) or fully opaque (any other
// fade) and runs from there, whatever the object showed before.
class CTweenFade : public CTweenBase<TweenFadeData> {
public:
    CTweenFade(Host::SceneObject* object, float alpha, float duration, TargetType type,
               bool shouldFlipOnStart, ITweenListener* listener = nullptr);
    CTweenFade(Host::SceneObject* object, float alpha, float duration, float delay, Easing ease,
               ITweenListener* listener, TargetType type);
    CTweenFade(TargetType type, Host::SceneObject* object, const FadeData& data);
    CTweenFade(std::string id, TargetType type, Host::SceneObject* object, std::vector<FadeData> data,
               bool shouldFlipOnStart);
    CTweenFade(TargetType type, Host::SceneObject* object, std::vector<FadeData> data,
               bool shouldFlipOnStart);
    CTweenFade(std::string id, TargetType type, Host::SceneObject* object, std::vector<FadeData> data,
               const LoopData& loop, bool shouldFlipOnStart);

    // Replaces the segments, the loop and the flip flag for the next Play.
    void Init(std::vector<FadeData> data, const LoopData& loop, bool flipOnStart);
    void Play() override;

    std::vector<FadeData> m_data;
    bool m_shouldFlipOnStart = false;
};

}  // namespace Velmora::Tween
