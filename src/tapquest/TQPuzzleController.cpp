/*
 * Shows adventure scenes in two containers that take turns, with m_curPuzzleParent naming the one
 * in use. Start-up finds the collaborators and fills that container from the scene persister's
 * current record. A NextSceneEv leads to SetNextScene, which saves, changes the current scene id,
 * flips the index and fills the other container through the same PopulatePuzzles. The per-frame
 * update runs the tweens and empties the container left behind once they stop. Persisters and
 * sub-controllers may be missing, so their uses are guarded against null.
 */
#include "tapquest/TQPuzzleController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/ISceneController.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleEntityContainer.h"
#include "serialization/GamePersisters.h"
#include "tapquest/InventoryController.h"
#include "tapquest/MapPersister.h"
#include "tapquest/StoryText.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQProgressPersister.h"
#include "tapquest/TQScenePersister.h"
#include "tapquest/TQServices.h"

namespace Velmora::Tapquest {

TQPuzzleController::TQPuzzleController()
    : m_entityTemplateFolder(TQConstants::EntityTemplateFolder),
      m_tweener(std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous)) {}

TQPuzzleController::~TQPuzzleController() = default;

void TQPuzzleController::Fields(Host::FieldVisitor& v) {
    v("m_entityTemplateFolder", m_entityTemplateFolder);
    v("m_puzzleContainers", m_puzzleContainers);
    v("m_sceneMusic", m_sceneMusic);
}

void TQPuzzleController::PlaySceneMusic(const std::string& sceneId) {
    auto* audio = m_engine ? m_engine->GetSystem<AudioManager>() : nullptr;
    if (!audio || !audio->Bgm()) return;
    std::string track;
    // The first entry that lists the scene wins. Without a match the track stays empty and is
    // still passed on, so the player hears about such rooms too.
    for (const TQSceneMusic& music : m_sceneMusic)
        if (std::find(music.m_sceneIds.begin(), music.m_sceneIds.end(), sceneId) != music.m_sceneIds.end()) {
            track = music.m_music;
            break;
        }
    audio->Bgm()->PlayPlaceTrack(track);
}

// Gives null for an index out of range (-1, or 2 with two containers) and also for an empty slot
// in the content, so one null test covers both.
Puzzle::PuzzleEntityContainer* TQPuzzleController::Container(int index) const {
    return index >= 0 && index < static_cast<int>(m_puzzleContainers.size())
               ? m_puzzleContainers[static_cast<size_t>(index)]
               : nullptr;
}

Puzzle::PuzzleEntityContainer* TQPuzzleController::CurrentContainer() const {
    return Container(m_curPuzzleParent);
}

void TQPuzzleController::StartSubGameController(ISceneStarter& sceneStarter,
                                                ITQGameController& gameController) {
    m_inventoryController = gameController.GetSubController<InventoryController>();
    m_storyTextController = gameController.GetSubController<StoryTextController>();
    if (m_puzzleContainers.size() != 2 || !m_puzzleContainers[0] || !m_puzzleContainers[1])
        Host::Log::Error("TQPuzzleController on " + Object().Path() + " needs two puzzle containers");
    for (auto* c : m_puzzleContainers)
        if (c) c->Setup(sceneStarter);
    m_engine = sceneStarter.Engine();
    m_persisters = m_engine ? m_engine->GetSystem<GamePersisters>() : nullptr;
    if (m_persisters) {
        m_scenePersister = m_persisters->GetPersister<TQScenePersister>();
        m_progressPersister = m_persisters->GetPersister<TQProgressPersister>();
        m_mapPersister = m_persisters->GetPersister<MapPersister>();
    }
    // Needs the scene persister looked up above: without it PopulatePuzzles returns early and the
    // room stays empty.
    PopulatePuzzles();
    if (auto* c = CurrentContainer()) {
        if (c->OnShowTween())
            m_tweener->AddAndPlay(c->OnShowTween());
        else
            c->Object().SetActive(true);
    }
}

// Works on whatever CurrentScene and CurrentContainer give at the moment, so callers must set both
// the scene id and the container index first.
void TQPuzzleController::PopulatePuzzles() {
    Puzzle::PuzzleEntityContainer* container = CurrentContainer();
    TQSceneData* scene = m_scenePersister ? m_scenePersister->CurrentScene() : nullptr;
    if (!scene || !container) return;
    PlaySceneMusic(scene->m_sceneId);
    int index = 0;
    for (Puzzle::PuzzleEntityData& data : scene->m_puzzleEntitiesData) {
        if (Puzzle::IPuzzleEntity* entity =
                container->PopulatePuzzleEntity(m_entityTemplateFolder, data, index))
            entity->AddPuzzleEntityObserver(this);
        // Counts records, not created entities: if record 1 yields no entity, record 2 still gets
        // index 2.
        ++index;
    }
    if (m_mapPersister) {
        // Each scene id is entered once, however often the player comes back to the room.
        auto& opened = m_mapPersister->OpenedSceneIds();
        if (std::find(opened.begin(), opened.end(), scene->m_sceneId) == opened.end())
            opened.push_back(scene->m_sceneId);
    }
}

bool TQPuzzleController::IsBusy() const {
    if (m_tweener->IsPlaying()) return true;
    // Both containers count, so the one being left can also keep the controller busy.
    for (auto* c : m_puzzleContainers)
        if (c && !c->CanInteract()) return true;
    return false;
}

bool TQPuzzleController::SetNextScene(const std::string& sceneId) {
    // The refusals come before any change, so a false result leaves the room, the save and the
    // inventory as they were.
    if (m_tweener->IsPlaying()) return false;
    // A scene without data would leave the player in an empty room at every later start.
    if (!m_scenePersister || !m_scenePersister->GetSceneData(sceneId)) {
        Host::Log::Error("cannot move to adventure scene " + Host::Quote(sceneId) + ": it has no scene data");
        return false;
    }
    Puzzle::PuzzleEntityContainer* next = Container(1 - m_curPuzzleParent);
    if (!next) return false;
    if (m_inventoryController) m_inventoryController->ShowInventory(false, false);
    // Must run before SetCurrentScene: TQScenePersister::Save writes only the current scene, so
    // after the id changes the progress of the room being left would miss this save.
    if (m_persisters) m_persisters->SaveAll();
    TQServices::StopAllParticles(m_engine);
    if (m_progressPersister) m_progressPersister->SetCurrentScene(sceneId);

    // A container without its transition tweens switches at once.
    if (auto* cur = CurrentContainer()) {
        if (cur->OnHideTween())
            m_tweener->AddAndPlay(cur->OnHideTween());
        else
            cur->Object().SetActive(false);
    }
    // Turns 0 into 1 and 1 into 0. It has to happen before PopulatePuzzles, which would otherwise
    // fill the container that is hiding.
    m_curPuzzleParent = 1 - m_curPuzzleParent;
    if (next->OnShowTween())
        m_tweener->AddAndPlay(next->OnShowTween());
    else
        next->Object().SetActive(true);
    next->Object().SetAsLastSibling();
    PopulatePuzzles();
    // The old entities stay until the update sees the tweens finished, so the room does not empty
    // while it is still hiding.
    m_shouldFlush = true;
    return true;
}

void TQPuzzleController::UpdateSubGameController(float dt) {
    m_tweener->Update(dt);
    if (m_shouldFlush && !m_tweener->IsPlaying()) {
        m_shouldFlush = false;
        // The index was already flipped by SetNextScene, so one minus it is the container that was
        // left.
        if (auto* old = Container(1 - m_curPuzzleParent)) old->FlushPuzzleEntities();
    }
    if (auto* c = CurrentContainer()) c->UpdatePuzzleContainer(dt);
}

void TQPuzzleController::ReceiveMessage(NextSceneEv ev) {
    // The result is dropped: a request that arrives during a transition is ignored, not queued.
    SetNextScene(ev.m_sceneId);
}

void TQPuzzleController::ReceiveMessage(Puzzle::WillShowPuzzleEntityEv ev) {
    if (m_inventoryController) m_inventoryController->ShowInventory(false, false);
    // What was said of the room does not stay over the close-up (the stair's bolt over the
    // regulator's instruction), nor the other way round.
    if (ev.m_isShow && m_storyTextController) m_storyTextController->OnPlaceShown();
}

}  // namespace Velmora::Tapquest
