/*
 * Declares a tween whose segment list is filled by the constructors and turned into a run by Play.
 * Constructing one starts nothing: Play, or Start from the base, must follow.
 */
#pragma once
#include <string>
#include <vector>

#include "tween/CTweenBase.h"

namespace Velmora::Tween {

// Moves a rectangle's anchored position through a list of segments. Forms without an id
// take the object's name as the tween id.
class CTweenMove : public CTweenBase<TweenMoveData> {
public:
    CTweenMove(std::string id, Host::SceneObject* object, Host::Vector2 position, float duration, Easing ease,
               TargetType type, ITweenListener* listener = nullptr);
    // Differs from the next form only in the type of duration, so a plain float argument selects
    // that one and a RangeData this one.
    CTweenMove(Host::SceneObject* object, Host::Vector2 position, const RangeData& duration, Easing ease,
               TargetType type, ITweenListener* listener = nullptr);
    CTweenMove(Host::SceneObject* object, Host::Vector2 position, float duration, Easing ease,
               TargetType type, ITweenListener* listener = nullptr);
    CTweenMove(Host::SceneObject* object, std::vector<MoveData> data, TargetType type,
               ITweenListener* listener = nullptr);
    CTweenMove(TargetType type, Host::SceneObject* object, const MoveData& data);
    CTweenMove(std::string id, TargetType type, Host::SceneObject* object, std::vector<MoveData> data);
    // The one constructor that takes a loop; after the others, use SetLoop.
    CTweenMove(std::string id, TargetType type, Host::SceneObject* object, std::vector<MoveData> data,
               const LoopData& loop, ITweenListener* listener = nullptr);

    void Play() override;

    // Read when Play runs, so changes belong before that call.
    std::vector<MoveData> m_data;
};

}  // namespace Velmora::Tween
