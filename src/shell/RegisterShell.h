#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Duskmoor {
// The effect services and settings: "ParticleUnit", "ParticleManager", "ParticleCameraScaler",
// "SpriteManager", "CameraManager", "TQSettingsPersister", "TQSystem".
void RegisterShellComponents(Host::ComponentRegistry& registry);
}  // namespace Duskmoor
