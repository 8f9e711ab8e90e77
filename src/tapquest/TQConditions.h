#pragma once
// Adventure conditions and observers: play only once other puzzles are solved, move to
// another scene when solved, and scene particles and sounds that follow the entity on show.
#include <memory>
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "core/Messenger.h"
#include "platform/SceneObject.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tapquest/NextSceneEv.h"
#include "tapquest/TQScenePersister.h"

namespace Velmora {
class IParticleManager;
class SfxManager;
}  // namespace Velmora

namespace Velmora::Tapquest {

// The puzzle may be played only while every listed entity and puzzleable is solved.
class TQPuzzleablePlayBlocker final : public Host::Component, public Puzzle::IPuzzleablePlayCondition {
public:
    void InitPlayCondition(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) override {
        m_lookup = std::make_unique<TQOtherPuzzleLookup>(sceneStarter, m_puzEntLookups);
    }
    bool CanPlayPuzzleable() override { return !m_lookup || m_lookup->DoLookup(); }
    void Fields(Host::FieldVisitor& v) override { v("m_puzEntLookups", m_puzEntLookups); }

    std::vector<TQLookupData> m_puzEntLookups;

private:
    std::unique_ptr<TQOtherPuzzleLookup> m_lookup;
};

// Solving the puzzle moves the player to another adventure scene.
class TQStateNavigator final : public Host::Component, public Puzzle::IPuzzleableStateObserver {
public:
    void SetupStateObserver(ISceneStarter&, Puzzle::IPuzzleEntity& puzzleEntity) override {
        m_puzzleEntity = &puzzleEntity;
    }
    void OnPuzzleableIncomplete() override {}
    void OnPuzzleableComplete() override {}
    void OnPuzzleableUnsolved() override {}
    void OnPuzzleableStartSolved() override {}
    bool OnPuzzleableSolving() override { return true; }
    void OnPuzzleableDoneSolving() override {
        if (m_puzzleEntity && !m_onSolvedEv.m_sceneId.empty())
            m_puzzleEntity->BroadcastPuzzleEntityEvent(NextSceneEv(m_onSolvedEv.m_sceneId));
    }
    void UpdatePuzzleableStateObserver(float) override {}
    void Fields(Host::FieldVisitor& v) override { v("m_onSolvedEv", m_onSolvedEv); }

    NextSceneEv m_onSolvedEv;

private:
    Puzzle::IPuzzleEntity* m_puzzleEntity = nullptr;
};

// Particle effects that play while their entity is on show.
class PuzzleEntityParticle final : public Host::Component,
                                   public Puzzle::IPuzzleEntityListener,
                                   public IObserver<Puzzle::WillShowPuzzleEntityEv>,
                                   public IObserver<Puzzle::StartPuzzleEntityEv> {
public:
    void InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;
    void ReceiveMessage(Puzzle::WillShowPuzzleEntityEv ev) override;
    void ReceiveMessage(Puzzle::StartPuzzleEntityEv ev) override;
    void Fields(Host::FieldVisitor& v) override {
        v("m_particleIds", m_particleIds);
        v("m_stopOnSwitch", m_stopOnSwitch);
    }

    std::vector<std::string> m_particleIds;
    bool m_stopOnSwitch = false;

private:
    void Show(bool flag);
    std::string m_puzEntId;
    IParticleManager* m_particleManager = nullptr;
};

// A sound that plays while its entity is on show, and goes on into the scenes listed.
class PuzzleEntitySound final : public Host::Component,
                                public Puzzle::IPuzzleEntityListener,
                                public IObserver<Puzzle::StartPuzzleEntityEv>,
                                public IObserver<NextSceneEv> {
public:
    void InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;
    void ReceiveMessage(Puzzle::StartPuzzleEntityEv ev) override;
    void ReceiveMessage(NextSceneEv ev) override;
    void Fields(Host::FieldVisitor& v) override {
        v("m_onEnterSound", m_onEnterSound);
        v("m_unstoppableSceneIds", m_unstoppableSceneIds);
    }

    SfxData m_onEnterSound;
    std::vector<std::string> m_unstoppableSceneIds;

private:
    void Play(bool flag);
    std::string m_puzEntId;
    SfxManager* m_sfxManager = nullptr;
};

}  // namespace Velmora::Tapquest
