#pragma once
// Pointer dispatch over the UI tree of a world.
//
// The device layer feeds raw pointer events (screen pixels, origin bottom-left, y up) between
// frames. The topmost active raycast target under the pointer is the hit (reverse drawing
// order, rotated rectangles honoured, subtrees of alpha groups that do not block input
// skipped). Each event kind goes to the nearest object on the hit's ancestor chain that
// handles that kind. Up and drag events stay with what the pointer went down on; a drag
// starts after kDragThreshold pixels of travel; a click fires when the pointer goes up over
// the element it went down on and no drag began.
#include <memory>
#include <vector>

#include "platform/PointerEvent.h"

namespace Host {

class World;
class SceneObject;
class Component;
class Canvas;

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    explicit EventSystem(World* world = nullptr);

    // The dispatcher of the running game; the device layer sets it. Null without one.
    static EventSystem* Current();
    static void SetCurrent(EventSystem* system);

    void SetWorld(World* world) { m_world = world; }
    World* GetWorld() const { return m_world; }

    void PointerDown(int pointerId, Vector2 screen);
    void PointerMove(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    // Ends every gesture without clicks (focus lost, scene load).
    void CancelAll();

    // The topmost raycast target at a screen point, or null.
    SceneObject* Raycast(Vector2 screen) const;
    bool IsPointerDown(int pointerId) const;
    size_t TrackedPointers() const { return m_pointers.size(); }

    // The world's canvas roots in drawing order (sorting order, then scene order).
    static void CanvasRoots(const World& world, std::vector<SceneObject*>& out);
    // Whether a component's own object takes raycasts: an active, enabled raycast-target
    // image or text, not under a group that lets input through.
    static bool IsRaycastTarget(const SceneObject& o);
    // Whether the alpha groups above an object leave it interactable.
    static bool GroupsAllowInteraction(const SceneObject& o);
    // Screen point -> main camera viewport (0..1 on both axes).
    static Vector2 ScreenToViewport(Vector2 screen);

private:
    struct Target {
        SceneObject* object = nullptr;
        std::weak_ptr<Component*> token;  // a handler on it: expires when it is freed
        bool Alive() const;
    };
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool dragged = false;  // the threshold was passed at some point
        Vector2 position{};
        Vector2 pressPosition{};
        Target pressHit;
        Target upTarget;
        Target clickTarget;
        Target dragTarget;
    };

    PointerState* State(int pointerId, bool create);
    void Forget(int pointerId);
    static Target FindHandler(SceneObject* from, PointerEventKind kind);
    static Target FindDragHandler(SceneObject* from);
    static void Send(const Target& t, PointerEventKind kind, PointerEventData& data);
    SceneObject* RaycastIn(SceneObject& o, Vector2 screen, bool groupsBlock) const;

    World* m_world;
    std::vector<PointerState> m_pointers;
    mutable std::vector<SceneObject*> m_canvasScratch;
};

}  // namespace Host
