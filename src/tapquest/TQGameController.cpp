/*
 * Runs the adventure's sub-controllers and decides when progress is written. Starting collects and
 * starts them, and each update drives them before looking at a postponed save. Saves asked for
 * during a solve are held back, because the result is not yet in the records; before an exit the
 * world is stepped forward instead.
 */
#include "tapquest/TQGameController.h"

#include <algorithm>

#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/PuzzleEntityContainer.h"
#include "serialization/GamePersisters.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQPuzzleController.h"
#include "tapquest/TQServices.h"

namespace Velmora::Tapquest {

void TQGameController::InitSceneController(ISceneStarter&) {}

void TQGameController::StartSceneController(ISceneStarter& sceneStarter) {
    m_engine = sceneStarter.Engine();
    m_persisters = m_engine ? m_engine->GetSystem<GamePersisters>() : nullptr;
    if (!m_persisters)
        Host::Log::Error("TQGameController: no GamePersisters system; progress will not be saved");
    // Those already in the list are skipped, so none is updated twice in a frame.
    for (ITQSubGameController* c : Object().GetComponentsInChildren<ITQSubGameController>(false))
        if (std::find(m_subControllers.begin(), m_subControllers.end(), c) == m_subControllers.end())
            m_subControllers.push_back(c);
    // Started only after the list is complete, because a sub-controller may look up any other in
    // its own start, as the screen controller does.
    for (ITQSubGameController* c : m_subControllers) c->StartSubGameController(sceneStarter, *this);
}

void TQGameController::UpdateSceneController(float dt) {
    for (ITQSubGameController* c : m_subControllers) c->UpdateSubGameController(dt);
    // Checked after the updates, so a solve that finishes in this frame is saved in the same
    // frame.
    if (m_pendingSave && !IsSolving()) {
        m_pendingSave = false;
        if (m_persisters) m_persisters->SaveAllAndWait();
    }
}

bool TQGameController::IsSolving() const {
    auto* puzzles = GetSubController<TQPuzzleController>();
    if (!puzzles) return false;
    if (puzzles->IsBusy()) return true;
    auto* container = puzzles->CurrentContainer();
    auto* entity = container ? container->ShowingPuzzleEntity() : nullptr;
    return entity && entity->IsBusy();
}

void TQGameController::SaveWhenSettled() {
    if (IsSolving()) {
        m_pendingSave = true;
        return;
    }
    m_pendingSave = false;
    // The platform may end a game in the background without a word: on storage before we go on.
    if (m_persisters) m_persisters->SaveAllAndWait();
}

void TQGameController::SaveBeforeExit(Host::World& world) {
    Core::VelEngine* engine = Core::VelEngine::Instance();
    auto* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    if (!persisters) return;
    // Searched afresh before every step: a tick may change the scene and destroy the controller
    // found earlier.
    auto find = [&]() -> TQGameController* {
        for (const auto& root : world.Roots())
            if (auto* c = root->GetComponentInChildren<TQGameController>(true)) return c;
        return nullptr;
    };
    // Ten seconds of game time is far more than any solved sequence takes.
    constexpr float kStep = 1.0f / 60.0f;
    // Stops at once when nothing is solving. After 600 steps the save goes ahead even if the solve
    // is still running.
    for (int i = 0; i < 600; ++i) {
        TQGameController* game = find();
        if (!game || !game->IsSolving()) break;
        world.Tick(kStep);
        world.EndFrame();
    }
    persisters->SaveAllAndWait();
}

void TQGameController::ToMainMenu() {
    TQServices::StopAllSounds(m_engine);
    if (m_persisters) m_persisters->SaveAll();
    Host::Scenes::Load(TQConstants::SceneMenuId);
}

}  // namespace Velmora::Tapquest
