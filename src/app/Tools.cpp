#include "app/Tools.h"

#include <cstdio>

#include "app/Registry.h"
#include "core/ISceneBuilder.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/World.h"

namespace Duskmoor {
namespace {

int BuildScenes() {
    Host::World world;
    Host::LogCapture log(true);
    // The layout is only read: no object is started, nothing plays.
    const auto roots = Host::Content::BuildScene(world, "authoring/scenes.scene.json");
    int built = 0;
    for (Host::SceneObject* root : roots)
        for (Velmora::ISceneBuilder* builder : root->GetComponentsInChildren<Velmora::ISceneBuilder>(true))
            for (const std::string& id : builder->BuilderIds()) {
                builder->BuildScene(id);
                ++built;
            }
    if (built == 0) Host::Log::Error("build-scenes: no scene builder in authoring/scenes.scene.json");
    return built > 0 && log.Count(Host::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace

int RunTool(const Options& options, const std::string& executablePath) {
    Host::Resources::SetRoot(options.resources.empty() ? Host::Resources::Locate(executablePath)
                                                       : options.resources);
    if (!options.dataDir.empty()) Host::Files::SetDataDir(options.dataDir);
    RegisterAllComponents();
    Host::SpriteAtlases::LoadFolder("sprites");
    const std::string& cmd = options.command.front();
    if (cmd == "build-scenes") return BuildScenes();
    std::fprintf(stderr, "duskmoor: unknown command '%s'\n%s", cmd.c_str(), Options::Usage());
    return 2;
}

}  // namespace Duskmoor
