#pragma once
// One declaration of a record's or component's fields serves every reader and writer:
//
//   struct RangeData {
//       float m_min = 0, m_max = 0;
//       void Fields(Host::FieldVisitor& v) { v("m_min", m_min); v("m_max", m_max); }
//   };
//
// Scene content reads fields strictly (unknown keys, wrong types and unresolved references
// are errors naming the file and the JSON path); save files read them leniently (unknown
// keys ignored, missing keys keep the constructor value). The JSON library itself stays in
// the .cpp files.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace Host {

class SceneObject;
class Component;
class FieldVisitor;

// A reference to an object template by resource path ("prefabs/ui/button"); checked when read.
struct TemplateRef {
    std::string path;
    bool operator==(const TemplateRef&) const = default;
};

// A record whose type its holder does not know (a puzzle kind's saved state): kept here as
// the compact JSON text of the object, and in files as the object itself. Empty: none.
struct FieldTree {
    std::string json;
    bool Empty() const { return json.empty(); }
    bool operator==(const FieldTree&) const = default;
};

// A call bound in content: {"target": "@Canvas/Hud", "call": "Type.Method", "arg": true}.
struct BoundCall {
    std::string targetPath;
    std::string call;
    // Invokes the bound method; empty when unresolved.
    std::shared_ptr<void> impl;
    void Invoke() const;
    bool IsBound() const { return impl != nullptr; }
};

template <class T, class = void>
struct FieldIO;

// The names content may use for an enumeration's members, beside their numbers:
//   Host::EnumNames::Register<Easing>("Easing", {{"Linear", Easing::Linear}, ...});
// Several names may share one member (aliases); the first name of a member is its own.
// Saves keep writing numbers.
class EnumNames {
public:
    struct Table {
        std::string typeName;
        std::vector<std::pair<std::string, std::int32_t>> names;
    };
    template <class E>
    static void Register(std::string typeName, std::vector<std::pair<std::string, E>> names) {
        Table t{std::move(typeName), {}};
        for (auto& [n, e] : names) t.names.emplace_back(std::move(n), static_cast<std::int32_t>(e));
        Add(typeid(E), std::move(t));
    }
    static const Table* Find(std::type_index type);

private:
    static void Add(std::type_index type, Table table);
};

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(std::declval<T&>().Fields(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual bool IsReading() const = 0;

    // Primitive values. `key` is null for array elements.
    virtual void Value(const char* key, bool& v) = 0;
    virtual void Value(const char* key, std::int32_t& v) = 0;
    virtual void Value(const char* key, std::int64_t& v) = 0;
    virtual void Value(const char* key, float& v) = 0;
    virtual void Value(const char* key, double& v) = 0;
    virtual void Value(const char* key, std::string& v) = 0;

    // Nested records. Reading: false when the key is absent (or of the wrong type, reported).
    virtual bool BeginObject(const char* key) = 0;
    virtual void EndObject() = 0;
    // Arrays. Reading: `size` receives the element count; writing: `size` is the count to write.
    virtual bool BeginArray(const char* key, size_t& size) = 0;
    virtual void EndArray() = 0;
    // Reading: whether the current object holds `key` (used by optional and map fields).
    virtual bool Has(const char* key) const = 0;
    // Reading: the keys of the current object, in file order (map fields).
    virtual std::vector<std::string> Keys() const = 0;
    // Reading: the JSON kind at `key` (null: the next array element) without consuming it:
    // 'o' object, 'a' array, 's' string, 'n' number, 'b' boolean, '0' absent or null.
    virtual char Peek(const char* key) const = 0;

    // Scene-content-only kinds. Save files have no references; their visitors ignore them.
    // Reading resolves references after the whole file is built, so readers keep the slot
    // and write it later through `assign`.
    using ComponentCast = Component* (*)(SceneObject*);
    using ComponentAssign = void (*)(void* slot, Component* c);
    virtual void ObjectRef(const char* key, SceneObject*& slot) = 0;
    virtual void ComponentRef(const char* key, Component* current, void* slot, ComponentCast cast,
                              ComponentAssign assign, const char* typeName) = 0;
    virtual void Template(const char* key, TemplateRef& v) = 0;
    virtual void Call(const char* key, BoundCall& v) = 0;
    // A nested object kept whole (see FieldTree); readers take any object, writers leave an
    // empty one out.
    virtual void Tree(const char* key, FieldTree& v) = 0;

    // Reports a content error at the current path (strict readers log it; others may ignore it).
    virtual void ReportError(const char* key, const std::string& message) = 0;

    // Told before an enumeration field's number is visited (the schema names the members).
    virtual void EnumField(const char* key, std::type_index type) { (void)key, (void)type; }
    // Reading an enumeration written by name: the member's number, or an error at `key`.
    void EnumByName(const char* key, std::type_index type, std::int32_t& n);

    template <class T>
    void operator()(const char* key, T& v) {
        FieldIO<T>::Visit(*this, key, v);
    }
};

// ---- field kinds -------------------------------------------------------------------------

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                                   std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                                   std::is_same_v<T, double> || std::is_same_v<T, std::string>>> {
    static void Visit(FieldVisitor& v, const char* key, T& x) { v.Value(key, x); }
};

// Enumerations are stored by number; content may also name the member (see EnumNames).
template <class T>
struct FieldIO<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Visit(FieldVisitor& v, const char* key, T& x) {
        auto n = static_cast<std::int32_t>(x);
        v.EnumField(key, typeid(T));
        if (v.IsReading() && v.Peek(key) == 's')
            v.EnumByName(key, typeid(T), n);
        else
            v.Value(key, n);
        if (v.IsReading()) x = static_cast<T>(n);
    }
};

// Records with a Fields(FieldVisitor&) member are nested objects.
template <class T>
struct FieldIO<T, std::enable_if_t<HasFields<T>::value && !std::is_base_of_v<Component, T>>> {
    static void Visit(FieldVisitor& v, const char* key, T& x) {
        if (!v.BeginObject(key)) return;
        x.Fields(v);
        v.EndObject();
    }
};

template <class T>
struct FieldIO<std::vector<T>> {
    static void Visit(FieldVisitor& v, const char* key, std::vector<T>& x) {
        size_t n = x.size();
        if (!v.BeginArray(key, n)) return;
        if (v.IsReading()) x.assign(n, T{});
        for (auto& e : x) FieldIO<T>::Visit(v, nullptr, e);
        v.EndArray();
    }
};

template <>
struct FieldIO<std::vector<bool>> {
    static void Visit(FieldVisitor& v, const char* key, std::vector<bool>& x) {
        size_t n = x.size();
        if (!v.BeginArray(key, n)) return;
        if (v.IsReading()) x.assign(n, false);
        for (size_t i = 0; i < n; ++i) {
            bool b = x[i];
            v.Value(nullptr, b);
            x[i] = b;
        }
        v.EndArray();
    }
};

// String-keyed maps are JSON objects.
template <class T>
struct FieldIO<std::map<std::string, T>> {
    static void Visit(FieldVisitor& v, const char* key, std::map<std::string, T>& x) {
        if (!v.BeginObject(key)) return;
        if (v.IsReading()) {
            x.clear();
            for (const auto& k : v.Keys()) FieldIO<T>::Visit(v, k.c_str(), x[k]);
        } else {
            for (auto& [k, e] : x) FieldIO<T>::Visit(v, k.c_str(), e);
        }
        v.EndObject();
    }
};

// Vectors and colours are written as objects {"x": .., "y": ..}; readers also take [x, y].
template <>
struct FieldIO<Vector2> {
    static void Visit(FieldVisitor& v, const char* key, Vector2& x);
};
template <>
struct FieldIO<Vector3> {
    static void Visit(FieldVisitor& v, const char* key, Vector3& x);
};
template <>
struct FieldIO<Color> {
    static void Visit(FieldVisitor& v, const char* key, Color& x);
};
template <>
struct FieldIO<Rect> {
    static void Visit(FieldVisitor& v, const char* key, Rect& x);
};

template <>
struct FieldIO<SceneObject*> {
    static void Visit(FieldVisitor& v, const char* key, SceneObject*& x) { v.ObjectRef(key, x); }
};

// A pointer to a component type (or an interface) is a reference "@path" to the object that
// carries it; the first component of that type on the object is taken.
template <class T>
struct FieldIO<T*, std::enable_if_t<std::is_class_v<T> && !std::is_same_v<T, SceneObject>>> {
    static void Visit(FieldVisitor& v, const char* key, T*& x);
};

template <>
struct FieldIO<TemplateRef> {
    static void Visit(FieldVisitor& v, const char* key, TemplateRef& x) { v.Template(key, x); }
};
template <>
struct FieldIO<BoundCall> {
    static void Visit(FieldVisitor& v, const char* key, BoundCall& x) { v.Call(key, x); }
};

template <>
struct FieldIO<FieldTree> {
    static void Visit(FieldVisitor& v, const char* key, FieldTree& x) { v.Tree(key, x); }
};

template <class T>
struct FieldIO<std::optional<T>> {
    static void Visit(FieldVisitor& v, const char* key, std::optional<T>& x) {
        if (v.IsReading()) {
            if (key && !v.Has(key)) return;
            if (!x) x.emplace();
            FieldIO<T>::Visit(v, key, *x);
        } else if (x) {
            FieldIO<T>::Visit(v, key, *x);
        }
    }
};

}  // namespace Host
