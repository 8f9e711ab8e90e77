#pragma once
// Where a player's finger goes to tap an object: on what is drawn of it, inside the rectangle
// that answers (its hotspot), at a size a finger can hit. The walkthrough aims every tap with
// it, and the hotspot test taps every spot of every room at the points it spreads over a
// picture.
//
// The picture of an object is what the player sees of it: the images of it and its children
// drawn visibly. A spot drawn (nearly) invisibly over a background stands for what its
// siblings draw: a glow laid over the drawn door, say. With neither, it is its own rectangle.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/World.h"

namespace Host {
class EventSystem;
class SceneObject;
}  // namespace Host

namespace Duskmoor {

struct TapAim {
    bool found = false;
    Host::Vector2 point{};
    // When nothing is found: what keeps a finger from the object, for the step's error line.
    std::string why;
    // When what the finger lands on is narrower than a finger: what and by how much.
    std::string tooSmall;
};

class TapAimer {
public:
    // A finger's width at the screen's shape (Host::Screen::FingerPixels).
    static float FingerPixels() { return Host::Screen::FingerPixels(); }
    // Points spread over the object's picture, its middle first (screen pixels).
    static std::vector<Host::Vector2> PicturePoints(const Host::SceneObject& o);
    // The first point of the picture where a tap reaches the object (it or a child of it is
    // the topmost raycast target there), and whether what it lands on is a finger wide.
    static TapAim Aim(const Host::EventSystem& events, Host::SceneObject& o);
    // Empty when the target is a finger wide; otherwise a line saying how wide it is.
    static std::string TooSmall(const Host::SceneObject& target);
    // Whether a tap at `point` reaches `o`, and otherwise why not.
    static bool Answers(const Host::EventSystem& events, Host::SceneObject& o, Host::Vector2 point,
                        std::string* why = nullptr);
};

}  // namespace Duskmoor
