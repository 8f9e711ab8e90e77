/*
 * Stores scale changes as a list of segments and plays them through the shared segment player,
 * with x and y as separate values. Single changes become one-element lists, so they run the same
 * way as longer ones.
 */
#include "tween/CTweenScale.h"

#include "tween/TweenSegments.h"

namespace Velmora::Tween {

CTweenScale::CTweenScale(std::string id, Host::SceneObject* object, Host::Vector2 scale, float duration,
                         float delay, Easing ease, TargetType type, ITweenListener* listener)
    : CTweenBase(std::move(id), type, object, LoopData(0), listener),
      m_data{ScaleData(scale, duration, ease, delay)} {}

// Delegates to the form above with the object's name as id, so the segment is built in one place.
// A null object gives an empty id.
CTweenScale::CTweenScale(Host::SceneObject* object, Host::Vector2 scale, float duration, float delay,
                         Easing ease, TargetType type, ITweenListener* listener)
    : CTweenScale(NameOf(object), object, scale, duration, delay, ease, type, listener) {}

CTweenScale::CTweenScale(TargetType type, Host::SceneObject* object, const ScaleData& data,
                         ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener), m_data{data} {}

CTweenScale::CTweenScale(std::string id, TargetType type, Host::SceneObject* object,
                         std::vector<ScaleData> data)
    : CTweenBase(std::move(id), type, object), m_data(std::move(data)) {}

// The list and the id are taken by value and moved on, so a caller that passes temporaries avoids
// a copy.
CTweenScale::CTweenScale(std::string id, TargetType type, Host::SceneObject* object,
                         std::vector<ScaleData> data, const LoopData& loop, ITweenListener* listener)
    : CTweenBase(std::move(id), type, object, loop, listener), m_data(std::move(data)) {}

void CTweenScale::Play() {
    PlaySegments(m_tween, m_data, m_loop, [](const ScaleData& d) {
        // The two axes may differ: (2, 1) stretches x and leaves y at 1.
        return FloatArray{d.m_scale.x, d.m_scale.y};
    });
}

}  // namespace Velmora::Tween
