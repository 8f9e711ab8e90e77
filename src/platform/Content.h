#pragma once
// The scene-content reader. Engine scenes are resources/scenes/<Name>.scene.json holding
// {"objects": [...]}; object templates are resources/<path>.prefab.json holding one object.
// An object is {"name", "active", "rect", "components": [{"type": ...fields}], "children"},
// or {"template": "prefabs/x", ...overrides} to place a template. References are "@Root/Child"
// paths from the file's top level, resolved once the whole file is built.
//
// Content errors are logged as one line each, naming the file and the JSON path; the rest
// of the file still loads.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"

namespace Host {

class World;

struct Content {
    // A content file larger than this is refused before it is read.
    static constexpr std::size_t kMaxFileBytes = 16u * 1024 * 1024;
    // Objects nested deeper than this (across templates) are an error and are skipped.
    static constexpr std::size_t kMaxDepth = 256;

    // Builds a scene file's objects as scene roots of `world`; lifecycle callbacks are the
    // caller's (World::LoadSceneNow). Returns the roots built.
    static std::vector<SceneObject*> BuildScene(World& world, const std::string& resourcePath);
    static std::vector<SceneObject*> BuildSceneFromText(World& world, std::string_view text,
                                                        const std::string& fileName);
    // Builds a template as a new root of `world` without waking anything (no OnCreate): the
    // checker and the fuzz targets read templates this way. Null when missing or broken.
    static SceneObject* BuildTemplate(World& world, const std::string& templatePath);
    // Builds every template under a resource folder (recursively, in name order) as roots of
    // `world`, waking nothing; returns how many were built. Templates may place each other,
    // so a fuzz target drives the reader this way over a small folder it writes (calling
    // Resources::ClearCaches() between inputs: parsed templates are kept by path).
    static int BuildFolder(World& world, const std::string& folder);
    // Creates an instance of a template under `parent` (null: a scene root), keeping its
    // local layout, and runs OnCreate on it when its place is active. Null when the template
    // is missing or broken (logged).
    static SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent);
    static SceneObject* InstantiateFromText(std::string_view text, const std::string& fileName,
                                            SceneObject* parent);
    // The resource path of a template: "prefabs/ui/button" -> "prefabs/ui/button.prefab.json".
    static std::string TemplateFile(const std::string& templatePath);
    static bool TemplateExists(const std::string& templatePath);
    // " (did you mean prefabs/x?)" from the templates that exist, or empty.
    static std::string SuggestTemplate(const std::string& templatePath);
};

// While one lives, the content reader tells it what it reads: every string value with its
// key and place, every component with its type, every template placed. `duskmoor check`
// resolves names and runs the per-type checks from it.
class ContentSession {
public:
    ContentSession();
    ~ContentSession();
    ContentSession(const ContentSession&) = delete;
    ContentSession& operator=(const ContentSession&) = delete;
    static ContentSession* Current();

    struct StringUse {
        std::string file, where, key, value, componentType;
    };
    struct PlacedComponent {
        Component* component;
        std::string type, file, where;
    };
    std::vector<StringUse> strings;
    std::vector<PlacedComponent> components;
    std::set<std::string> templatesUsed;

private:
    ContentSession* m_previous;
};

}  // namespace Host
