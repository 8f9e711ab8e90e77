#include "serialization/GamePersisters.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "serialization/JsonDataSerializer.h"

namespace Velmora {

GamePersisters::GamePersisters() : m_serializer(std::make_unique<Serialization::JsonDataSerializer>()) {}

GamePersisters::~GamePersisters() = default;

void GamePersisters::InitSystem() {
    // A --data-dir that does not exist yet would otherwise fail every first save.
    const std::string& dir = Host::Files::DataDir();
    if (!Host::Files::IsDirectory(dir) && !Host::Files::CreateDirectory(dir))
        Host::Log::Error("cannot create the data folder " + dir + "; progress will not be saved");
    if (const int stale = Host::Files::RemoveStaleTemporaries(dir))
        Host::Log::Info("removed " + std::to_string(stale) +
                        " temporary file(s) left by an interrupted save");

    m_persisters = GetComponentsInChildren<Serialization::IPersister<>>(true);
    for (Serialization::IPersister<>* p : m_persisters) p->Init(*m_serializer);
    for (Serialization::IPersister<>* p : m_persisters) p->StartPersister(*this);
}

void GamePersisters::SaveAll() {
    Host::Files::WriteBatch batch;
    for (Serialization::IPersister<>* p : m_persisters) p->Save(*m_serializer);
}

void GamePersisters::SaveAllAndWait() {
    SaveAll();
    Host::Files::WaitForWrites();
}

void GamePersisters::OnChangeScene(int) {
    if (!m_resetOnSceneChange) return;
    m_resetOnSceneChange = false;
    Reset();
}

void GamePersisters::Reset() {
    {
        Host::Files::WriteBatch batch;
        for (Serialization::IPersister<>* p : m_persisters) p->Reset(*m_serializer);
    }
    // A new game is on storage before it is played: nothing of the old one can come back.
    Host::Files::WaitForWrites();
}

}  // namespace Velmora
