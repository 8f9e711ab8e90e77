/*
 * Enters the shell's component types in the host's registry, each under a text name, then adds
 * what the menu scene needs on top: two alert text ids and six handlers reachable by name. The
 * names are plain strings that the compiler cannot compare with the classes.
 */
#include "shell/RegisterShell.h"

#include "shell/DMMenuController.h"

#include "platform/ComponentRegistry.h"
#include "shell/CameraManager.h"
#include "shell/ParticleCameraScaler.h"
#include "shell/ParticleManager.h"
#include "shell/ParticleUnit.h"
#include "shell/SpriteManager.h"
#include "shell/TQSettingsPersister.h"
#include "shell/TQSystem.h"

namespace Duskmoor {

void RegisterShellComponents(Host::ComponentRegistry& r) {
    r.Register<Velmora::ParticleUnit>("ParticleUnit");
    r.Register<Velmora::ParticleManager>("ParticleManager");
    r.Register<Velmora::ParticleCameraScaler>("ParticleCameraScaler");
    r.Register<Velmora::SpriteManager>("SpriteManager");
    r.Register<Velmora::CameraManager>("CameraManager");
    r.Register<Duskmoor::DMMenuController>("DMMenuController");
    // Taken from the controller's own constants, so a changed id is declared here without a second
    // edit.
    r.DeclareTextIds(
        {Duskmoor::DMMenuController::m_resetGameLocaleId, Duskmoor::DMMenuController::m_leaveGameLocaleId});
    using Duskmoor::DMMenuController;
    // The first string repeats the name registered for the controller above. Only the member
    // pointer is checked when compiling, so a renamed handler leaves its text name as it was.
    r.Bind<DMMenuController>("DMMenuController", "ToGame", &DMMenuController::ToGame);
    r.Bind<DMMenuController>("DMMenuController", "ResetGame", &DMMenuController::ResetGame);
    r.Bind<DMMenuController>("DMMenuController", "OnMoreGames1", &DMMenuController::OnMoreGames1);
    r.Bind<DMMenuController>("DMMenuController", "OnMoreGames2", &DMMenuController::OnMoreGames2);
    r.Bind<DMMenuController>("DMMenuController", "OnMoreGames3", &DMMenuController::OnMoreGames3);
    r.Bind<DMMenuController>("DMMenuController", "OnFacebook", &DMMenuController::OnFacebook);
    r.Register<Velmora::Tapquest::TQSettingsPersister>("TQSettingsPersister");
    r.Register<Velmora::Tapquest::TQSystem>("TQSystem");
}

}  // namespace Duskmoor
