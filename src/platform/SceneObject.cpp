/*
 * Keeps a tree of objects that own their children and components, and turns changes of activity
 * into component callbacks. SetActive, SetParent and Destroy change the tree's state and, when an
 * object's activity in the hierarchy flips, have PropagateActivation walk its subtree;
 * AttachComponent catches up a single late component. While an object or one of its ancestors is
 * building, these callbacks are held back. The world keeps the parentless objects, runs the
 * routines and takes the queued starts and destructions.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"

namespace Host {

// ---- Component ---------------------------------------------------------------------------

Component::~Component() {
    *m_handle = nullptr;
}

LayoutRect& Component::Rect() const {
    return m_object->Rect();
}

bool Component::IsActive() const {
    return m_object && m_object->ActiveInHierarchy();
}

// Returns 0, with nothing started, when the component is unattached, has no world or is inactive.
std::uint64_t Component::StartRoutine(Routine routine) {
    World* w = m_object ? m_object->GetWorld() : nullptr;
    if (!w) return 0;
    if (!IsActive()) {
        Log::Warning("routine not started: " + m_object->Path() + " is inactive");
        return 0;
    }
    return w->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(std::uint64_t id) {
    if (World* w = m_object ? m_object->GetWorld() : nullptr) w->StopRoutine(id);
}

void Component::StopAllRoutines() {
    if (World* w = m_object ? m_object->GetWorld() : nullptr) w->StopRoutines(this);
}

// ---- SceneObject -------------------------------------------------------------------------

SceneObject::SceneObject(std::string name, World* world)
    : m_name(std::move(name)), m_world(world ? world : World::Current()), m_rect(this) {}

SceneObject::~SceneObject() {
    // Children first, then components, mirroring creation.
    m_children.clear();
    // The explicit order is needed: members are otherwise destroyed in reverse order of
    // declaration, which would free the components before the children.
    m_components.clear();
}

std::string SceneObject::Path() const {
    std::string p = m_name;
    for (const SceneObject* o = m_parent; o; o = o->m_parent) p = o->m_name + "/" + p;
    return p;
}

// Worked out afresh on each call, so one inactive or destroyed ancestor silences a whole subtree
// without touching the flags below it.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf || o->m_destroyed) return false;
    return true;
}

bool SceneObject::IsBuilding() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (o->building) return true;
    return false;
}

void SceneObject::SetActive(bool active) {
    if (m_destroyed || m_activeSelf == active) return;
    // Activity is compared before and after because switching on under an inactive parent changes
    // nothing that components should hear of.
    const bool was = ActiveInHierarchy();
    m_activeSelf = active;
    const bool now = ActiveInHierarchy();
    if (was != now && !IsBuilding()) PropagateActivation(now);
}

// Handles the object's own components, then its children. The created and activeCalled flags are
// set before their callbacks, so one that re-enters through SetActive doesn't get the same call
// twice.
void SceneObject::PropagateActivation(bool nowActive) {
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (nowActive) {
            if (!ActiveInHierarchy()) return;  // a callback switched us off again
            if (!c->created) {
                c->created = true;
                c->OnCreate();
            }
            if (!c->activeCalled) {
                c->activeCalled = true;
                c->OnActivate();
            }
            if (!c->started && m_world) m_world->QueueStart(c);
        } else if (c->activeCalled) {
            // Only components that had OnActivate get here, which keeps the two callbacks paired.
            // Clearing the flag allows the next OnActivate.
            c->activeCalled = false;
            c->StopAllRoutines();
            c->OnDeactivate();
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        SceneObject* ch = m_children[i].get();
        // A child that is switched off itself was inactive before and stays so; its subtree has
        // nothing to hear.
        if (ch->m_activeSelf && !ch->m_destroyed) ch->PropagateActivation(nowActive);
    }
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    c->m_object = this;
    // Taken before the move empties c. It survives growth of the vector, which holds pointers and
    // not the components themselves.
    Component& ref = *c;
    m_components.push_back(std::move(c));
    // Otherwise created stays false, and a later PropagateActivation makes up for the missed
    // calls.
    if (!IsBuilding() && ActiveInHierarchy()) {
        ref.created = true;
        ref.OnCreate();
        // OnCreate may have switched the object off, or off and on again, in which case OnActivate
        // has already run.
        if (ActiveInHierarchy() && !ref.activeCalled) {
            ref.activeCalled = true;
            ref.OnActivate();
        }
        if (m_world) m_world->QueueStart(&ref);
    }
    return ref;
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

SceneObject* SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name), m_world);
    child->m_parent = this;
    SceneObject* raw = child.get();
    m_children.push_back(std::move(child));
    return raw;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = m_parent; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

// Passes ownership to the caller, who must keep the result: dropping it deletes this object. Null
// means that no owner was found.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (m_parent) {
        auto& sib = m_parent->m_children;
        auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == this; });
        if (it == sib.end()) return nullptr;
        // Move the owner out first, or erase would destroy the object.
        std::unique_ptr<SceneObject> self = std::move(*it);
        sib.erase(it);
        m_parent = nullptr;
        return self;
    }
    return m_world ? m_world->TakeRoot(this) : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlace) {
    if (parent == m_parent) return;
    // Such a move would close a loop, and walks up the parents, as in Root, would never end.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("cannot parent " + Path() + " under its own descendant");
        return;
    }
    // Measured under the old parent, since the same calls answer for the new one after the move.
    const Vector2 worldPos = m_rect.WorldPosition();
    const float worldRot = m_rect.WorldRotationZ();
    const Vector2 worldScale = m_rect.LossyScale();
    const bool was = ActiveInHierarchy();

    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (!self) return;
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
    } else {
        m_world->AdoptRoot(std::move(self));
    }

    if (keepWorldPlace) {
        const float parentRot = parent ? parent->Rect().WorldRotationZ() : 0.0f;
        const Vector2 parentScale = parent ? parent->Rect().LossyScale() : Vector2{1, 1};
        // For example, world rotation 90 under a parent at 30 becomes local 60, and world scale 2
        // under a parent scale of 4 becomes 0.5. An axis whose parent scale is zero keeps its
        // local scale, as there is nothing to divide by.
        m_rect.localEulerAngles.z = worldRot - parentRot;
        if (parentScale.x != 0.0f) m_rect.localScale.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0.0f) m_rect.localScale.y = worldScale.y / parentScale.y;
        m_rect.SetWorldPosition(worldPos);
    }

    const bool now = ActiveInHierarchy();
    if (was != now && !IsBuilding()) PropagateActivation(now);
}

int SceneObject::SiblingIndex() const {
    if (!m_parent) return m_world ? m_world->RootIndex(this) : 0;
    const auto& sib = m_parent->m_children;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!m_parent) {
        if (m_world) m_world->MoveRoot(this, index);
        return;
    }
    auto& sib = m_parent->m_children;
    const int cur = SiblingIndex();
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    std::unique_ptr<SceneObject> self = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    // The index counts places in the final order: moving A to 2 in A B C D leaves B C D, then
    // inserts before D, giving B C A D.
    sib.insert(sib.begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path gives this object itself. Among children of the same name the first is taken, with
// no return to the others if the rest of the path fails below it.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& ch : cur->m_children)
            if (ch->m_name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

void SceneObject::Destroy() {
    if (m_destroyed) return;
    const bool was = ActiveInHierarchy();
    // Set before the callbacks, so they already see the object as inactive and a nested Destroy
    // returns at once.
    m_destroyed = true;
    if (was && !IsBuilding()) PropagateActivation(false);
    m_activeSelf = false;
    if (m_world) m_world->QueueDestroy(this);
}

void SceneObject::DontDestroyOnLoad() {
    Root()->m_persistent = true;
}

// Reads the flag of the current root, so an object moved to another tree takes on that tree's
// answer.
bool SceneObject::IsPersistent() const {
    const SceneObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o->m_persistent;
}

}  // namespace Host
