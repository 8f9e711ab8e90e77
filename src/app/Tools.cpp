/*
 * Runs one authoring command per process and turns its outcome into an exit code: 0 for success, 1
 * for a failed build, check or lookup, 2 for wrong usage. RunTool first sets the resource root,
 * the data folder and the component registry, because the commands it then picks by name rely on
 * them. Results go to stdout and usage errors to stderr, while scene building judges itself by the
 * errors that were logged.
 */
#include "app/Tools.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/Check.h"
#include "app/Registry.h"
#include "app/Shots.h"
#include "core/ISceneBuilder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"

namespace Duskmoor {
namespace {

int BuildScenes() {
    Host::World world;
    // The capture starts before the layout is read, so errors from loading it count against the
    // result as well as those of the builders.
    Host::LogCapture log(true);
    // The layout is only read: no object is started, nothing plays.
    const auto roots = Host::Content::BuildScene(world, "authoring/scenes.scene.json");
    int built = 0;
    for (Host::SceneObject* root : roots)
        for (Velmora::ISceneBuilder* builder : root->GetComponentsInChildren<Velmora::ISceneBuilder>(true))
            for (const std::string& id : builder->BuilderIds()) {
                builder->BuildScene(id);
                // This counts calls, not successes: a builder that fails shows up only through the
                // log.
                ++built;
            }
    if (built == 0) Host::Log::Error("build-scenes: no scene builder in authoring/scenes.scene.json");
    // The templates are on storage, or their failures logged, before the tool says how it went.
    Host::Files::WaitForWrites();
    return built > 0 && log.Count(Host::LogLevel::Error) == 0 ? 0 : 1;
}

// Every registered component type (or one) with its content fields, from the one field
// declaration each type has.
int Schema(const std::vector<std::string>& args) {
    const auto& registry = Host::ComponentRegistry::Instance();
    std::vector<std::string> types;
    // The trial creation drops names that yield no object, which the loop below would otherwise
    // dereference.
    for (const auto& name : registry.TypeNames())
        if (registry.Create(name)) types.push_back(name);
    if (args.size() > 1) {
        // The first argument is the command word itself, so a type name, if given, is the second.
        if (std::find(types.begin(), types.end(), args[1]) == types.end()) {
            std::fprintf(stderr, "duskmoor schema: no component type %s%s\n", Host::Quote(args[1]).c_str(),
                         Host::DidYouMean(args[1], types).c_str());
            return 1;
        }
        types = {args[1]};
    }
    for (const auto& name : types) {
        std::unique_ptr<Host::Component> c = registry.Create(name);
        // The defaults listed are those of a freshly created component, before any content is
        // applied.
        const auto fields = Host::FieldJson::Describe([&](Host::FieldVisitor& v) { c->Fields(v); });
        std::printf("%s\n", name.c_str());
        if (fields.empty()) std::printf("  (no fields)\n");
        size_t width = 0;
        // The longest path sets the column: with paths of 4 and 9 characters, both are padded to
        // 9.
        for (const auto& f : fields) width = std::max(width, f.path.size());
        for (const auto& f : fields)
            std::printf("  %-*s  %s%s%s\n", static_cast<int>(width), f.path.c_str(), f.type.c_str(),
                        f.defaultValue.empty() ? "" : " = ", f.defaultValue.c_str());
    }
    return 0;
}

int Check() {
    const CheckReport report = CheckContent();
    for (const auto& p : report.problems) std::printf("%s\n", p.c_str());
    for (const auto& w : report.warnings) std::printf("warning: %s\n", w.c_str());
    for (const auto& n : report.notes) std::printf("%s\n", n.c_str());
    std::printf("%s\n", report.Summary().c_str());
    // Warnings and notes are printed but leave the exit code at 0.
    return report.problems.empty() ? 0 : 1;
}

}  // namespace

int RunTool(const Options& options, const std::string& executablePath) {
    Host::Resources::SetRoot(options.resources.empty() ? Host::Resources::Locate(executablePath)
                                                       : options.resources);
    if (!options.dataDir.empty()) Host::Files::SetDataDir(options.dataDir);
    RegisterAllComponents();
    // The caller must pass a command that is not empty, as main does.
    const std::string& cmd = options.command.front();
    if (cmd == "build-scenes") {
        Host::SpriteAtlases::LoadFolder("sprites");
        return BuildScenes();
    }
    if (cmd == "check") return Check();
    if (cmd == "schema") return Schema(options.command);
    if (cmd == "sheet") {
        if (options.command.size() < 3) {
            std::fprintf(stderr,
                         "duskmoor sheet: needs the folder of a --shots run and the picture to write\n");
            return 2;
        }
        // Without a fourth word, the folder's name serves as the title.
        const std::string title = options.command.size() > 3 ? options.command[3] : options.command[1];
        return ComposeSheet(options.command[1], options.command[2], title);
    }
    std::fprintf(stderr, "duskmoor: unknown command '%s'\n%s", cmd.c_str(), Options::Usage());
    return 2;
}

}  // namespace Duskmoor
