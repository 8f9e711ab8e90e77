#pragma once
// The adventure's calls into the audio and particle systems, in one place.

namespace Velmora::Core {
class VelEngine;
}

namespace Velmora::Tapquest::TQServices {

// Stops every sound effect (music goes on).
void StopAllSounds(Core::VelEngine* engine);
// Stops every scene particle effect.
void StopAllParticles(Core::VelEngine* engine);

}  // namespace Velmora::Tapquest::TQServices
