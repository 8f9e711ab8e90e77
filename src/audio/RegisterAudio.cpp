/*
 * Registers CSound and AudioManager with the component registry under the type names given as
 * strings.
 */
#include "audio/RegisterAudio.h"

#include "audio/AudioManager.h"
#include "audio/CSound.h"
#include "platform/ComponentRegistry.h"

namespace Velmora {

void RegisterAudioComponents(Host::ComponentRegistry& r) {
    r.Register<CSound>("CSound");
    r.Register<AudioManager>("AudioManager");
}

}  // namespace Velmora
