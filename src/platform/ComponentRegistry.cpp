/*
 * A name-keyed table of component types that content loading consults at run time. Entries are
 * filled by the Register, Bind and AddCheck templates, and the lookups here only read them. An
 * unknown name gives null, zero or an empty list, so the caller words the error. Registration has
 * to come before the lookups that depend on it.
 */
#include "platform/ComponentRegistry.h"

namespace Host {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = m_types.find(name);
    // Bind and AddCheck also create entries, so a type can be present without a factory; calling
    // an empty std::function would throw.
    if (it == m_types.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

ComponentRegistry::Finder ComponentRegistry::FinderOf(const std::string& name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second.finder;
}

const ComponentRegistry::Method* ComponentRegistry::FindMethod(const std::string& typeName,
                                                               const std::string& method) const {
    auto it = m_types.find(typeName);
    if (it == m_types.end()) return nullptr;
    auto m = it->second.methods.find(method);
    // The pointer stays usable as later types and methods are added, because std::map does not
    // move its nodes.
    return m == it->second.methods.end() ? nullptr : &m->second;
}

int ComponentRegistry::ArgKind(const std::string& typeName, const std::string& method) const {
    // Zero covers an unknown method as well as one without an argument, so FindMethod has to tell
    // them apart.
    auto it = m_argKinds.find(typeName + "." + method);
    return it == m_argKinds.end() ? 0 : it->second;
}

const ComponentRegistry::Check* ComponentRegistry::CheckOf(const std::string& typeName) const {
    auto it = m_types.find(typeName);
    return it == m_types.end() || !it->second.check ? nullptr : &it->second.check;
}

std::vector<std::string> ComponentRegistry::MethodNames(const std::string& typeName) const {
    std::vector<std::string> names;
    if (auto it = m_types.find(typeName); it != m_types.end())
        for (const auto& [n, m] : it->second.methods) names.push_back(n);
    return names;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [n, e] : m_types) names.push_back(n);
    return names;
}

}  // namespace Host
