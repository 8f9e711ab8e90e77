#pragma once
// How puzzle components reach the sound-effect player: through the engine's audio system,
// taken once at start. Without an engine or an audio system (tests, tools) sounds are skipped.
#include "audio/SfxData.h"
#include "core/ISceneController.h"

namespace Velmora {
class SfxManager;
}

namespace Velmora::Puzzle {

struct PuzzleSfx {
    static SfxManager* Find(ISceneStarter& sceneStarter);
    static void Play(SfxManager* sfxManager, const SfxData& sfx, bool shouldBeUnique);
};

}  // namespace Velmora::Puzzle
