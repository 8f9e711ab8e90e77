#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ISceneController.h"
#include "core/Messenger.h"
#include "platform/SceneObject.h"
#include "puzzle/PuzzleEvents.h"
#include "tapquest/ITQGameController.h"
#include "tapquest/NextSceneEv.h"
#include "tapquest/TQSceneData.h"
#include "tween/CTweenChainer.h"

namespace Velmora {
class GamePersisters;
}
namespace Velmora::Puzzle {
class PuzzleEntityContainer;
}

namespace Velmora::Tapquest {

class TQScenePersister;
class TQProgressPersister;
class MapPersister;
class InventoryController;
class StoryTextController;

// Shows the current adventure scene in one of two containers and moves to another scene
// when an entity asks for it: the old container hides while the new one shows, then the
// old one is emptied.
class TQPuzzleController final : public Host::Component,
                                 public ITQSubGameController,
                                 public IObserver<NextSceneEv>,
                                 public IObserver<Puzzle::WillShowPuzzleEntityEv> {
public:
    TQPuzzleController();
    ~TQPuzzleController() override;

    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float dt) override;
    void ReceiveMessage(NextSceneEv ev) override;
    void ReceiveMessage(Puzzle::WillShowPuzzleEntityEv ev) override;

    // Starts a move to another adventure scene; false when one is under way or the scene
    // does not exist.
    bool SetNextScene(const std::string& sceneId);
    void PopulatePuzzles();
    bool IsBusy() const;

    Puzzle::PuzzleEntityContainer* CurrentContainer() const;
    void Fields(Host::FieldVisitor& v) override;

    // Content.
    std::string m_entityTemplateFolder;
    std::vector<Puzzle::PuzzleEntityContainer*> m_puzzleContainers;
    // Each act's track, crossfaded to on entering one of its rooms and kept going between them.
    std::vector<TQSceneMusic> m_sceneMusic;

private:
    Puzzle::PuzzleEntityContainer* Container(int index) const;
    void PlaySceneMusic(const std::string& sceneId);

    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    GamePersisters* m_persisters = nullptr;
    TQScenePersister* m_scenePersister = nullptr;
    TQProgressPersister* m_progressPersister = nullptr;
    MapPersister* m_mapPersister = nullptr;
    InventoryController* m_inventoryController = nullptr;
    StoryTextController* m_storyTextController = nullptr;
    Core::VelEngine* m_engine = nullptr;
    int m_curPuzzleParent = 0;
    bool m_shouldFlush = false;
};

}  // namespace Velmora::Tapquest
