/*
 * Stores rotations as a list of segments and plays them through the shared segment player with one
 * value per end, the angle. A single rotation is kept as a one-element list, so Play has just one
 * path.
 */
#include "tween/CTweenRotation.h"

#include "tween/TweenSegments.h"

namespace Velmora::Tween {

CTweenRotation::CTweenRotation(TargetType type, Host::SceneObject* object, const RotationData& data,
                               ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener), m_data{data} {}

// The name is read once, here, so renaming the object later does not by itself change the tween
// id.
CTweenRotation::CTweenRotation(Host::SceneObject* object, float rotation, float duration, Easing ease,
                               TargetType type, ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener),
      m_data{RotationData(rotation, duration, ease, 0.0f)} {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Host::SceneObject* object,
                               const RotationData& data, ITweenListener* listener)
    : CTweenBase(std::move(id), type, object, LoopData(0), listener), m_data{data} {}

// Leaves the listener for Setup and the loop at the base's count of 0.
CTweenRotation::CTweenRotation(std::string id, TargetType type, Host::SceneObject* object,
                               std::vector<RotationData> data)
    : CTweenBase(std::move(id), type, object), m_data(std::move(data)) {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Host::SceneObject* object,
                               std::vector<RotationData> data, const LoopData& loop, ITweenListener* listener)
    : CTweenBase(std::move(id), type, object, loop, listener), m_data(std::move(data)) {}

void CTweenRotation::Play() {
    // The angle is not wrapped here: 450 is passed on as 450, not as 90.
    PlaySegments(m_tween, m_data, m_loop, [](const RotationData& d) { return FloatArray{d.m_rotation}; });
}

}  // namespace Velmora::Tween
