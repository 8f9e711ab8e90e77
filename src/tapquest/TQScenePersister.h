#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ISceneController.h"
#include "platform/SceneObject.h"
#include "serialization/IPersister.h"
#include "tapquest/TQSceneData.h"

namespace Velmora::Tapquest {

class TQProgressPersister;

// Holds the state of every adventure scene, keyed by scene id. The shipped templates under
// "saveddata/scenedata" are copied into the data folder on first start; from then on the
// copies hold the player's state. The records are shared with the live entities, so solving
// something changes what the next save writes without telling this persister.
class TQScenePersister final : public Host::Component, public Serialization::IPersister<TQSceneData> {
public:
    static constexpr const char* SavedDataPath = "saveddata/scenedata";

    void Init(Serialization::IDataSerializer& serializer) override;
    void Save(Serialization::IDataSerializer& serializer) override;
    void Reset(Serialization::IDataSerializer& serializer) override;
    void StartPersister(GamePersisters& persisters) override;

    // The current scene's data (the default scene when none is saved), or null.
    TQSceneData* CurrentScene();
    TQSceneData* GetSceneData(const std::string& sceneId);
    Puzzle::PuzzleEntityData* GetPuzzleEntityData(const std::string& sceneId, const std::string& puzzleId);
    Puzzle::PuzzleableData* GetPuzzleableData(const std::string& sceneId, const std::string& puzzleableId);
    bool HasPuzzleEntitySolved(const std::string& sceneId, const std::string& puzzleId);
    bool HasPuzzleableSolved(const std::string& sceneId, const std::string& puzzleableId);
    const std::map<std::string, TQSceneData>& AllScenes() const { return m_sceneData; }

    static std::string GetPersistentDataPath(const std::string& curScene);
    // The saved scene laid over the current template, matched by id: records only the
    // template has start from it, records only the save has are dropped (one info line), and
    // only progress (solved flags, tags, the kinds' unfinished arrangements) comes from the save.
    static TQSceneData LayOverTemplate(const TQSceneData& tpl, const TQSceneData& saved);

private:
    void LoadTemplates();

    std::vector<TQSceneData> m_templates;  // parsed once; Reset copies them again
    bool m_templatesLoaded = false;
    std::map<std::string, TQSceneData> m_sceneData;  // map nodes never move: entities keep pointers
    TQProgressPersister* m_progressPersister = nullptr;
};

// Are all the listed entities and puzzleables of the listed scenes solved?
class TQOtherPuzzleLookup {
public:
    TQOtherPuzzleLookup(ISceneStarter& sceneStarter, std::vector<TQLookupData> lookupData);
    bool DoLookup();
    // For callers that already hold the persister (tools and tests).
    void SetScenePersister(TQScenePersister* persister) { m_scenePersister = persister; }

private:
    TQScenePersister* m_scenePersister = nullptr;
    std::vector<TQLookupData> m_lookupData;
};

}  // namespace Velmora::Tapquest
