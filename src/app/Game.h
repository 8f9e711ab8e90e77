#pragma once
#include <string>

#include "app/Options.h"

namespace Host::Sdl {
struct DeviceOptions;
}

namespace Duskmoor {

// The window or offscreen surface the command line asks for.
Host::Sdl::DeviceOptions DeviceOptionsOf(const Options& options);

// Sets up resources, the data folder and the registry, loads the first scene and runs the
// frame loop. Returns the process exit code.
int RunGame(const Options& options, const std::string& executablePath);

// Headless frame time: the game runs at a fixed 60 frames per second without a window.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
// Headless, nobody looks at the frames in between: one in this many is drawn (and the first,
// and the one a screenshot takes). The game itself runs every frame all the same; the frames
// drawn still go through the whole renderer, so a fault in drawing still shows.
constexpr int kHeadlessDrawEvery = 6;

}  // namespace Duskmoor
