#pragma once
// Menus without a pointer: Tab and the arrow keys move a visible focus over what a finger
// could press (buttons, sliders and whatever else answers a tap at its centre, so whatever an
// alert or panel covers is out of reach here too), Enter or Space presses the focused element through
// the same pointer path as a tap, the arrows and the wheel move a slider.
//
// The focus is drawn as a frame on a canvas of its own above everything else. It appears at
// the first key and goes when a pointer is used or the focused element can no longer be
// reached (its panel closed).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/LayoutRect.h"

namespace Host {

class EventSystem;
class SceneObject;
class Component;
class World;

enum class FocusKey { Next, Previous, Left, Right, Up, Down, Press };

class KeyboardFocus {
public:
    static constexpr float kSliderStep = 0.1f;
    // The pointer id a keyboard press goes through the event system with.
    static constexpr int kPointerId = 0x40000000;

    explicit KeyboardFocus(EventSystem& events);
    ~KeyboardFocus();
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // A key; true when it moved the focus, pressed or moved something.
    bool Key(FocusKey key);
    // A wheel turn (positive: up, away from the player) at a screen point: moves the slider
    // under the point, or the focused one.
    bool Wheel(Vector2 screen, float steps);
    // A pointer went down: the focus frame goes until the next key.
    void PointerUsed();
    // Once a frame, before drawing: drops a focus that cannot be reached any more and puts
    // the frame around the focused element.
    void Update();

    SceneObject* Focused() const;
    EventSystem& Events() const { return m_events; }
    // What the keys can reach now, in reading order (top to bottom, then left to right).
    std::vector<SceneObject*> Reachable() const;

private:
    struct Held {
        SceneObject* object = nullptr;
        std::weak_ptr<Component*> token;
        bool Alive() const;
    };
    void Focus(SceneObject* object);
    bool Move(FocusKey key, const std::vector<SceneObject*>& reachable);
    void ShowFrame(bool shown);

    EventSystem& m_events;
    Held m_focus;
    bool m_shown = false;
    SceneObject* m_frameRoot = nullptr;
    SceneObject* m_edges[4] = {};
};

}  // namespace Host
