#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "core/ISceneController.h"
#include "core/Messenger.h"
#include "platform/SceneObject.h"
#include "puzzle/PuzzleEntityData.h"
#include "puzzle/PuzzleEvents.h"
#include "tween/CTweenChainer.h"
#include "tween/ITween.h"

namespace Velmora {
class SfxManager;
}

namespace Velmora::Puzzle {

class IPuzzleEntity;
class PuzzleEntity;

// Holds the puzzle entities of one scene and shows one of them at a time. Creates them from
// their templates, updates the one on show, switches between them with their tweens, and
// relays solved news from each entity to the others.
class PuzzleEntityContainer : public Host::Component,
                              public Tween::ITweenListener,
                              public IObserver<SwitchPuzzleEntityEv>,
                              public IObserver<OnSolvedPuzzleEntityEv>,
                              public IObserver<OnSolvedPuzzleableEv> {
public:
    static inline const std::string ShowTweenId = "puzcontainershow";
    static inline const std::string HideTweenId = "puzcontainerhide";

    PuzzleEntityContainer();
    ~PuzzleEntityContainer() override;

    // Once, before anything else.
    void Setup(ISceneStarter& sceneStarter);
    // Creates the entity of `data` from the template `path`/`data.m_prefabName` (index 0 is
    // shown at once). `data` is the scene's saved record and must outlive the entity. Null
    // when the entity is solved for good, or cannot be built (logged).
    IPuzzleEntity* PopulatePuzzleEntity(const std::string& path, PuzzleEntityData& data, int index);
    void UpdatePuzzleContainer(float dt);
    // No switch running and the shown entity not busy.
    bool CanInteract();
    bool SwitchPuzzleEntity(const std::string& id);
    // True as well for an id the container never created (solved entities are skipped).
    bool HasPuzzleEntitySolved(const std::string& puzzleId) const;
    bool HasAllPuzzleEntitySolved() const;
    void FlushPuzzleEntities();

    void ReceiveMessage(SwitchPuzzleEntityEv ev) override;
    void ReceiveMessage(OnSolvedPuzzleEntityEv ev) override;
    void ReceiveMessage(OnSolvedPuzzleableEv ev) override;
    void WillPlayTween(const std::string& tweenId) override;
    void DidPlayTween(const std::string& tweenId) override;

    Tween::ITween* OnShowTween() const { return m_onShowTween; }
    Tween::ITween* OnHideTween() const { return m_onHideTween; }
    PuzzleEntity* ShowingPuzzleEntity() const { return m_showingPuzzleEntity; }
    PuzzleEntity* GetPuzzleEntity(const std::string& id) const;
    size_t PuzzleEntityCount() const { return m_puzzleEntities.size(); }

    void Fields(Host::FieldVisitor& v) override { v("m_switchSound", m_switchSound); }
    // Played when a spot of the scene opens another entity (a close-up, or the way back).
    SfxData m_switchSound;

private:
    // Plays an entity's show or hide tween, or does at once what the tween would do when
    // the template lacks it.
    void PlayEntityTween(PuzzleEntity& entity, bool show);

    Tween::ITween* m_onShowTween = nullptr;
    Tween::ITween* m_onHideTween = nullptr;
    std::vector<std::pair<std::string, PuzzleEntity*>> m_puzzleEntities;  // in insertion order
    ISceneStarter* m_sceneStarter = nullptr;
    SfxManager* m_sfxManager = nullptr;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    PuzzleEntity* m_showingPuzzleEntity = nullptr;
    const PuzzleEntity* m_reportedBusy = nullptr;  // the busy entity the log last named
};

}  // namespace Velmora::Puzzle
