/*
 * Turns color segments into four-value ends and hands them to the shared segment player, together
 * with the loop held by the base.
 */
#include "tween/CTweenColor.h"

#include "tween/TweenSegments.h"

namespace Velmora::Tween {

// Wraps the single color in a one-element list with a To segment, so Play needs no separate path
// for it.
CTweenColor::CTweenColor(Host::SceneObject* object, Host::Color color, float duration, float delay,
                         Easing ease, TargetType type, ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener),
      m_data{ColorData(color, TweenData(TweenType::To, ease, TimeData(duration, delay)))} {}

CTweenColor::CTweenColor(std::string id, TargetType type, Host::SceneObject* object,
                         std::vector<ColorData> data)
    : CTweenBase(std::move(id), type, object), m_data(std::move(data)) {}

CTweenColor::CTweenColor(std::string id, TargetType type, Host::SceneObject* object,
                         std::vector<ColorData> data, const LoopData& loop, ITweenListener* listener)
    : CTweenBase(std::move(id), type, object, loop, listener), m_data(std::move(data)) {}

void CTweenColor::Play() {
    // The order is r, g, b, a: a color of (1, 0, 0, 0.5) becomes {1, 0, 0, 0.5}.
    PlaySegments(m_tween, m_data, m_loop, [](const ColorData& d) {
        return FloatArray{d.m_color.r, d.m_color.g, d.m_color.b, d.m_color.a};
    });
}

}  // namespace Velmora::Tween
