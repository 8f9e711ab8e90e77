/*
 * Turns a target type into a word for the factory's error lines, with "?" for a number that
 * matches no enumerator.
 */
#include "tween/TweenTargetFactory.h"

namespace Velmora::Tween {

const char* TargetTypeName(TargetType type) {
    switch (type) {
        case TargetType::Image:
            return "Image";
        case TargetType::AlphaGroup:
            return "AlphaGroup";
        case TargetType::LayoutRect:
            return "LayoutRect";
        case TargetType::Text:
            return "Text";
    }
    return "?";
}

}  // namespace Velmora::Tween
