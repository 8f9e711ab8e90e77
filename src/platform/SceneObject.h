#pragma once
// Scene objects and their components: the host's retained tree.
//
// An object owns its children and components; everything else holds plain pointers.
// Lifecycle callbacks on a component: OnCreate once, when its object is first active in the
// hierarchy; OnActivate / OnDeactivate whenever that changes; OnStart once, before its first
// frame update; OnUpdate every frame while active; OnDestroy when it is freed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Fields.h"
#include "platform/LayoutRect.h"

namespace Host {

class SceneObject;
class World;
class Routine;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *m_object; }
    LayoutRect& Rect() const;
    bool IsActive() const;  // the object is active in the hierarchy and not destroyed

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate(float /*dt*/) {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}
    // Content fields; see Fields.h.
    virtual void Fields(FieldVisitor& /*v*/) {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component: it runs at once up to its first wait and is
    // cancelled when this component is deactivated or destroyed. Returns an id for StopRoutine.
    std::uint64_t StartRoutine(Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

    // A weak liveness token: expires when the component is freed.
    std::weak_ptr<Component*> Handle() const { return m_handle; }

    // Lifecycle bookkeeping (host internal).
    bool created = false;
    bool started = false;
    bool activeCalled = false;

private:
    friend class SceneObject;
    SceneObject* m_object = nullptr;
    std::shared_ptr<Component*> m_handle = std::make_shared<Component*>(this);
};

class SceneObject {
public:
    explicit SceneObject(std::string name, World* world = nullptr);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // "Root/Child/Leaf", for log lines.
    std::string Path() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }

    LayoutRect& Rect() { return m_rect; }
    const LayoutRect& Rect() const { return m_rect; }

    // ---- hierarchy ----
    SceneObject* Parent() const { return m_parent; }
    SceneObject* Root();
    size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(size_t i) const { return m_children[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_children; }
    // Creates a new active child at the end of the sibling list.
    SceneObject* CreateChild(std::string name);
    // Moves this object under `parent` (null: to the world's scene roots). With
    // keepWorldPlace the on-screen position, rotation and scale are kept.
    void SetParent(SceneObject* parent, bool keepWorldPlace = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by relative path "A/B/C", or null.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // ---- components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    // Attaches without lifecycle calls when the object is being built from content.
    Component& AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The object itself first, then its descendants depth first in sibling order; on each
    // object its components in order. Inactive objects (and what is below them) are skipped
    // unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : m_children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // ---- lifetime ----
    // Marks the object dead and inactive at once; it is freed at the end of the frame.
    void Destroy();
    // Survive engine-scene loads (applies to the object's root).
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    World* GetWorld() const { return m_world; }

    // Host internal: whether this object is being built from content (no callbacks yet).
    bool building = false;

private:
    friend class World;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<SceneObject> DetachFromParent();
    void PropagateActivation(bool nowActive);
    bool IsBuilding() const;

    std::string m_name;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    bool m_persistent = false;
    World* m_world;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    LayoutRect m_rect;
};

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_object->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
void FieldIO<T*, std::enable_if_t<std::is_class_v<T> && !std::is_same_v<T, SceneObject>>>::Visit(
    FieldVisitor& v, const char* key, T*& x) {
    v.ComponentRef(
        key, x ? dynamic_cast<Component*>(x) : nullptr, &x,
        [](SceneObject* o) -> Component* {
            T* t = o->GetComponent<T>();
            return t ? dynamic_cast<Component*>(t) : nullptr;
        },
        [](void* slot, Component* c) { *static_cast<T**>(slot) = c ? dynamic_cast<T*>(c) : nullptr; },
        typeid(T).name());
}

}  // namespace Host
