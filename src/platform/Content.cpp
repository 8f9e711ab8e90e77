/*
 * Turns JSON text into live scene objects. File text is size-checked, read and parsed, then a
 * Builder walks it depth first: it creates an object, reads its own fields, attaches its
 * components and descends into its children. References and calls met on the way are queued
 * through the deferral hooks, and Resolve fills their slots once the whole tree exists. A placed
 * template gets a Builder of its own but shares the BuildChain, which stops it from recursing into
 * itself. Errors are logged and the faulty piece is skipped. Parsed templates stay in a
 * process-wide cache, and the current ContentSession, if there is one, records what was read.
 */
#include "platform/Content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/detail/JsonVisitors.h"

namespace Host {
namespace {

using detail::ojson;

// The bound form of a BoundCall, which Invoke casts back from `impl`. The weak handle means a
// binding does not keep its component alive; `method` is not owned and must outlive the binding.
struct CallImpl {
    std::weak_ptr<Component*> target;
    const ComponentRegistry::Method* method = nullptr;
    CallArg arg;
};

// Parsed templates, by resource path. Content does not change while the game runs.
std::map<std::string, std::shared_ptr<const ojson>>& TemplateCache() {
    // Created on first use, so it does not depend on the initialization order of other globals.
    // Access is not synchronized.
    static std::map<std::string, std::shared_ptr<const ojson>> cache;
    return cache;
}

// Null after a parse failure, which is logged under the file's name. The tree is shared and const,
// so the cache and running builds can use one copy.
std::shared_ptr<const ojson> ParseFile(const std::string& file, std::string_view text) {
    std::string error;
    auto j = detail::ParseJson(text, &error);
    if (!j) {
        Log::ContentError(file + ": " + error);
        return nullptr;
    }
    return std::make_shared<const ojson>(std::move(*j));
}

// A content file is refused before it is read whole when it is larger than any real one
// could be: a hostile or broken file must not take the memory of the device.
bool FitsContentLimit(const std::string& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(Resources::PathOf(file), ec);
    // A size that cannot be determined counts as fitting and leaves the outcome to the read that
    // follows. Exactly 16777216 bytes still pass; one more is refused.
    if (ec || size <= Content::kMaxFileBytes) return true;
    Log::ContentError(file + ": " + std::to_string(size) + " bytes, more than the " +
                      std::to_string(Content::kMaxFileBytes / (1024 * 1024)) +
                      " MB a content file may have; not read");
    return false;
}

// `logMissing` silences the missing-file message only; an oversized file is logged either way.
std::optional<std::string> ReadContentFile(const std::string& file, bool logMissing) {
    if (!Resources::Exists(file)) {
        if (logMissing) Log::ContentError("missing resource: " + file);
        return std::nullopt;
    }
    if (!FitsContentLimit(file)) return std::nullopt;
    return Resources::ReadText(file, logMissing);
}

// The cache is keyed by the template path without its suffix. The returned pointer shares
// ownership, so the tree stays valid if the cache is cleared while a caller uses it.
std::shared_ptr<const ojson> LoadTemplate(const std::string& templatePath, bool logMissing = true) {
    auto& cache = TemplateCache();
    auto it = cache.find(templatePath);
    if (it != cache.end()) return it->second;
    const std::string file = Content::TemplateFile(templatePath);
    if (!Resources::Exists(file)) {
        if (logMissing)
            Log::ContentError("missing template " + Quote(templatePath) + " (" + file + ")" +
                              Content::SuggestTemplate(templatePath));
        return nullptr;
    }
    auto text = ReadContentFile(file, logMissing);
    if (!text) return nullptr;
    auto j = ParseFile(file, *text);
    // Only successful parses are kept, so a missing or broken template is tried again on the next
    // request.
    if (j) cache[templatePath] = j;
    return j;
}

// What every builder of one build shares: the templates being built now (outermost first),
// so that a template placed inside itself is caught, and the depth of objects reached.
struct BuildChain {
    // Holds paths only; nesting depth travels separately as the `depth` argument of BuildObject
    // and BuildTemplate.
    std::vector<std::string> templates;
};

// Builds the objects of one file. References resolve against the file's top-level objects
// once everything in the file exists.
class Builder : public detail::ContentHooks {
public:
    Builder(World& world, std::string file, BuildChain& chain)
        : m_world(world), m_file(std::move(file)), m_chain(chain) {}

    // `path` is the JSON path of `j`; it is extended and restored as the builder descends.
    SceneObject* CreateObject(const ojson& j, SceneObject* parent, std::string& path, size_t depth);
    // `top` makes the object a starting point for FindRef. Children pass false, because they are
    // reached through their top object.
    SceneObject* BuildObject(const ojson& j, SceneObject* parent, std::string& path, bool top,
                             size_t depth = 0);
    void Resolve();

    // The entry keeps the raw address of the slot, so whatever holds the slot must neither move
    // nor be freed before Resolve writes through it. The same holds for the two hooks below.
    void DeferObjectRef(const std::string& ref, SceneObject** slot, const std::string& where) override {
        m_objectRefs.push_back({ref, slot, where});
    }
    void DeferComponentRef(const std::string& ref, void* slot, FieldVisitor::ComponentCast cast,
                           FieldVisitor::ComponentAssign assign, const char* typeName,
                           const std::string& where) override {
        m_componentRefs.push_back({ref, slot, cast, assign, typeName, where});
    }
    // Stores the address of the JSON node, not a copy, so the parsed tree must outlive Resolve.
    // The functions that start a build ensure this by holding the tree in a local shared pointer
    // until the build returns.
    void DeferCall(const ojson& node, BoundCall* slot, const std::string& where) override {
        m_calls.push_back({&node, slot, where});
    }
    bool TemplateExists(const std::string& path) override { return Content::TemplateExists(path); }
    std::string SuggestTemplate(const std::string& path) override { return Content::SuggestTemplate(path); }
    // m_componentType is set only while a component's fields are read, so strings read outside a
    // component are recorded with an empty type.
    void OnString(const char* key, const std::string& value, const std::string& where) override {
        if (ContentSession* s = ContentSession::Current())
            s->strings.push_back({m_file, where, key ? key : "", value, m_componentType});
    }

    void Error(const std::string& where, const std::string& message) {
        Log::ContentError(m_file + ": " + where + ": " + message);
    }
    const std::vector<SceneObject*>& Tops() const { return m_tops; }

private:
    SceneObject* FindRef(const std::string& ref) const;
    // For an unresolved reference: " (did you mean @A/B?)" from the names that do exist.
    std::string SuggestRef(const std::string& ref) const;
    SceneObject* BuildTemplate(const std::string& tpl, SceneObject* parent, const std::string& path,
                               size_t depth);
    void ReadComponent(const ojson& j, SceneObject& obj, std::string& path);
    struct CallEntry;
    void ResolveCall(const CallEntry& c);
    void ReadErrors(std::vector<std::string>& errors) {
        for (const auto& e : errors) Log::ContentError(e);
        errors.clear();
    }

    struct ObjectRefEntry {
        std::string ref;
        SceneObject** slot;
        std::string where;
    };
    // The field's real type is erased here: `cast` looks for a matching component on an object and
    // `assign` writes it to the slot, so Builder handles every component type in the same way.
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
    BuildChain& m_chain;
    std::string m_componentType;
    std::vector<SceneObject*> m_tops;
    std::vector<ObjectRefEntry> m_objectRefs;
    std::vector<ComponentRefEntry> m_componentRefs;
    std::vector<CallEntry> m_calls;
    // Shares ownership of each placed template's JSON until this Builder is gone, independently of
    // the cache.
    std::vector<std::shared_ptr<const ojson>> m_keepAlive;
};

SceneObject* Builder::BuildTemplate(const std::string& tpl, SceneObject* parent, const std::string& path,
                                    size_t depth) {
    const auto& chain = m_chain.templates;
    // A path already on the chain would recurse without end. With the chain a, b, c and `tpl` b,
    // the message reads "b → c → b": a is left out because it is not part of the loop.
    if (std::find(chain.begin(), chain.end(), tpl) != chain.end()) {
        std::string names;
        for (auto it = std::find(chain.begin(), chain.end(), tpl); it != chain.end(); ++it)
            names += *it + " → ";
        Error(path + ".template", "the template is placed inside itself: " + names + tpl + "; skipped");
        return nullptr;
    }
    // Loaded quietly, because a missing template is reported below with the JSON path of its
    // placement, which LoadTemplate does not know.
    auto tj = LoadTemplate(tpl, false);
    if (!tj) {
        const std::string file = Content::TemplateFile(tpl);
        // A file that exists but did not load has said why already.
        if (!Resources::Exists(file))
            Error(path + ".template", "missing template " + Quote(tpl) + Content::SuggestTemplate(tpl));
        return nullptr;
    }
    m_keepAlive.push_back(tj);
    // Only placements are recorded here; the template that a build starts from is not added.
    if (ContentSession* s = ContentSession::Current()) s->templatesUsed.insert(tpl);
    // The template's own references resolve within the template.
    m_chain.templates.push_back(tpl);
    Builder inner(m_world, Content::TemplateFile(tpl), m_chain);
    // The path starts over at "$" because errors inside are reported against the template's own
    // file. The depth carries on, so nesting across templates counts toward one limit.
    std::string innerPath = "$";
    SceneObject* obj = inner.BuildObject(*tj, parent, innerPath, true, depth);
    if (obj) {
        // Inner references are bound before the placing object applies its overrides. A placement
        // that renames the template's root therefore cannot break references such as "@Root/Child"
        // written inside the template.
        inner.Resolve();
        obj->building = false;
    }
    // Popped after a failed build too. Since the entry lasts only as long as the placement, the
    // same template may be placed twice side by side without counting as a loop.
    m_chain.templates.pop_back();
    return obj;
}

// The object itself: a placed template, or a new object by its name.
SceneObject* Builder::CreateObject(const ojson& j, SceneObject* parent, std::string& path, size_t depth) {
    // A "template" key decides the matter: if its value is not a string, no plain object is made
    // instead, and the entry is skipped with everything below it.
    if (auto t = j.find("template"); t != j.end()) {
        if (t->is_string()) return BuildTemplate(t->get<std::string>(), parent, path, depth);
        Error(path + ".template", "expected a template path");
        return nullptr;
    }
    std::string name = "Object";
    if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            Error(path + ".name", "expected a string");
    }
    return m_world.CreateObject(name, parent);
}

// For a placed template the object arrives already built, so the fields read here override the
// template's, and the components and children listed here are added to those it brought.
SceneObject* Builder::BuildObject(const ojson& j, SceneObject* parent, std::string& path, bool top,
                                  size_t depth) {
    if (!j.is_object()) {
        Error(path, "expected an object");
        return nullptr;
    }
    // Depths 0 to 255 are accepted and 256 is refused, which also bounds the recursion of this
    // function.
    if (depth >= Content::kMaxDepth) {
        Error(path, "objects nested more than " + std::to_string(Content::kMaxDepth) +
                        " levels deep; this one and everything below it is skipped");
        return nullptr;
    }
    std::vector<std::string> errors;
    SceneObject* obj = CreateObject(j, parent, path, depth);
    if (!obj) return nullptr;
    if (top) {
        // If the object came from a template, the inner build has just cleared this flag, so it is
        // set again until the outer build is finished.
        obj->building = true;
        m_tops.push_back(obj);
    }

    bool active = obj->ActiveSelf();
    {
        detail::JsonReader reader(j, FieldMode::Strict, m_file, &errors, this, &path);
        // These keys are read by hand in this class; marking them keeps the strict reader from
        // treating them as unknown.
        for (const char* k : {"template", "components", "children"}) reader.MarkVisited(k);
        // Starts from the current name, so a placement that gives no name keeps the one from the
        // template.
        std::string name = obj->Name();
        reader("name", name);
        obj->SetName(name);
        reader("active", active);
        if (reader.BeginObject("rect")) {
            obj->Rect().Fields(reader);
            reader.EndObject();
        }
        reader.Finish();
    }
    ReadErrors(errors);

    // One path buffer serves the whole descent: each step appends its part and cuts back to this
    // length. "$.objects[2]" becomes "$.objects[2].children[0]" and then "$.objects[2]" again.
    // Without the cut, later errors would name the wrong place.
    const size_t length = path.size();
    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array())
            Error(path + ".components", "expected an array");
        else
            for (size_t i = 0; i < cs->size(); ++i) {
                path += ".components[" + std::to_string(i) + "]";
                ReadComponent((*cs)[i], *obj, path);
                path.resize(length);
            }
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array())
            Error(path + ".children", "expected an array");
        else
            for (size_t i = 0; i < ch->size(); ++i) {
                path += ".children[" + std::to_string(i) + "]";
                // The result is not needed: a child that fails is dropped with its subtree, and
                // its siblings are still built.
                BuildObject((*ch)[i], obj, path, false, depth + 1);
                path.resize(length);
            }
    }
    // Activation last, so that a template placed inactive wakes nothing while it is built.
    if (!active) obj->SetActive(false);
    return obj;
}

void Builder::ReadComponent(const ojson& j, SceneObject& obj, std::string& path) {
    if (!j.is_object()) return Error(path, "expected an object");
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return Error(path + ".type", "expected a component type name");
    const std::string type = t->get<std::string>();
    const auto& registry = ComponentRegistry::Instance();
    std::unique_ptr<Component> c = registry.Create(type);
    if (!c)
        return Error(path + ".type",
                     "unknown component type " + Quote(type) + DidYouMean(type, registry.TypeNames()));
    // Attached before its fields are read, and it stays attached when some of them are wrong. Only
    // a malformed entry or an unknown type adds no component.
    Component& comp = obj.AttachComponent(std::move(c));
    std::vector<std::string> errors;
    m_componentType = type;
    {
        detail::JsonReader reader(j, FieldMode::Strict, m_file, &errors, this, &path);
        reader.MarkVisited("type");
        comp.Fields(reader);
        reader.Finish();
    }
    m_componentType.clear();
    ReadErrors(errors);
    // `path` still names this component here, as the caller cuts it back only after the return.
    // The session receives a raw pointer, usable only while the component lives.
    if (ContentSession* s = ContentSession::Current()) s->components.push_back({&comp, type, m_file, path});
}

// "@Menu/Panel/Ok" is split into the top name "Menu" and the rest "Panel/Ok"; the leading "@" is
// optional. Only this Builder's own tops are searched, so a reference cannot leave its file or
// template. If several tops share a name, a bare name takes the first, while a longer path tries
// each until one contains the rest.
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

// Given a top Menu with a child Panel, "@Menu/Panle/Ok" matches Menu, fails at "Panle", and can
// yield " (did you mean @Menu/Panel?)". The suggestion ends at the level that failed; the
// remaining "/Ok" is not repeated.
std::string Builder::SuggestRef(const std::string& ref) const {
    std::string_view p(ref);
    if (!p.empty() && p[0] == '@') p.remove_prefix(1);
    // Walks down as far as the names match, then offers the nearest name at that level.
    std::string prefix = "@";
    std::vector<SceneObject*> level = m_tops;
    while (true) {
        const size_t slash = p.find('/');
        const std::string_view head = p.substr(0, slash);
        SceneObject* next = nullptr;
        std::vector<std::string> names;
        for (SceneObject* o : level) {
            if (o->Name() == head && !next) next = o;
            names.push_back(o->Name());
        }
        if (!next || slash == std::string_view::npos) {
            // Each name matched on this walk, so there is no misspelling to point out.
            if (next) return {};
            const std::string near = NearestName(head, names);
            return near.empty() ? std::string() : " (did you mean " + prefix + near + "?)";
        }
        prefix += std::string(head) + "/";
        p.remove_prefix(slash + 1);
        level.clear();
        for (const auto& ch : next->Children()) level.push_back(ch.get());
    }
}

// Call it after the last BuildObject of this Builder and while the parsed JSON is still alive.
void Builder::Resolve() {
    for (const auto& r : m_objectRefs) {
        SceneObject* o = FindRef(r.ref);
        // The slot is written after a failure too, so an unresolved reference ends as null instead
        // of keeping an earlier value. Component references below follow the same rule.
        if (!o) Error(r.where, "unresolved reference " + Quote(r.ref) + SuggestRef(r.ref));
        *r.slot = o;
    }
    for (const auto& r : m_componentRefs) {
        SceneObject* o = FindRef(r.ref);
        Component* c = o ? r.cast(o) : nullptr;
        if (!o)
            Error(r.where, "unresolved reference " + Quote(r.ref) + SuggestRef(r.ref));
        else if (!c)
            Error(r.where,
                  std::string("no component of the field's type (") + r.typeName + ") on " + Quote(r.ref));
        r.assign(r.slot, c);
    }
    for (const auto& c : m_calls) ResolveCall(c);
}

// A call's argument, of the kind its method takes (0 none, 1 bool, 2 int, 3 float, 4 string);
// false when it is missing or of another kind.
bool ReadCallArg(int kind, const ojson& node, CallArg& arg) {
    // A method without an argument ignores any "arg" in the content.
    if (kind == 0) return true;
    auto a = node.find("arg");
    if (a == node.end()) return false;
    switch (kind) {
        case 1:
            if (!a->is_boolean()) return false;
            arg = a->get<bool>();
            return true;
        case 2:
            if (!a->is_number_integer()) return false;
            arg = a->get<int>();
            return true;
        case 3:
            // Whole numbers are accepted for a float, so 2 arrives as 2.0f. The int case above is
            // stricter: 2.0 is not stored as an integer and is refused.
            if (!a->is_number()) return false;
            arg = a->get<float>();
            return true;
        case 4:
            if (!a->is_string()) return false;
            arg = a->get<std::string>();
            return true;
        default:
            return true;
    }
}

// Each check that fails logs its error and returns before `impl` is assigned, and Invoke does
// nothing on a null `impl`. Unknown keys are the exception: they are logged, and binding goes on.
void Builder::ResolveCall(const CallEntry& c) {
    const auto& registry = ComponentRegistry::Instance();
    const ojson& n = *c.node;
    auto target = n.find("target");
    auto call = n.find("call");
    for (auto it = n.begin(); it != n.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
            Error(c.where + "." + it.key(), "unknown key" + DidYouMean(it.key(), {"target", "call", "arg"}));
    if (target == n.end() || !target->is_string() || call == n.end() || !call->is_string()) {
        Error(c.where, "a call needs \"target\" and \"call\" strings");
        return;
    }
    // Stored before any lookup, so the slot keeps what the content asked for even when binding
    // fails.
    c.slot->targetPath = target->get<std::string>();
    c.slot->call = call->get<std::string>();
    SceneObject* o = FindRef(c.slot->targetPath);
    if (!o) {
        Error(c.where + ".target",
              "unresolved reference " + Quote(c.slot->targetPath) + SuggestRef(c.slot->targetPath));
        return;
    }
    // Split at the first dot: "Door.Open" gives the type "Door" and the method "Open".
    const size_t dot = c.slot->call.find('.');
    if (dot == std::string::npos) {
        Error(c.where + ".call", "expected \"Type.Method\"");
        return;
    }
    const std::string type = c.slot->call.substr(0, dot), method = c.slot->call.substr(dot + 1);
    auto finder = registry.FinderOf(type);
    const auto* m = registry.FindMethod(type, method);
    if (!finder || !m) {
        // Collecting every method of every registered type is needed only for the suggestion, so
        // it is done only after a failed lookup.
        std::vector<std::string> known;
        for (const auto& t : registry.TypeNames())
            for (const auto& name : registry.MethodNames(t)) known.push_back(t + "." + name);
        Error(c.where + ".call", "unknown call " + Quote(c.slot->call) + DidYouMean(c.slot->call, known));
        return;
    }
    Component* comp = finder(o);
    if (!comp) {
        Error(c.where + ".target", "no " + type + " on " + Quote(c.slot->targetPath));
        return;
    }
    CallArg arg;
    if (!ReadCallArg(registry.ArgKind(type, method), n, arg)) {
        Error(c.where + ".arg", "wrong or missing argument for " + c.slot->call);
        return;
    }
    auto impl = std::make_shared<CallImpl>();
    impl->target = comp->Handle();
    impl->method = m;
    impl->arg = std::move(arg);
    // Assigned last, so a call is never left half bound.
    c.slot->impl = impl;
}

}  // namespace

void BoundCall::Invoke() const {
    if (!impl) return;
    auto* c = static_cast<CallImpl*>(impl.get());
    auto target = c->target.lock();
    // Two separate cases: the handle itself has been freed, or it still exists but holds null. The
    // lock keeps the handle alive during the call, not the component.
    if (!target || !*target) return;
    (*c->method)(*target, c->arg);
}

std::string Content::TemplateFile(const std::string& templatePath) {
    return templatePath + ".prefab.json";
}

// A cached template counts as existing without a look at the disk, even if its file has since been
// removed, until the caches are cleared. True does not mean that the file parses.
bool Content::TemplateExists(const std::string& templatePath) {
    return TemplateCache().count(templatePath) != 0 || Resources::Exists(TemplateFile(templatePath));
}

namespace {
ContentSession* g_session = nullptr;
}

// Sessions nest: if B starts while A lives, Current is B until B ends and then A again. They must
// therefore end in reverse order of creation. The pointer is one plain global, not one per thread.
ContentSession::ContentSession() : m_previous(g_session) {
    g_session = this;
}
ContentSession::~ContentSession() {
    g_session = m_previous;
}
ContentSession* ContentSession::Current() {
    return g_session;
}

// An empty result can mean an unreadable file or a scene with no objects.
std::vector<SceneObject*> Content::BuildScene(World& world, const std::string& resourcePath) {
    auto text = ReadContentFile(resourcePath, true);
    if (!text) return {};
    return BuildSceneFromText(world, *text, resourcePath);
}

SceneObject* Content::BuildTemplate(World& world, const std::string& templatePath) {
    auto j = LoadTemplate(templatePath);
    if (!j) return nullptr;
    // Seeded with the starting template, so that a placement of it anywhere below is caught at its
    // first occurrence.
    BuildChain chain{{templatePath}};
    Builder b(world, TemplateFile(templatePath), chain);
    std::string path = "$";
    SceneObject* root = b.BuildObject(*j, nullptr, path, true);
    if (!root) return nullptr;
    b.Resolve();
    // The root is returned with `building` still set and without a call to Awaken;
    // InstantiateParsed is the path that does both steps.
    return root;
}

std::vector<SceneObject*> Content::BuildSceneFromText(World& world, std::string_view text,
                                                      const std::string& fileName) {
    auto j = ParseFile(fileName, text);
    if (!j) return {};
    BuildChain chain;
    Builder b(world, fileName, chain);
    if (!j->is_object()) {
        b.Error("$", "expected {\"objects\": [...]}");
        return {};
    }
    // Unknown keys are logged but do not stop the build, unlike a missing or wrongly typed
    // "objects".
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it.key() != "objects")
            b.Error("$." + it.key(), "unknown key" + DidYouMean(it.key(), {"objects"}));
    auto objs = j->find("objects");
    if (objs == j->end() || !objs->is_array()) {
        b.Error("$.objects", "expected an array of objects");
        return {};
    }
    std::string path;
    for (size_t i = 0; i < objs->size(); ++i) {
        path = "$.objects[" + std::to_string(i) + "]";
        b.BuildObject((*objs)[i], nullptr, path, true);
    }
    // Run once after the loop, so an object may refer to one listed later in the file.
    b.Resolve();
    return b.Tops();
}

namespace {
// The template paths under a resource folder ("prefabs/ui/button"), sorted.
std::vector<std::string> TemplatesUnder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = Resources::PathOf(folder);
    std::vector<std::string> templates;
    constexpr std::string_view suffix = ".prefab.json";
    // The error code replaces exceptions: a folder that cannot be opened gives an empty list, and
    // a failed step ends the walk with what was found so far.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = fs::relative(it->path(), root, ec).generic_string();
        // For the folder "prefabs", the 21 characters of "ui/button.prefab.json" less the suffix's
        // 12 give "prefabs/ui/button". The strict comparison leaves out a file named only
        // ".prefab.json".
        if (rel.size() > suffix.size() && rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
            templates.push_back(folder + "/" + rel.substr(0, rel.size() - suffix.size()));
    }
    // Directory order is unspecified; sorting makes the build order and the suggestions
    // repeatable.
    std::sort(templates.begin(), templates.end());
    return templates;
}
}  // namespace

std::string Content::SuggestTemplate(const std::string& templatePath) {
    // Asked only once a template is missing, so the folder is listed then and not kept.
    // Only a plain top folder of the resources is listed ("prefabs"), never one a path climbs to.
    const size_t slash = templatePath.find('/');
    std::string folder = slash == std::string::npos ? "" : templatePath.substr(0, slash);
    // "ui/button" lists "ui", while "../x/y" has the top folder ".." and falls back to "prefabs",
    // as does a path with no slash or with a leading one.
    if (folder.empty() || folder.find_first_of("\\:.") != std::string::npos) folder = "prefabs";
    return DidYouMean(templatePath, TemplatesUnder(folder));
}

int Content::BuildFolder(World& world, const std::string& folder) {
    int built = 0;
    // The comparison adds 1 for each root built and 0 for a template that fails, which does not
    // stop the rest.
    for (const auto& t : TemplatesUnder(folder)) built += BuildTemplate(world, t) != nullptr;
    return built;
}

namespace {
SceneObject* InstantiateParsed(const ojson& j, const std::string& file, SceneObject* parent,
                               const std::string& templatePath) {
    // The parent's world is used when there is a parent, otherwise the current one. Without a
    // world the result is null, and nothing is logged here.
    World* world = parent ? parent->GetWorld() : World::Current();
    if (!world) return nullptr;
    BuildChain chain;
    if (!templatePath.empty()) chain.templates.push_back(templatePath);
    Builder b(*world, file, chain);
    std::string path = "$";
    SceneObject* root = b.BuildObject(j, parent, path, true);
    if (!root) return nullptr;
    // The order matters: references are filled first, then the object stops counting as being
    // built, and Awaken comes last. Code that runs on waking therefore finds its references
    // already resolved.
    b.Resolve();
    root->building = false;
    world->Awaken(*root);
    return root;
}
}  // namespace

SceneObject* Content::Instantiate(const std::string& templatePath, SceneObject* parent) {
    auto j = LoadTemplate(templatePath);
    if (!j) return nullptr;
    return InstantiateParsed(*j, TemplateFile(templatePath), parent, templatePath);
}

// The text is parsed anew on each call and never enters the template cache; `fileName` only labels
// errors and session records.
SceneObject* Content::InstantiateFromText(std::string_view text, const std::string& fileName,
                                          SceneObject* parent) {
    auto j = ParseFile(fileName, text);
    if (!j) return nullptr;
    return InstantiateParsed(*j, fileName, parent, "");
}

void Resources::ClearCaches() {
    // Builds in progress hold their own shared pointers, so their trees survive this. The next
    // request for a template reads its file again.
    TemplateCache().clear();
}

}  // namespace Host
