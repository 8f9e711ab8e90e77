#pragma once
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "puzzle/PuzzleEntityData.h"

namespace Velmora::Tapquest {

// One adventure scene: its id and its entities in creation order (the first is shown on
// entry). The shipped template and the per-scene save file both hold this record.
struct TQSceneData {
    std::string m_sceneId;
    std::vector<Puzzle::PuzzleEntityData> m_puzzleEntitiesData;

    void Fields(Host::FieldVisitor& v) {
        v("m_sceneId", m_sceneId);
        v("m_puzzleEntitiesData", m_puzzleEntitiesData);
    }
};

// The music of some adventure scenes (an act's rooms): the track's name in audio/music. A scene
// no entry names plays the game scene's playlist.
struct TQSceneMusic {
    std::string m_music;
    std::vector<std::string> m_sceneIds;

    void Fields(Host::FieldVisitor& v) {
        v("m_music", m_music);
        v("m_sceneIds", m_sceneIds);
    }
};

// Whether given entities and puzzleables of one scene are solved; set in entity content.
struct TQLookupData {
    std::string m_sceneId;
    std::vector<std::string> m_puzzleEntityIds;
    std::vector<std::string> m_puzzleableIds;

    void Fields(Host::FieldVisitor& v) {
        v("m_sceneId", m_sceneId);
        v("m_puzzleEntityIds", m_puzzleEntityIds);
        v("m_puzzleableIds", m_puzzleableIds);
    }
};

}  // namespace Velmora::Tapquest
