#include "audio/RegisterAudio.h"

#include "audio/AudioManager.h"
#include "audio/CSound.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"

namespace Velmora {

void RegisterAudioComponents(Host::ComponentRegistry& r) {
    r.Register<Host::AudioSource>("AudioSource");
    r.Register<CSound>("CSound");
    r.Register<AudioManager>("AudioManager");
}

}  // namespace Velmora
