#pragma once
#include <string>

#include "app/Options.h"

namespace Duskmoor {

// Authoring commands: "build-scenes" writes every adventure scene's template from the
// layout in resources/authoring/scenes.scene.json. Returns the process exit code.
int RunTool(const Options& options, const std::string& executablePath);

}  // namespace Duskmoor
