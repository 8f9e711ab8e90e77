/*
 * Looks each manager up on the engine at the time of the call; a null engine, manager or sound
 * effect player makes the call do nothing.
 */
#include "tapquest/TQServices.h"

#include "audio/AudioManager.h"
#include "audio/SfxManager.h"
#include "core/IParticleManager.h"
#include "core/VelEngine.h"

namespace Velmora::Tapquest::TQServices {

void StopAllSounds(Core::VelEngine* engine) {
    auto* audio = engine ? engine->GetSystem<AudioManager>() : nullptr;
    if (audio && audio->Sfx()) audio->Sfx()->StopAllAudio();
}

void StopAllParticles(Core::VelEngine* engine) {
    if (auto* particles = engine ? engine->GetSystem<IParticleManager>() : nullptr) particles->StopAll(false);
}

}  // namespace Velmora::Tapquest::TQServices
