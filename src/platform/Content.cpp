#include "platform/Content.h"

#include <map>
#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/detail/JsonVisitors.h"

namespace Host {
namespace {

using detail::ojson;

struct CallImpl {
    std::weak_ptr<Component*> target;
    const ComponentRegistry::Method* method = nullptr;
    CallArg arg;
};

// Parsed templates, by resource path. Content does not change while the game runs.
std::map<std::string, std::shared_ptr<const ojson>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const ojson>> cache;
    return cache;
}

std::shared_ptr<const ojson> ParseFile(const std::string& file, std::string_view text) {
    auto j = ojson::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        Log::Error(file + ": not valid JSON");
        return nullptr;
    }
    return std::make_shared<const ojson>(std::move(j));
}

std::shared_ptr<const ojson> LoadTemplate(const std::string& templatePath, bool logMissing = true) {
    auto& cache = TemplateCache();
    auto it = cache.find(templatePath);
    if (it != cache.end()) return it->second;
    const std::string file = Content::TemplateFile(templatePath);
    auto text = Resources::ReadText(file, false);
    if (!text) {
        if (logMissing) Log::Error("missing template '" + templatePath + "' (" + file + ")");
        return nullptr;
    }
    auto j = ParseFile(file, *text);
    if (j) cache[templatePath] = j;
    return j;
}

// Builds the objects of one file. References resolve against the file's top-level objects
// once everything in the file exists.
class Builder : public detail::ContentHooks {
public:
    Builder(World& world, std::string file) : m_world(world), m_file(std::move(file)) {}

    SceneObject* BuildObject(const ojson& j, SceneObject* parent, const std::string& path, bool top);
    void Resolve();

    void DeferObjectRef(const std::string& ref, SceneObject** slot, const std::string& where) override {
        m_objectRefs.push_back({ref, slot, where});
    }
    void DeferComponentRef(const std::string& ref, void* slot, FieldVisitor::ComponentCast cast,
                           FieldVisitor::ComponentAssign assign, const char* typeName,
                           const std::string& where) override {
        m_componentRefs.push_back({ref, slot, cast, assign, typeName, where});
    }
    void DeferCall(const ojson& node, BoundCall* slot, const std::string& where) override {
        m_calls.push_back({&node, slot, where});
    }
    bool TemplateExists(const std::string& path) override { return Content::TemplateExists(path); }

    void Error(const std::string& where, const std::string& message) {
        Log::Error(m_file + ": " + where + ": " + message);
    }
    const std::vector<SceneObject*>& Tops() const { return m_tops; }

private:
    SceneObject* FindRef(const std::string& ref) const;
    void ReadComponent(const ojson& j, SceneObject& obj, const std::string& path);
    void ReadErrors(std::vector<std::string>& errors) {
        for (const auto& e : errors) Log::Error(e);
        errors.clear();
    }

    struct ObjectRefEntry {
        std::string ref;
        SceneObject** slot;
        std::string where;
    };
    struct ComponentRefEntry {
        std::string ref;
        void* slot;
        FieldVisitor::ComponentCast cast;
        FieldVisitor::ComponentAssign assign;
        const char* typeName;
        std::string where;
    };
    struct CallEntry {
        const ojson* node;
        BoundCall* slot;
        std::string where;
    };

    World& m_world;
    std::string m_file;
    std::vector<SceneObject*> m_tops;
    std::vector<ObjectRefEntry> m_objectRefs;
    std::vector<ComponentRefEntry> m_componentRefs;
    std::vector<CallEntry> m_calls;
    std::vector<std::shared_ptr<const ojson>> m_keepAlive;
};

SceneObject* Builder::BuildObject(const ojson& j, SceneObject* parent, const std::string& path, bool top) {
    if (!j.is_object()) {
        Error(path, "expected an object");
        return nullptr;
    }
    std::vector<std::string> errors;
    SceneObject* obj = nullptr;

    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            Error(path + ".template", "expected a template path");
            return nullptr;
        }
        const std::string tpl = t->get<std::string>();
        auto tj = LoadTemplate(tpl, false);
        if (!tj) {
            Error(path + ".template", "missing template '" + tpl + "'");
            return nullptr;
        }
        m_keepAlive.push_back(tj);
        // The template's own references resolve within the template.
        Builder inner(m_world, Content::TemplateFile(tpl));
        obj = inner.BuildObject(*tj, parent, "$", true);
        if (!obj) return nullptr;
        inner.Resolve();
        obj->building = false;
    } else {
        std::string name = "Object";
        if (auto n = j.find("name"); n != j.end()) {
            if (n->is_string())
                name = n->get<std::string>();
            else
                Error(path + ".name", "expected a string");
        }
        obj = m_world.CreateObject(name, parent);
    }
    if (top) {
        obj->building = true;
        m_tops.push_back(obj);
    }

    detail::JsonReader reader(j, FieldMode::Strict, m_file, &errors, this, path);
    for (const char* k : {"template", "components", "children"}) reader.MarkVisited(k);
    std::string name = obj->Name();
    reader("name", name);
    obj->SetName(name);
    bool active = obj->ActiveSelf();
    reader("active", active);
    if (reader.BeginObject("rect")) {
        obj->Rect().Fields(reader);
        reader.EndObject();
    }
    reader.Finish();
    ReadErrors(errors);

    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array())
            Error(path + ".components", "expected an array");
        else
            for (size_t i = 0; i < cs->size(); ++i)
                ReadComponent((*cs)[i], *obj, path + ".components[" + std::to_string(i) + "]");
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array())
            Error(path + ".children", "expected an array");
        else
            for (size_t i = 0; i < ch->size(); ++i)
                BuildObject((*ch)[i], obj, path + ".children[" + std::to_string(i) + "]", false);
    }
    // Activation last, so that a template placed inactive wakes nothing while it is built.
    if (!active) obj->SetActive(false);
    return obj;
}

void Builder::ReadComponent(const ojson& j, SceneObject& obj, const std::string& path) {
    if (!j.is_object()) return Error(path, "expected an object");
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return Error(path + ".type", "expected a component type name");
    const std::string type = t->get<std::string>();
    std::unique_ptr<Component> c = ComponentRegistry::Instance().Create(type);
    if (!c) return Error(path + ".type", "unknown component type '" + type + "'");
    Component& comp = obj.AttachComponent(std::move(c));
    std::vector<std::string> errors;
    detail::JsonReader reader(j, FieldMode::Strict, m_file, &errors, this, path);
    reader.MarkVisited("type");
    comp.Fields(reader);
    reader.Finish();
    ReadErrors(errors);
}

SceneObject* Builder::FindRef(const std::string& ref) const {
    std::string_view p(ref);
    if (!p.empty() && p[0] == '@') p.remove_prefix(1);
    const size_t slash = p.find('/');
    const std::string_view head = p.substr(0, slash);
    for (SceneObject* top : m_tops) {
        if (top->Name() != head) continue;
        if (slash == std::string_view::npos) return top;
        if (SceneObject* o = top->Find(p.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Builder::Resolve() {
    for (const auto& r : m_objectRefs) {
        SceneObject* o = FindRef(r.ref);
        if (!o) Error(r.where, "unresolved reference " + r.ref);
        *r.slot = o;
    }
    for (const auto& r : m_componentRefs) {
        SceneObject* o = FindRef(r.ref);
        Component* c = o ? r.cast(o) : nullptr;
        if (!o)
            Error(r.where, "unresolved reference " + r.ref);
        else if (!c)
            Error(r.where, "no component of the field's type on " + r.ref);
        r.assign(r.slot, c);
    }
    const auto& registry = ComponentRegistry::Instance();
    for (const auto& c : m_calls) {
        const ojson& n = *c.node;
        auto target = n.find("target");
        auto call = n.find("call");
        for (auto it = n.begin(); it != n.end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                Error(c.where + "." + it.key(), "unknown key");
        if (target == n.end() || !target->is_string() || call == n.end() || !call->is_string()) {
            Error(c.where, "a call needs \"target\" and \"call\" strings");
            continue;
        }
        c.slot->targetPath = target->get<std::string>();
        c.slot->call = call->get<std::string>();
        SceneObject* o = FindRef(c.slot->targetPath);
        if (!o) {
            Error(c.where + ".target", "unresolved reference " + c.slot->targetPath);
            continue;
        }
        const size_t dot = c.slot->call.find('.');
        if (dot == std::string::npos) {
            Error(c.where + ".call", "expected \"Type.Method\"");
            continue;
        }
        const std::string type = c.slot->call.substr(0, dot), method = c.slot->call.substr(dot + 1);
        auto finder = registry.FinderOf(type);
        const auto* m = registry.FindMethod(type, method);
        if (!finder || !m) {
            Error(c.where + ".call", "unknown call '" + c.slot->call + "'");
            continue;
        }
        Component* comp = finder(o);
        if (!comp) {
            Error(c.where + ".target", "no " + type + " on " + c.slot->targetPath);
            continue;
        }
        CallArg arg;
        const int kind = registry.ArgKind(type, method);
        auto a = n.find("arg");
        bool ok = true;
        if (kind != 0 && a == n.end())
            ok = false;
        else if (kind == 1)
            ok = a->is_boolean() && (arg = a->get<bool>(), true);
        else if (kind == 2)
            ok = a->is_number_integer() && (arg = a->get<int>(), true);
        else if (kind == 3)
            ok = a->is_number() && (arg = a->get<float>(), true);
        else if (kind == 4)
            ok = a->is_string() && (arg = a->get<std::string>(), true);
        if (!ok) {
            Error(c.where + ".arg", "wrong or missing argument for " + c.slot->call);
            continue;
        }
        auto impl = std::make_shared<CallImpl>();
        impl->target = comp->Handle();
        impl->method = m;
        impl->arg = std::move(arg);
        c.slot->impl = impl;
    }
}

}  // namespace

void BoundCall::Invoke() const {
    if (!impl) return;
    auto* c = static_cast<CallImpl*>(impl.get());
    auto target = c->target.lock();
    if (!target || !*target) return;
    (*c->method)(*target, c->arg);
}

std::string Content::TemplateFile(const std::string& templatePath) {
    return templatePath + ".prefab.json";
}

bool Content::TemplateExists(const std::string& templatePath) {
    return TemplateCache().count(templatePath) != 0 || Resources::Exists(TemplateFile(templatePath));
}

std::vector<SceneObject*> Content::BuildScene(World& world, const std::string& resourcePath) {
    auto text = Resources::ReadText(resourcePath);
    if (!text) return {};
    return BuildSceneFromText(world, *text, resourcePath);
}

std::vector<SceneObject*> Content::BuildSceneFromText(World& world, std::string_view text,
                                                      const std::string& fileName) {
    auto j = ParseFile(fileName, text);
    if (!j) return {};
    Builder b(world, fileName);
    if (!j->is_object()) {
        b.Error("$", "expected {\"objects\": [...]}");
        return {};
    }
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it.key() != "objects") b.Error("$." + it.key(), "unknown key");
    auto objs = j->find("objects");
    if (objs == j->end() || !objs->is_array()) {
        b.Error("$.objects", "expected an array of objects");
        return {};
    }
    for (size_t i = 0; i < objs->size(); ++i)
        b.BuildObject((*objs)[i], nullptr, "$.objects[" + std::to_string(i) + "]", true);
    b.Resolve();
    return b.Tops();
}

namespace {
SceneObject* InstantiateParsed(const ojson& j, const std::string& file, SceneObject* parent) {
    World* world = parent ? parent->GetWorld() : World::Current();
    if (!world) return nullptr;
    Builder b(*world, file);
    SceneObject* root = b.BuildObject(j, parent, "$", true);
    if (!root) return nullptr;
    b.Resolve();
    root->building = false;
    world->Awaken(*root);
    return root;
}
}  // namespace

SceneObject* Content::Instantiate(const std::string& templatePath, SceneObject* parent) {
    auto j = LoadTemplate(templatePath);
    if (!j) return nullptr;
    return InstantiateParsed(*j, TemplateFile(templatePath), parent);
}

SceneObject* Content::InstantiateFromText(std::string_view text, const std::string& fileName,
                                          SceneObject* parent) {
    auto j = ParseFile(fileName, text);
    if (!j) return nullptr;
    return InstantiateParsed(*j, fileName, parent);
}

void Resources::ClearCaches() {
    TemplateCache().clear();
}

}  // namespace Host
