#include "shell/RegisterShell.h"

#include "shell/DMMenuController.h"

#include "platform/ComponentRegistry.h"
#include "platform/ParticleEmitter.h"
#include "shell/CameraManager.h"
#include "shell/ParticleCameraScaler.h"
#include "shell/ParticleManager.h"
#include "shell/ParticleUnit.h"
#include "shell/SpriteManager.h"
#include "shell/TQSettingsPersister.h"
#include "shell/TQSystem.h"

namespace Duskmoor {

void RegisterShellComponents(Host::ComponentRegistry& r) {
    r.Register<Host::ParticleEmitter>("ParticleEmitter");
    r.Register<Host::ParticleCamera>("ParticleCamera");
    r.Register<Velmora::ParticleUnit>("ParticleUnit");
    r.Register<Velmora::ParticleManager>("ParticleManager");
    r.Register<Velmora::ParticleCameraScaler>("ParticleCameraScaler");
    r.Register<Velmora::SpriteManager>("SpriteManager");
    r.Register<Velmora::CameraManager>("CameraManager");
    r.Register<Duskmoor::DMMenuController>("DMMenuController");
    r.Bind<Duskmoor::DMMenuController>("DMMenuController", "ToGame", &Duskmoor::DMMenuController::ToGame);
    r.Register<Velmora::Tapquest::TQSettingsPersister>("TQSettingsPersister");
    r.Register<Velmora::Tapquest::TQSystem>("TQSystem");
}

}  // namespace Duskmoor
