/*
 * Reduces the walk from scene starter to sound-effect player to one pointer that may be null; Play
 * accepts that null, so callers pass it on untested.
 */
#include "puzzle/PuzzleSfx.h"

#include "audio/AudioManager.h"
#include "audio/SfxManager.h"
#include "core/VelEngine.h"

namespace Velmora::Puzzle {

SfxManager* PuzzleSfx::Find(ISceneStarter& sceneStarter) {
    Core::VelEngine* engine = sceneStarter.Engine();
    AudioManager* audio = engine ? engine->GetSystem<AudioManager>() : nullptr;
    return audio ? audio->Sfx() : nullptr;
}

void PuzzleSfx::Play(SfxManager* sfxManager, const SfxData& sfx, bool shouldBeUnique) {
    if (sfxManager) sfxManager->PlaySound(sfx, shouldBeUnique);
}

}  // namespace Velmora::Puzzle
