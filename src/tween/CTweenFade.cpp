/*
 * Builds fades as lists of alpha segments and runs them through the shared segment player. A
 * single fade becomes a one-element list, and Init can swap the list later. Play may first
 * overwrite the shown alpha; this must come before the segments start, because the first one
 * begins at the object's current value.
 */
#include "tween/CTweenFade.h"

#include "tween/TweenSegments.h"

namespace Velmora::Tween {

// The short form: linear easing and no delay argument.
CTweenFade::CTweenFade(Host::SceneObject* object, float alpha, float duration, TargetType type,
                       bool shouldFlipOnStart, ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener),
      m_data{FadeData(alpha, TweenData(TweenType::To, Easing::Linear, TimeData(duration)))},
      m_shouldFlipOnStart(shouldFlipOnStart) {}

CTweenFade::CTweenFade(Host::SceneObject* object, float alpha, float duration, float delay, Easing ease,
                       ITweenListener* listener, TargetType type)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener),
      m_data{FadeData(alpha, duration, ease, delay)} {}

CTweenFade::CTweenFade(TargetType type, Host::SceneObject* object, const FadeData& data)
    : CTweenBase(NameOf(object), type, object), m_data{data} {}

CTweenFade::CTweenFade(std::string id, TargetType type, Host::SceneObject* object, std::vector<FadeData> data,
                       bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, object),
      m_data(std::move(data)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}

// The id is the object's name; a null object gives an empty id, which CTweenChainer::PlayTween
// ignores.
CTweenFade::CTweenFade(TargetType type, Host::SceneObject* object, std::vector<FadeData> data,
                       bool shouldFlipOnStart)
    : CTweenFade(NameOf(object), type, object, std::move(data), shouldFlipOnStart) {}

CTweenFade::CTweenFade(std::string id, TargetType type, Host::SceneObject* object, std::vector<FadeData> data,
                       const LoopData& loop, bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, object, loop, nullptr),
      m_data(std::move(data)),
      m_shouldFlipOnStart(shouldFlipOnStart) {}

// Only stores the new values; nothing starts until Play is called.
void CTweenFade::Init(std::vector<FadeData> data, const LoopData& loop, bool flipOnStart) {
    m_data = std::move(data);
    m_loop = loop;
    m_shouldFlipOnStart = flipOnStart;
}

void CTweenFade::Play() {
    // The empty check must come before back(), which is undefined on an empty list.
    if (m_shouldFlipOnStart && !m_data.empty() && m_tween.HasTarget()) {
        // Only the last segment decides. To segments ending at 0 and then 1 start from 0, so the
        // first has nothing to change; a last end of 0.5 starts from 1.
        m_tween.SetValues(FloatArray{m_data.back().m_alpha >= 1.0f ? 0.0f : 1.0f});
    }
    PlaySegments(m_tween, m_data, m_loop, [](const FadeData& d) { return FloatArray{d.m_alpha}; });
}

}  // namespace Velmora::Tween
