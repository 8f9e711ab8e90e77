/*
 * Keeps one record per adventure scene in memory, built from the shipped template and the player's
 * save file. Init fills the map and must run before StartPersister, which checks the saved current
 * scene against it. Lookups by scene, entity or puzzleable id hand out pointers into the map, or
 * null for an unknown id, and callers change the records through them. Save writes back the
 * current scene, while Reset puts every scene back to its template. TQOtherPuzzleLookup answers a
 * combined solved question on top of these lookups.
 */
#include "tapquest/TQScenePersister.h"

#include "core/ISceneController.h"
#include "core/VelEngine.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Resources.h"
#include "serialization/GamePersisters.h"
#include "serialization/JsonDataSerializer.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQProgressPersister.h"

namespace Velmora::Tapquest {

std::string TQScenePersister::GetPersistentDataPath(const std::string& curScene) {
    return Host::Files::Combine(Host::Files::DataDir(),
                                curScene + TQConstants::EditableSuffix + TQConstants::SavedFileFormat);
}

void TQScenePersister::LoadTemplates() {
    if (m_templatesLoaded) return;
    // Set before reading, so a folder with no usable template is not read again when Reset follows
    // Init.
    m_templatesLoaded = true;
    for (const std::string& file : Host::Resources::ListFolder(SavedDataPath, TQConstants::SavedFileFormat)) {
        auto text = Host::Resources::ReadText(file);
        if (!text) continue;
        TQSceneData data;
        std::vector<std::string> errors;
        if (!Host::FieldJson::FromText(*text, data, Host::FieldMode::Lenient, &errors)) {
            Host::Log::Error("scene template " + file +
                             " is unreadable: " + (errors.empty() ? "" : errors.front()));
            // One bad file costs only its own scene; the remaining templates still load.
            continue;
        }
        // Scene ids become file names: only plain names are accepted.
        if (!Host::Files::IsPlainName(data.m_sceneId)) {
            Host::Log::Error("scene template " + file + " has no usable m_sceneId ('" + data.m_sceneId +
                             "')");
            continue;
        }
        bool duplicate = false;
        // The first file with an id wins. A second template would otherwise share its save path
        // and its map entry.
        for (const auto& t : m_templates) duplicate = duplicate || t.m_sceneId == data.m_sceneId;
        if (duplicate) {
            Host::Log::Error("scene template " + file + " repeats the scene id '" + data.m_sceneId + "'");
            continue;
        }
        m_templates.push_back(std::move(data));
    }
}

void TQScenePersister::Init(Serialization::IDataSerializer& serializer) {
    LoadTemplates();
    for (const TQSceneData& tpl : m_templates) {
        const std::string path = GetPersistentDataPath(tpl.m_sceneId);
        std::optional<TQSceneData> loaded = serializer.Load<TQSceneData>(path);
        if (loaded && loaded->m_sceneId != tpl.m_sceneId) {
            // A file named after one scene that holds another would make the two share state.
            Host::Log::Error(path + " holds scene '" + loaded->m_sceneId + "', not '" + tpl.m_sceneId +
                             "'; it is set aside and the scene starts from its template");
            // The file must be moved before the save below, which writes to the same path and
            // would replace it.
            Host::Files::Move(path, Serialization::JsonDataSerializer::SetAsidePath(path));
            // Emptying the result sends this scene down the same branch as one without a save.
            loaded.reset();
        }
        if (!loaded) {
            serializer.Save(tpl, path);
            m_sceneData[tpl.m_sceneId] = tpl;
        } else {
            // The merged record is held in memory only; the file keeps its old content until a
            // later save writes this scene.
            m_sceneData[tpl.m_sceneId] = LayOverTemplate(tpl, *loaded);
        }
    }
}

TQSceneData TQScenePersister::LayOverTemplate(const TQSceneData& tpl, const TQSceneData& saved) {
    // The content decides which records exist, in which order, and everything the player
    // cannot change; the save brings only the progress of the records it shares with it.
    TQSceneData merged = tpl;
    std::vector<std::string> dropped;
    for (const Puzzle::PuzzleEntityData& old : saved.m_puzzleEntitiesData) {
        Puzzle::PuzzleEntityData* entity = nullptr;
        for (Puzzle::PuzzleEntityData& e : merged.m_puzzleEntitiesData)
            if (e.m_id == old.m_id) entity = &e;
        if (!entity) {
            // A dropped entity takes its puzzleables with it, and they get no entries of their own
            // in the log line.
            dropped.push_back("entity '" + old.m_id + "'");
            continue;
        }
        // An always accessible entity never counts as solved: a saved true becomes false if the
        // template now marks it so.
        entity->m_hasSolved = old.m_hasSolved && !entity->m_isAlwaysAccessible;
        for (const Puzzle::PuzzleableData& oldPuzzleable : old.m_puzzleables) {
            Puzzle::PuzzleableData* puzzleable = entity->GetPuzzleable(oldPuzzleable.m_id);
            if (!puzzleable) {
                dropped.push_back("puzzleable '" + old.m_id + "/" + oldPuzzleable.m_id + "'");
                continue;
            }
            puzzleable->m_hasSolved = oldPuzzleable.m_hasSolved;
            puzzleable->tags = oldPuzzleable.tags;
            puzzleable->m_state = oldPuzzleable.m_state;
        }
    }
    if (!dropped.empty()) {
        std::string line =
            "scene " + tpl.m_sceneId + ": saved records the content no longer has are dropped:";
        // The first item follows a space and later ones a comma, as in "dropped: entity 'a',
        // puzzleable 'b/c'".
        for (size_t i = 0; i < dropped.size(); ++i) line += (i ? ", " : " ") + dropped[i];
        Host::Log::Info(line);
    }
    return merged;
}

void TQScenePersister::StartPersister(GamePersisters& persisters) {
    m_progressPersister = persisters.GetPersister<TQProgressPersister>();
    // A saved scene the content does not have (renamed, removed, or a damaged file) would
    // show an empty room at every start: the adventure starts over in its first scene.
    if (m_progressPersister && !m_progressPersister->CurrentScene().empty() && !CurrentScene()) {
        Host::Log::Error("the saved current scene " + Host::Quote(m_progressPersister->CurrentScene()) +
                         " has no scene data; the adventure starts in its first scene");
        m_progressPersister->SetCurrentScene("");
    }
}

void TQScenePersister::Save(Serialization::IDataSerializer& serializer) {
    // A change to any other scene's record stays in memory until a save runs while that scene is
    // current.
    if (TQSceneData* scene = CurrentScene()) serializer.Save(*scene, GetPersistentDataPath(scene->m_sceneId));
}

void TQScenePersister::Reset(Serialization::IDataSerializer& serializer) {
    LoadTemplates();
    // Destroys the records, so pointers handed out earlier must not be used after a reset; callers
    // have to look them up again.
    m_sceneData.clear();
    for (const TQSceneData& tpl : m_templates) {
        serializer.Save(tpl, GetPersistentDataPath(tpl.m_sceneId));
        m_sceneData[tpl.m_sceneId] = tpl;
    }
}

TQSceneData* TQScenePersister::CurrentScene() {
    std::string id = m_progressPersister ? m_progressPersister->CurrentScene() : std::string();
    // The default stands in only for an empty id. An id that is set but unknown gives null here,
    // which is what StartPersister tests for.
    if (id.empty()) id = TQConstants::DefaultSceneId;
    return GetSceneData(id);
}

TQSceneData* TQScenePersister::GetSceneData(const std::string& sceneId) {
    // Uses find because indexing the map would add an empty scene for an unknown id, and the null
    // checks of the callers would stop working.
    auto it = m_sceneData.find(sceneId);
    return it == m_sceneData.end() ? nullptr : &it->second;
}

Puzzle::PuzzleEntityData* TQScenePersister::GetPuzzleEntityData(const std::string& sceneId,
                                                                const std::string& puzzleId) {
    TQSceneData* scene = GetSceneData(sceneId);
    if (!scene) return nullptr;
    for (auto& e : scene->m_puzzleEntitiesData)
        if (e.m_id == puzzleId) return &e;
    return nullptr;
}

Puzzle::PuzzleableData* TQScenePersister::GetPuzzleableData(const std::string& sceneId,
                                                            const std::string& puzzleableId) {
    TQSceneData* scene = GetSceneData(sceneId);
    if (!scene) return nullptr;
    for (auto& e : scene->m_puzzleEntitiesData)
        if (Puzzle::PuzzleableData* p = e.GetPuzzleable(puzzleableId)) return p;
    return nullptr;
}

bool TQScenePersister::HasPuzzleEntitySolved(const std::string& sceneId, const std::string& puzzleId) {
    const auto* e = GetPuzzleEntityData(sceneId, puzzleId);
    // An unknown scene or entity reads as unsolved, so a misspelt id in content keeps the
    // condition false.
    return e && e->m_hasSolved;
}

bool TQScenePersister::HasPuzzleableSolved(const std::string& sceneId, const std::string& puzzleableId) {
    const auto* p = GetPuzzleableData(sceneId, puzzleableId);
    return p && p->m_hasSolved;
}

TQOtherPuzzleLookup::TQOtherPuzzleLookup(ISceneStarter& sceneStarter, std::vector<TQLookupData> lookupData)
    : m_lookupData(std::move(lookupData)) {
    // If the engine or the persister system is missing, the pointer stays null and DoLookup deals
    // with it.
    if (Core::VelEngine* engine = sceneStarter.Engine())
        if (auto* persisters = engine->GetSystem<GamePersisters>())
            m_scenePersister = persisters->GetPersister<TQScenePersister>();
}

// Every listed id must be solved, and the first that is not ends the check. With nothing listed
// the answer is true.
bool TQOtherPuzzleLookup::DoLookup() {
    for (const TQLookupData& l : m_lookupData) {
        // The persister is needed only when there are ids to check. Without it such a condition
        // counts as unmet, and the loops below never reach a null pointer.
        if ((!l.m_puzzleEntityIds.empty() || !l.m_puzzleableIds.empty()) && !m_scenePersister) return false;
        for (const auto& id : l.m_puzzleEntityIds)
            if (!m_scenePersister->HasPuzzleEntitySolved(l.m_sceneId, id)) return false;
        for (const auto& id : l.m_puzzleableIds)
            if (!m_scenePersister->HasPuzzleableSolved(l.m_sceneId, id)) return false;
    }
    return true;
}

}  // namespace Velmora::Tapquest
