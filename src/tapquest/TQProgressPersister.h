/*
 * Keeps the id of the current adventure scene in a small saved record; the puzzle controller sets
 * it on a move, and the scene persister reads it to pick the scene.
 */
#pragma once
#include <string>

#include "serialization/CPersister.h"

namespace Velmora::Tapquest {

// The player's progress: the adventure scene they are in.
struct TQProgressData {
    std::string m_currentScene;  // empty: the default scene
    bool m_hasPlayedIntro = false;

    void Fields(Host::FieldVisitor& v) {
        v("m_currentScene", m_currentScene);
        // Always written as false.
        bool intro = false;
        // Both operands are bool lvalues, so reading fills the member itself, while writing hands
        // over the local and leaves the member alone.
        v("m_hasPlayedIntro", v.IsReading() ? m_hasPlayedIntro : intro);
    }
};

class TQProgressPersister final : public Serialization::CPersister<TQProgressData> {
public:
    static constexpr Serialization::PersisterFile kFile{"playerdata", "progress",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    TQProgressPersister() : CPersister(kFile) {}

    const std::string& CurrentScene() const { return m_model.m_currentScene; }
    void SetCurrentScene(std::string sceneId) { m_model.m_currentScene = std::move(sceneId); }
};

}  // namespace Velmora::Tapquest
