#pragma once
#include <memory>
#include <vector>

#include "core/ISystem.h"
#include "platform/SceneObject.h"
#include "serialization/IDataSerializer.h"
#include "serialization/IPersister.h"

namespace Velmora {

// The system that owns every persister: the persister components on its object and below
// it (inactive ones too), in hierarchy order. All of them are loaded inside InitSystem, so
// every saved record is in memory before any system starts.
class GamePersisters : public Host::Component, public ISystem {
public:
    GamePersisters();
    ~GamePersisters() override;

    void InitSystem() override;
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override;

    // The first persister that is a T, in hierarchy order; null when none is.
    template <class T>
    T* GetPersister() const {
        for (Serialization::IPersister<>* p : m_persisters)
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }

    // Writes every persister's record. The game thread only takes the snapshots; the file
    // layer's writer puts them on storage in order. A failed write is logged and the others
    // still go.
    void SaveAll();
    // SaveAll, then waits until every queued write is on storage: for quitting, a closed
    // window, SIGTERM and going to the background.
    void SaveAllAndWait();
    // A new game: every persister returns to its new-game state, on storage when it returns.
    void Reset();
    // A new game as soon as the next engine scene has replaced this one. The adventure's live
    // puzzles point into the records a reset replaces, so the game's ending asks for it this
    // way rather than resetting under a scene that still runs for the rest of the frame.
    void ResetWhenSceneChanges() { m_resetOnSceneChange = true; }

    const std::vector<Serialization::IPersister<>*>& Persisters() const { return m_persisters; }
    Serialization::IDataSerializer& Serializer() { return *m_serializer; }

private:
    std::vector<Serialization::IPersister<>*> m_persisters;
    std::unique_ptr<Serialization::IDataSerializer> m_serializer;
    bool m_resetOnSceneChange = false;
};

}  // namespace Velmora
