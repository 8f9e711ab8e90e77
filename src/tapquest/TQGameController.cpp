#include "tapquest/TQGameController.h"

#include <algorithm>

#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQServices.h"

namespace Velmora::Tapquest {

void TQGameController::InitSceneController(ISceneStarter&) {}

void TQGameController::StartSceneController(ISceneStarter& sceneStarter) {
    m_engine = sceneStarter.Engine();
    m_persisters = m_engine ? m_engine->GetSystem<GamePersisters>() : nullptr;
    if (!m_persisters)
        Host::Log::Error("TQGameController: no GamePersisters system; progress will not be saved");
    for (ITQSubGameController* c : Object().GetComponentsInChildren<ITQSubGameController>(false))
        if (std::find(m_subControllers.begin(), m_subControllers.end(), c) == m_subControllers.end())
            m_subControllers.push_back(c);
    for (ITQSubGameController* c : m_subControllers) c->StartSubGameController(sceneStarter, *this);
}

void TQGameController::UpdateSceneController(float dt) {
    for (ITQSubGameController* c : m_subControllers) c->UpdateSubGameController(dt);
}

void TQGameController::ToMainMenu() {
    TQServices::StopAllSounds(m_engine);
    if (m_persisters) m_persisters->SaveAll();
    Host::Scenes::Load(TQConstants::SceneMenuId);
}

}  // namespace Velmora::Tapquest
