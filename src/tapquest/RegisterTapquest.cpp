#include "tapquest/RegisterTapquest.h"

#include "platform/ComponentRegistry.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQGameController.h"
#include "tapquest/TQNextSceneNavigator.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQPuzzleController.h"
#include "tapquest/TQPuzzleableSolveBlocker.h"
#include "tapquest/TQSceneBuilder.h"
#include "tapquest/TQScenePersister.h"

namespace Velmora::Tapquest {

void RegisterTapquestComponents(Host::ComponentRegistry& r) {
    r.Register<TQGameController>("TQGameController");
    r.Bind<TQGameController>("TQGameController", "ToMainMenu", &TQGameController::ToMainMenu);
    r.Register<TQPuzzleController>("TQPuzzleController");
    r.Register<TQScenePersister>("TQScenePersister");
    r.Register<TQProgressPersister>("TQProgressPersister");
    r.Register<MapPersister>("MapPersister");
    r.Register<TQNextSceneNavigator>("TQNextSceneNavigator");
    r.Register<TQSceneBuilder>("TQSceneBuilder");
    r.Register<TQPuzzleableSolveBlocker>("TQPuzzleableSolveBlocker");
}

}  // namespace Velmora::Tapquest
