/*
 * Sorts an object's tweens by id and hooks them to one listener in a single pass.
 */
#include "puzzle/PuzzleTweens.h"

namespace Velmora::Puzzle {

void TakeShowHideTweens(Host::SceneObject& object, const std::string& showId, const std::string& hideId,
                        Tween::ITweenListener* listener, Tween::ITween*& show, Tween::ITween*& hide) {
    for (Tween::ITween* tween : object.GetComponents<Tween::ITween>()) {
        // If both ids are equal, a match fills show alone.
        if (tween->TweenId() == showId)
            show = tween;
        else if (tween->TweenId() == hideId)
            hide = tween;
        tween->Setup(listener);
    }
}

}  // namespace Velmora::Puzzle
