#pragma once
// Pointer events as the host dispatches them to UI elements. Positions are screen pixels with
// the origin at the bottom-left corner and y growing upwards.
#include "platform/Math.h"

namespace Host {

class SceneObject;

// Stored by number in content (EventTrigger entries).
enum class PointerEventKind { Down = 0, Up = 1, Click = 2, BeginDrag = 3, Drag = 4, EndDrag = 5 };
constexpr int kPointerEventKindCount = 6;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};
    // Movement since this pointer's previous event.
    Vector2 delta{};
    Vector2 pressPosition{};
    bool dragging = false;
    // What the pointer is over now (the topmost raycast target), and what it went down on.
    SceneObject* hit = nullptr;
    SceneObject* pressHit = nullptr;
    // The element that receives this event.
    SceneObject* target = nullptr;
};

// A component that takes pointer events. The event system sends a kind to the nearest object
// on the hit's ancestor chain that has a handler for it; every handler of that object gets it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool HandlesPointer(PointerEventKind kind) const = 0;
    virtual void OnPointer(PointerEventKind kind, const PointerEventData& data) = 0;
};

}  // namespace Host
