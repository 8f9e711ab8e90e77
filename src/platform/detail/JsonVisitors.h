#pragma once
// JSON readers and writers behind FieldVisitor. Only .cpp files include this header.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldJson.h"
#include "platform/Fields.h"

namespace Host::detail {

using ojson = nlohmann::ordered_json;

// Hooks for scene content: references, templates and bound calls.
class ContentHooks {
public:
    virtual ~ContentHooks() = default;
    virtual void DeferObjectRef(const std::string& ref, SceneObject** slot, const std::string& where) = 0;
    virtual void DeferComponentRef(const std::string& ref, void* slot, FieldVisitor::ComponentCast cast,
                                   FieldVisitor::ComponentAssign assign, const char* typeName,
                                   const std::string& where) = 0;
    virtual void DeferCall(const ojson& node, BoundCall* slot, const std::string& where) = 0;
    virtual bool TemplateExists(const std::string& path) = 0;
    virtual std::string SuggestTemplate(const std::string& path) {
        (void)path;
        return {};
    }
    // Every string value read, with the key it was read under (an array's own key for its
    // elements) and its JSON path; the content checker uses it to resolve names.
    virtual void OnString(const char* key, const std::string& value, const std::string& where) {
        (void)key, (void)value, (void)where;
    }
};

// Parses a whole text; on a syntax error returns null and fills `error` with the line, the
// column and what is wrong ("line 3, column 7: not valid JSON: ...").
std::optional<ojson> ParseJson(std::string_view text, std::string* error);

class JsonReader : public FieldVisitor {
public:
    // `root` must outlive the reader. `file` names the file in error lines. `path`, when
    // given, is the JSON path of `root`; the reader appends to it while it descends and
    // leaves it as it found it, so that deep content is read without copying its path at
    // every level.
    JsonReader(const ojson& root, FieldMode mode, std::string file, std::vector<std::string>* errors,
               ContentHooks* hooks = nullptr, std::string* path = nullptr);
    ~JsonReader() override;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    bool IsReading() const override { return true; }
    void Value(const char* key, bool& v) override;
    void Value(const char* key, std::int32_t& v) override;
    void Value(const char* key, std::int64_t& v) override;
    void Value(const char* key, float& v) override;
    void Value(const char* key, double& v) override;
    void Value(const char* key, std::string& v) override;
    bool BeginObject(const char* key) override;
    void EndObject() override;
    bool BeginArray(const char* key, size_t& size) override;
    void EndArray() override;
    bool Has(const char* key) const override;
    std::vector<std::string> Keys() const override;
    char Peek(const char* key) const override;
    void ObjectRef(const char* key, SceneObject*& slot) override;
    void ComponentRef(const char* key, Component* current, void* slot, ComponentCast cast,
                      ComponentAssign assign, const char* typeName) override;
    void Template(const char* key, TemplateRef& v) override;
    void Call(const char* key, BoundCall& v) override;
    void Tree(const char* key, FieldTree& v) override;
    void ReportError(const char* key, const std::string& message) override;

    // Marks a key of the current object as consumed (keys handled outside Fields()).
    void MarkVisited(const char* key);
    // Checks the root object for unknown keys (strict mode); call once after visiting.
    void Finish();
    bool Failed() const { return m_failed; }
    std::string PathOf(const char* key) const;

private:
    struct Frame {
        const ojson* node;
        size_t pathLength;
        const char* key;  // the key the frame was opened under (arrays name their elements)
        size_t index = 0;
        std::vector<std::string> visited;
    };
    const ojson* Take(const char* key);
    const ojson* PeekNode(const char* key) const;
    void Error(const std::string& where, const std::string& message);
    void CheckUnknown(const Frame& f);
    void Push(const ojson* node, const char* key);
    void Pop();
    template <class T>
    void ReadNumber(const char* key, T& v, bool integral);

    std::string m_ownPath;
    std::string* m_path;
    size_t m_rootLength;
    std::vector<Frame> m_stack;
    FieldMode m_mode;
    std::string m_file;
    std::vector<std::string>* m_errors;
    ContentHooks* m_hooks;
    bool m_failed = false;
};

class JsonWriter : public FieldVisitor {
public:
    JsonWriter();
    bool IsReading() const override { return false; }
    void Value(const char* key, bool& v) override { Put(key, v); }
    void Value(const char* key, std::int32_t& v) override { Put(key, v); }
    void Value(const char* key, std::int64_t& v) override { Put(key, v); }
    void Value(const char* key, float& v) override;
    void Value(const char* key, double& v) override { Put(key, v); }
    void Value(const char* key, std::string& v) override { Put(key, v); }
    bool BeginObject(const char* key) override;
    void EndObject() override { m_stack.pop_back(); }
    bool BeginArray(const char* key, size_t& size) override;
    void EndArray() override { m_stack.pop_back(); }
    bool Has(const char*) const override { return false; }
    std::vector<std::string> Keys() const override { return {}; }
    char Peek(const char*) const override { return '0'; }
    void ObjectRef(const char*, SceneObject*&) override {}
    void ComponentRef(const char*, Component*, void*, ComponentCast, ComponentAssign, const char*) override {}
    void Template(const char* key, TemplateRef& v) override { Put(key, v.path); }
    void Call(const char*, BoundCall&) override {}
    void Tree(const char* key, FieldTree& v) override;
    void ReportError(const char*, const std::string&) override {}

    const ojson& Result() const { return m_root; }

private:
    template <class T>
    void Put(const char* key, const T& v) {
        ojson& cur = *m_stack.back();
        if (key)
            cur[key] = v;
        else
            cur.push_back(v);
    }
    ojson& Slot(const char* key, ojson init);
    ojson m_root;
    std::vector<ojson*> m_stack;
};

}  // namespace Host::detail
