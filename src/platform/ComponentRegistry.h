#pragma once
// Component types readable from content, by name, and the methods content may bind to.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/ContentCheck.h"
#include "platform/SceneObject.h"

namespace Host {

using CallArg = std::variant<std::monostate, bool, int, float, std::string>;

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    using Factory = std::function<std::unique_ptr<Component>()>;
    using Finder = Component* (*)(SceneObject*);
    using Method = std::function<void(Component*, const CallArg&)>;

    template <class T>
    void Register(const std::string& name) {
        Entry& e = m_types[name];
        e.factory = [] { return std::make_unique<T>(); };
        e.finder = [](SceneObject* o) -> Component* { return o->GetComponent<T>(); };
    }
    // Bindable methods: void(), void(bool), void(int), void(float), void(std::string).
    template <class T>
    void Bind(const std::string& typeName, const std::string& method, void (T::*fn)()) {
        EnsureFinder<T>(typeName);
        m_types[typeName].methods[method] = [fn](Component* c, const CallArg&) {
            (static_cast<T*>(c)->*fn)();
        };
    }
    template <class T, class A>
    void Bind(const std::string& typeName, const std::string& method, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        EnsureFinder<T>(typeName);
        m_types[typeName].methods[method] = [fn](Component* c, const CallArg& a) {
            if (const Arg* v = std::get_if<Arg>(&a)) (static_cast<T*>(c)->*fn)(*v);
        };
        m_argKinds[typeName + "." + method] = ArgKindOf<Arg>();
    }

    // The content check of a type for `duskmoor check` (see ContentCheck.h); one per type,
    // a later one replaces it.
    using Check = std::function<void(Component&, ContentCheck&)>;
    template <class T>
    void AddCheck(const std::string& typeName, std::function<void(T&, ContentCheck&)> check) {
        m_types[typeName].check = [check = std::move(check)](Component& c, ContentCheck& out) {
            check(static_cast<T&>(c), out);
        };
    }
    const Check* CheckOf(const std::string& typeName) const;

    // Text ids that code asks for (not named by any content), so that `duskmoor check` finds
    // them in every string table and does not call them unused.
    void DeclareTextIds(std::initializer_list<const char*> ids) {
        m_codeTextIds.insert(ids.begin(), ids.end());
    }
    const std::set<std::string>& CodeTextIds() const { return m_codeTextIds; }
    // Fields of a type whose strings are text ids though their names do not say so (the
    // checker knows m_textId, m_...TextIds, m_...LocaleId, m_...NotifIds by name).
    void DeclareTextIdFields(const std::string& typeName, std::initializer_list<const char*> keys) {
        m_textIdFields[typeName].insert(keys.begin(), keys.end());
    }
    bool IsTextIdField(const std::string& typeName, const std::string& key) const {
        auto it = m_textIdFields.find(typeName);
        return it != m_textIdFields.end() && it->second.count(key) != 0;
    }

    bool Has(const std::string& name) const { return m_types.count(name) != 0; }
    std::unique_ptr<Component> Create(const std::string& name) const;
    Finder FinderOf(const std::string& name) const;
    const Method* FindMethod(const std::string& typeName, const std::string& method) const;
    // 0 none, 1 bool, 2 int, 3 float, 4 string
    int ArgKind(const std::string& typeName, const std::string& method) const;
    std::vector<std::string> TypeNames() const;
    std::vector<std::string> MethodNames(const std::string& typeName) const;

private:
    template <class T>
    void EnsureFinder(const std::string& typeName) {
        Entry& e = m_types[typeName];
        if (!e.finder) e.finder = [](SceneObject* o) -> Component* { return o->GetComponent<T>(); };
    }
    template <class A>
    static int ArgKindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return 1;
        else if constexpr (std::is_same_v<A, int>)
            return 2;
        else if constexpr (std::is_same_v<A, float>)
            return 3;
        else
            return 4;
    }
    struct Entry {
        Factory factory;
        Finder finder = nullptr;
        std::map<std::string, Method> methods;
        Check check;
    };
    std::map<std::string, Entry> m_types;
    std::map<std::string, int> m_argKinds;
    std::set<std::string> m_codeTextIds;
    std::map<std::string, std::set<std::string>> m_textIdFields;
};

}  // namespace Host
