#pragma once
// The show and hide tweens that puzzle entities and their container carry on their own object.
#include <string>

#include "platform/SceneObject.h"
#include "tween/ITween.h"

namespace Velmora::Puzzle {

// Finds the object's own tweens with the two ids (the first of each) and makes `listener`
// hear every tween on the object. A missing one is left as it was.
void TakeShowHideTweens(Host::SceneObject& object, const std::string& showId, const std::string& hideId,
                        Tween::ITweenListener* listener, Tween::ITween*& show, Tween::ITween*& hide);

}  // namespace Velmora::Puzzle
