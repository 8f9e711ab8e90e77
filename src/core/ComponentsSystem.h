#pragma once
#include <algorithm>
#include <vector>

namespace Velmora {

// A typed list of (non-owned) components, optionally without duplicates.
template <class T>
class ComponentsSystem {
public:
    explicit ComponentsSystem(bool allowDuplicate = false) : m_allowDuplicate(allowDuplicate) {}

    bool AddComponent(T* comp) {
        if (!m_allowDuplicate &&
            std::find(m_components.begin(), m_components.end(), comp) != m_components.end())
            return false;
        m_components.push_back(comp);
        return true;
    }
    // Removes the first occurrence.
    bool RemoveComponent(T* comp) {
        auto it = std::find(m_components.begin(), m_components.end(), comp);
        if (it == m_components.end()) return false;
        m_components.erase(it);
        return true;
    }
    // The first non-null entry, or null.
    T* GetComponent() const {
        for (T* c : m_components)
            if (c) return c;
        return nullptr;
    }
    // The live list.
    std::vector<T*>& GetComponents() { return m_components; }
    const std::vector<T*>& GetComponents() const { return m_components; }
    // A new list of the entries that are M, in list order.
    template <class M>
    std::vector<M*> GetComponents() const {
        std::vector<M*> out;
        for (T* c : m_components)
            if (auto* m = dynamic_cast<M*>(c)) out.push_back(m);
        return out;
    }
    bool AllowDuplicate() const { return m_allowDuplicate; }

private:
    std::vector<T*> m_components;
    bool m_allowDuplicate;
};

}  // namespace Velmora
