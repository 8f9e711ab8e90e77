#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora {
// "AudioSource" (the host's), "CSound", "AudioManager".
void RegisterAudioComponents(Host::ComponentRegistry& registry);
}  // namespace Velmora
