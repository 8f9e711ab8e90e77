/*
 * Turns pointer down, move and up calls into events for components that implement IPointerHandler.
 * A press raycasts the canvases and fixes the receivers of Up, Click and drag events in a
 * PointerState kept per pointer id; later moves and the release look that state up, and the
 * release or CancelAll removes it. Handlers run synchronously inside Send and may press pointers
 * or free objects, so targets carry an expiring token and the gesture is copied before release
 * events go out.
 */
#include "platform/EventSystem.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace Host {
namespace {
EventSystem* g_current = nullptr;

// HandlesPointer is asked on each call, so the answer can change at run time, as it does when an
// EventTrigger gains entries.
IPointerHandler* HandlerOn(const Component& c, PointerEventKind kind) {
    auto* h = dynamic_cast<IPointerHandler*>(const_cast<Component*>(&c));
    return h && h->HandlesPointer(kind) ? h : nullptr;
}
}  // namespace

EventSystem::EventSystem(World* world) : m_world(world) {}

EventSystem* EventSystem::Current() {
    return g_current;
}
void EventSystem::SetCurrent(EventSystem* system) {
    g_current = system;
}

// The token is tested before object is dereferenced, because the raw pointer does not show by
// itself that the object was freed. An inactive object counts as not alive and gets no events.
bool EventSystem::Target::Alive() const {
    if (!object) return false;
    auto t = token.lock();
    return t && *t && object->ActiveInHierarchy();
}

void EventSystem::CanvasRoots(const World& world, std::vector<SceneObject*>& out) {
    out.clear();
    for (const auto& r : world.Roots())
        if (r->ActiveSelf() && !r->IsDestroyed() && r->GetComponent<Canvas>()) out.push_back(r.get());
    // A handful of canvases, sorted every frame: an insertion sort keeps scene order among
    // equals and needs no scratch memory.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t k = i; k > 0 && out[k - 1]->GetComponent<Canvas>()->sortingOrder >
                                        out[k]->GetComponent<Canvas>()->sortingOrder;
             --k)
            std::swap(out[k - 1], out[k]);
}

// Looks only at this object's images and texts; active state, groups and the rectangle are tested
// by RaycastIn.
bool EventSystem::IsRaycastTarget(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->enabled && img->raycastTarget)
            return true;
        if (auto* txt = dynamic_cast<const Text*>(c.get()); txt && txt->enabled && txt->raycastTarget)
            return true;
    }
    return false;
}

// Starts at the object itself. A group with ignoreParentGroups still has its own interactable flag
// tested before the walk stops.
bool EventSystem::GroupsAllowInteraction(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (const auto* g = p->GetComponent<AlphaGroup>()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

// On a 1920 pixel wide screen x = 480 gives 0.25. Nothing is clamped, so points off the screen
// fall outside 0..1.
Vector2 EventSystem::ScreenToViewport(Vector2 screen) {
    const Vector2 size = Screen::Size();
    return {screen.x / size.x, screen.y / size.y};
}

// A false groupsBlock does not end the descent, because a nested group with ignoreParentGroups
// replaces it: its subtree can be hit inside an outer group that lets input through. Children are
// tested even when the point lies outside their parent's rectangle.
SceneObject* EventSystem::RaycastIn(SceneObject& o, Vector2 screen, bool groupsBlock) const {
    if (!o.ActiveSelf() || o.IsDestroyed()) return nullptr;
    if (const auto* g = o.GetComponent<AlphaGroup>())
        groupsBlock = g->ignoreParentGroups ? g->blocksRaycasts : groupsBlock && g->blocksRaycasts;
    // Children are drawn over their parent, later siblings over earlier ones.
    const auto& kids = o.Children();
    for (size_t i = kids.size(); i-- > 0;)
        if (SceneObject* hit = RaycastIn(*kids[i], screen, groupsBlock)) return hit;
    if (groupsBlock && IsRaycastTarget(o) && o.Rect().ContainsWorldPoint(screen)) return &o;
    return nullptr;
}

SceneObject* EventSystem::Raycast(Vector2 screen) const {
    if (!m_world) return nullptr;
    CanvasRoots(*m_world, m_canvasScratch);
    for (size_t i = m_canvasScratch.size(); i-- > 0;)
        if (SceneObject* hit = RaycastIn(*m_canvasScratch[i], screen, true)) return hit;
    return nullptr;
}

EventSystem::Target EventSystem::FindHandler(SceneObject* from, PointerEventKind kind) {
    for (SceneObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (HandlerOn(*c, kind)) return {o, c->Handle()};
    return {};
}

// One object receives all three drag kinds. An object that handles only Drag therefore ends the
// search, and BeginDrag is not passed on to an ancestor.
EventSystem::Target EventSystem::FindDragHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (HandlerOn(*c, PointerEventKind::BeginDrag) || HandlerOn(*c, PointerEventKind::Drag) ||
                HandlerOn(*c, PointerEventKind::EndDrag))
                return {o, c->Handle()};
    return {};
}

// One component was enough to choose the target, but the event goes to each handler of this kind
// on the object, in component order.
void EventSystem::Send(const Target& t, PointerEventKind kind, PointerEventData& data) {
    if (!t.Alive()) return;
    data.target = t.object;
    // Index loop: a handler may add components to its object.
    const auto& comps = t.object->Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->IsActive()) break;  // a handler switched the element off
        if (IPointerHandler* h = HandlerOn(*c, kind)) h->OnPointer(kind, data);
    }
}

// The returned pointer goes stale once m_pointers grows or an entry is erased.
EventSystem::PointerState* EventSystem::State(int pointerId, bool create) {
    for (auto& p : m_pointers)
        if (p.id == pointerId) return &p;
    if (!create) return nullptr;
    m_pointers.push_back({});
    m_pointers.back().id = pointerId;
    return &m_pointers.back();
}

bool EventSystem::IsPointerDown(int pointerId) const {
    for (const auto& p : m_pointers)
        if (p.id == pointerId) return p.down;
    return false;
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    PointerState* s = State(pointerId, true);
    if (s->down) PointerUp(pointerId, s->position);  // a lost release: finish that gesture first
    // PointerUp ends in Forget, which erases the entry, so it is created anew here.
    s = State(pointerId, true);
    SceneObject* hit = Raycast(screen);
    *s = PointerState{};
    s->id = pointerId;
    s->down = true;
    s->position = s->pressPosition = screen;
    if (hit)
        s->pressHit = {
            hit, hit->Components().empty() ? std::weak_ptr<Component*>() : hit->Components()[0]->Handle()};
    // Chosen before Down is sent, so a Down handler that rearranges the tree does not change who
    // gets the rest of the gesture.
    s->upTarget = FindHandler(hit, PointerEventKind::Up);
    s->clickTarget = FindHandler(hit, PointerEventKind::Click);
    s->dragTarget = FindDragHandler(hit);

    PointerEventData data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = screen;
    data.hit = data.pressHit = hit;
    Send(FindHandler(hit, PointerEventKind::Down), PointerEventKind::Down, data);
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    PointerState* s = State(pointerId, false);
    if (!s || !s->down) return;
    PointerEventData data;
    data.pointerId = pointerId;
    // Measured from the last position, not from the press: moves from 0 to 6 to 12 pixels start
    // the drag at 12 with a delta of 6.
    data.delta = screen - s->position;
    data.position = screen;
    data.pressPosition = s->pressPosition;
    data.pressHit = s->pressHit.Alive() ? s->pressHit.object : nullptr;
    s->position = screen;
    // The straight distance from the press point counts, not the path travelled. The flag stays
    // set, so moving back does not bring the click back.
    if (!s->dragged && Vector2::Distance(screen, s->pressPosition) >= kDragThreshold) {
        // Past the threshold the gesture is a drag, handled or not: it will not click.
        s->dragged = true;
        if (s->dragTarget.Alive()) {
            s->dragging = true;
            data.dragging = true;
            data.hit = Raycast(screen);
            Send(s->dragTarget, PointerEventKind::BeginDrag, data);
        }
    }
    if (s->dragging) {
        s = State(pointerId, false);  // a handler may have pressed another pointer
        if (!s) return;
        data.dragging = true;
        data.hit = Raycast(screen);
        Send(s->dragTarget, PointerEventKind::Drag, data);
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    PointerState* s = State(pointerId, false);
    if (!s || !s->down) return;
    // A release at a new place is first played as a move, so a jump past the threshold ends as a
    // drag and not as a click.
    if (screen.x != s->position.x || screen.y != s->position.y) {
        PointerMove(pointerId, screen);
        s = State(pointerId, false);
        if (!s || !s->down) return;
    }
    // Handlers may grow m_pointers, so the events below use a copy. Clearing down first makes a
    // nested PointerUp for this id return at once.
    const PointerState g = *s;
    s->down = false;
    s->dragging = false;

    SceneObject* hit = Raycast(screen);
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = screen;
    data.pressPosition = g.pressPosition;
    data.dragging = g.dragging;
    data.hit = hit;
    data.pressHit = g.pressHit.Alive() ? g.pressHit.object : nullptr;
    Send(g.upTarget, PointerEventKind::Up, data);
    if (!g.dragged && g.clickTarget.Alive()) {
        const Target over = FindHandler(hit, PointerEventKind::Click);
        // Handler objects are compared, not hits: pressing a button's label and releasing over its
        // background still clicks.
        if (over.object == g.clickTarget.object) Send(g.clickTarget, PointerEventKind::Click, data);
    }
    if (g.dragging) Send(g.dragTarget, PointerEventKind::EndDrag, data);
    Forget(pointerId);
}

void EventSystem::Forget(int pointerId) {
    // Finger ids may grow without end on some devices: a lifted finger leaves no state behind.
    std::erase_if(m_pointers, [&](const PointerState& p) { return p.id == pointerId && !p.down; });
}

void EventSystem::CancelAll() {
    for (size_t i = 0; i < m_pointers.size(); ++i) {  // a handler may press a new pointer
        PointerState& p = m_pointers[i];
        if (!p.down) continue;
        PointerEventData data;
        data.pointerId = p.id;
        data.position = p.position;
        data.pressPosition = p.pressPosition;
        data.dragging = p.dragging;
        const PointerState g = p;
        // Cleared before sending, so a handler that releases this pointer does not end the gesture
        // twice.
        p.down = p.dragging = false;
        Send(g.upTarget, PointerEventKind::Up, data);
        if (g.dragging) Send(g.dragTarget, PointerEventKind::EndDrag, data);
    }
    std::erase_if(m_pointers, [](const PointerState& p) { return !p.down; });
}

}  // namespace Host
