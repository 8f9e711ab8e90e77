/*
 * Record structs list their members through Fields, and persister components tie the records to
 * save files. Most persisters only pass a file description to CPersister, while the scene
 * persister implements IPersister itself and holds a map of records with one file per scene.
 * BuildFullSet hangs them all under one GamePersisters, whose InitSystem loads or creates the
 * records. PlaySome then changes those records in memory, and storage sees the change only at the
 * next save. The order is therefore build, InitSystem, PlaySome, SaveAll.
 */
#pragma once
// Stand-ins for the game's persisters, shaped like the real records (nested scene records
// with entities and puzzleables, item lists, settings), so the framework is exercised the
// way the adventure uses it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/World.h"
#include "serialization/CPersister.h"
#include "serialization/GamePersisters.h"

namespace StandIn {

namespace S = Velmora::Serialization;

struct PuzzleableRec {
    std::string m_id;
    bool m_hasSolved = false;
    std::vector<std::string> tags;
    // The strings are the keys on storage and the call order is their order in the text. After a
    // key is renamed, older saves count as lacking that value, so the member keeps its initial
    // one.
    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_hasSolved", m_hasSolved);
        v("tags", tags);
    }
    // The defaulted comparison takes in new members by itself. A member added without a line in
    // Fields is not saved, and then a reloaded record can differ from the one written.
    bool operator==(const PuzzleableRec&) const = default;
};

struct PuzzleEntityRec {
    std::string m_id;
    bool m_isAlwaysAccessible = false;
    std::string m_prefabName;
    // Independent of the flags in m_puzzleables: PlaySome solves the puzzleables of entity 0 but
    // leaves this false there.
    bool m_hasSolved = false;
    std::vector<PuzzleableRec> m_puzzleables;
    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_isAlwaysAccessible", m_isAlwaysAccessible);
        v("m_prefabName", m_prefabName);
        v("m_hasSolved", m_hasSolved);
        v("m_puzzleables", m_puzzleables);
    }
    bool operator==(const PuzzleEntityRec&) const = default;
};

struct SceneRec {
    std::string m_sceneId;
    std::vector<PuzzleEntityRec> m_puzzleEntitiesData;
    void Fields(Host::FieldVisitor& v) {
        v("m_sceneId", m_sceneId);
        v("m_puzzleEntitiesData", m_puzzleEntitiesData);
    }
    bool operator==(const SceneRec&) const = default;
};

struct ProgressRec {
    std::string m_currentScene;
    bool m_hasPlayedIntro = false;
    void Fields(Host::FieldVisitor& v) {
        v("m_currentScene", m_currentScene);
        v("m_hasPlayedIntro", m_hasPlayedIntro);
    }
    bool operator==(const ProgressRec&) const = default;
};

// PlaySome fills this by position, so member order matters. Swapping two of the three strings
// would still compile and put values under the wrong keys.
struct InventoryUnitRec {
    std::string m_inventoryId;
    std::string m_spriteName;
    std::string m_textId;
    // A value of the wrong type, such as "two", is not replaced by 0: the whole inventory file
    // counts as unreadable and is set aside.
    std::int32_t m_extraLife = 0;
    void Fields(Host::FieldVisitor& v) {
        v("m_inventoryId", m_inventoryId);
        v("m_spriteName", m_spriteName);
        v("m_textId", m_textId);
        v("m_extraLife", m_extraLife);
    }
    bool operator==(const InventoryUnitRec&) const = default;
};

struct InventoryRec {
    std::vector<InventoryUnitRec> m_inventories;
    void Fields(Host::FieldVisitor& v) { v("m_inventories", m_inventories); }
    bool operator==(const InventoryRec&) const = default;
};

struct DiaryUnitRec {
    std::string m_id;
    void Fields(Host::FieldVisitor& v) { v("m_id", m_id); }
    bool operator==(const DiaryUnitRec&) const = default;
};

// Two persisters keep this record type, so a lookup by IPersister<DiaryRec> gives the first in the
// hierarchy. Ask for the concrete class to reach the other.
struct DiaryRec {
    std::vector<DiaryUnitRec> m_units;
    void Fields(Host::FieldVisitor& v) { v("m_units", m_units); }
    bool operator==(const DiaryRec&) const = default;
};

struct HintRec {
    std::vector<std::string> m_hintId;
    void Fields(Host::FieldVisitor& v) { v("m_hintId", m_hintId); }
    bool operator==(const HintRec&) const = default;
};

struct MapRec {
    std::vector<std::string> m_openedSceneIds;
    void Fields(Host::FieldVisitor& v) { v("m_openedSceneIds", m_openedSceneIds); }
    bool operator==(const MapRec&) const = default;
};

struct SettingsRec {
    // Missing or null values leave these initial ones in place: {"Lang": "fr", "BgmVolume": null}
    // loads with both volumes at 1.0.
    float FxVolume = 1.0f;
    float BgmVolume = 1.0f;
    std::string Lang = "en";
    void Fields(Host::FieldVisitor& v) {
        v("FxVolume", FxVolume);
        v("BgmVolume", BgmVolume);
        v("Lang", Lang);
    }
    bool operator==(const SettingsRec&) const = default;
};

struct IconRec {
    std::string img;
    std::string url;
    void Fields(Host::FieldVisitor& v) {
        v("img", img);
        v("url", url);
    }
    bool operator==(const IconRec&) const = default;
};

struct PromoRec {
    std::vector<IconRec> banners;
    std::vector<IconRec> popups;
    void Fields(Host::FieldVisitor& v) {
        v("banners", banners);
        v("popups", popups);
    }
    bool operator==(const PromoRec&) const = default;
};

struct ConsentRec {
    // Starts true so that a missing file reads as a first start.
    bool m_firstStart = true;
    void Fields(Host::FieldVisitor& v) { v("m_firstStart", m_firstStart); }
    bool operator==(const ConsentRec&) const = default;
};

// Each feature's persister is this much: where its file lives, its log kind, what a new game does.
class ProgressPersister final : public S::CPersister<ProgressRec> {
public:
    // The file name and the log kind differ here: the file is playerdata.txt, while the log speaks
    // of "progress data". NewRecord makes a new game write the default record over the saved one.
    static constexpr S::PersisterFile kFile{"playerdata", "progress", S::ResetPolicy::NewRecord};
    // The path is worked out at each call because it depends on the data folder, which can be
    // changed at run time.
    static std::string GetPath() { return kFile.Path(); }
    ProgressPersister() : CPersister(kFile) {}
};

class InventoryPersister final : public S::CPersister<InventoryRec> {
public:
    static constexpr S::PersisterFile kFile{"inventorydata", "inventory", S::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    InventoryPersister() : CPersister(kFile) {}
};

class NoteDiaryPersister final : public S::CPersister<DiaryRec> {
public:
    static constexpr S::PersisterFile kFile{"notediarydata", "note diary", S::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    NoteDiaryPersister() : CPersister(kFile) {}
};

class NoteSolutionPersister final : public S::CPersister<DiaryRec> {
public:
    static constexpr S::PersisterFile kFile{"notesolutiondata", "note solution", S::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    NoteSolutionPersister() : CPersister(kFile) {}
};

class HintPersister final : public S::CPersister<HintRec> {
public:
    static constexpr S::PersisterFile kFile{"hintdata", "hint", S::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    HintPersister() : CPersister(kFile) {}
};

class MapPersister final : public S::CPersister<MapRec> {
public:
    static constexpr S::PersisterFile kFile{"mapdata", "map", S::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    MapPersister() : CPersister(kFile) {}
};

class SettingsPersister final : public S::CPersister<SettingsRec> {
public:
    // Keep leaves both the record and its file alone when a new game starts, so the chosen
    // language survives.
    static constexpr S::PersisterFile kFile{"settingsdata", "settings", S::ResetPolicy::Keep};
    static std::string GetPath() { return kFile.Path(); }
    SettingsPersister() : CPersister(kFile) {}
};

class PromoPersister final : public S::CPersister<PromoRec> {
public:
    // The name already carries its extension, unlike the names above. With a null log kind,
    // creating the file at a first start adds no "data doesnt exist" line.
    static constexpr S::PersisterFile kFile{"crosspromo.txt", nullptr, S::ResetPolicy::Keep, true};
    static std::string GetPath() { return kFile.Path(); }
    PromoPersister() : CPersister(kFile) {}
};

class ConsentPersister final : public S::CPersister<ConsentRec> {
public:
    static constexpr S::PersisterFile kFile{"privacypolicy.txt", nullptr, S::ResetPolicy::Keep, true};
    static std::string GetPath() { return kFile.Path(); }
    ConsentPersister() : CPersister(kFile) {}
};

// A scene record as shipped: `entities` entities of four puzzleables each, nothing solved.
inline SceneRec SceneTemplate(const std::string& sceneId, int entities) {
    SceneRec s;
    s.m_sceneId = sceneId;
    for (int e = 0; e < entities; ++e) {
        PuzzleEntityRec ent;
        ent.m_id = sceneId + "_entity" + std::to_string(e);
        // Only entity 0 is open from the start. SceneTemplate("scene2", 36) gives scene2_entity0
        // to scene2_entity35, with 144 puzzleables in all.
        ent.m_isAlwaysAccessible = e == 0;
        ent.m_prefabName = "prefabs/puzzles/" + sceneId + "/entity" + std::to_string(e);
        // The ids puz0 to puz3 repeat in every entity, so a puzzleable is identified only together
        // with its entity.
        for (int p = 0; p < 4; ++p) ent.m_puzzleables.push_back({"puz" + std::to_string(p), false, {}});
        s.m_puzzleEntitiesData.push_back(std::move(ent));
    }
    return s;
}

// The scene store keeps one file per adventure scene, so it drives the serializer itself
// instead of using CPersister; a new game restores every scene from its shipped template.
class ScenePersister final : public Host::Component, public S::IPersister<SceneRec> {
public:
    // How many adventure scenes the game has (the benchmark varies it).
    static inline int s_sceneCount = 3;
    static std::vector<std::string> SceneIds() {
        std::vector<std::string> ids;
        // Counting starts at 1: a count of 3 gives scene1, scene2 and scene3, and a count of 0
        // gives no scenes.
        for (int i = 1; i <= s_sceneCount; ++i) ids.push_back("scene" + std::to_string(i));
        return ids;
    }
    static std::string PathOf(const std::string& id) { return S::SavedFilePath(id + "_editable"); }
    // Used only when a template is built; a scene loaded from storage keeps however many entities
    // its file holds.
    static constexpr int kEntities = 36;

    void Init(S::IDataSerializer& s) override {
        for (const auto& id : SceneIds()) {
            // Load gives nothing both for a missing file and for an unreadable one, so either case
            // falls through to the template.
            if (auto loaded = s.Load<SceneRec>(PathOf(id))) {
                m_sceneData[id] = std::move(*loaded);
            } else {
                m_sceneData[id] = SceneTemplate(id, kEntities);
                // Writes the file at the first start instead of waiting for a save. The result is
                // not needed: if the write is refused, play goes on with the template in memory.
                s.Save(m_sceneData[id], PathOf(id));
            }
        }
    }
    void Save(S::IDataSerializer& s) override {
        // Walks the loaded map, not SceneIds(), so a count changed after Init does not alter what
        // is saved. Before Init the map is empty and nothing is written.
        for (auto& [id, scene] : m_sceneData) s.Save(scene, PathOf(id));
    }
    void Reset(S::IDataSerializer& s) override {
        for (auto& [id, scene] : m_sceneData) {
            // Assigns into the existing map entry, so a reference to the scene record stays valid
            // and sees the new game. References to its old entities do not.
            scene = SceneTemplate(id, kEntities);
            s.Save(scene, PathOf(id));
        }
    }
    // Runs after all persisters have loaded, so the lookup does not depend on where the progress
    // store sits in the hierarchy.
    void StartPersister(Velmora::GamePersisters& persisters) override {
        m_progress = persisters.GetPersister<ProgressPersister>();
    }

    std::map<std::string, SceneRec> m_sceneData;
    // Not owned. Null until StartPersister, and still null afterwards if the set has no progress
    // store.
    ProgressPersister* m_progress = nullptr;
};

// The system as its template lays it out: persisters on child objects, two of them on one
// object, and the promotion store on an inactive object (it is still found).
inline Velmora::GamePersisters* BuildFullSet(Host::World& world) {
    // Creation order counts: persisters are found depth first, an object's own components before
    // its children. The tests compare that order, and the first start logs its lines in it.
    Host::SceneObject* root = world.CreateObject("GamePersisters");
    auto& system = root->AddComponent<Velmora::GamePersisters>();
    Host::SceneObject* adventure = root->CreateChild("Adventure");
    adventure->AddComponent<ProgressPersister>();
    adventure->AddComponent<ScenePersister>();
    Host::SceneObject* items = adventure->CreateChild("Items");
    items->AddComponent<InventoryPersister>();
    items->AddComponent<NoteDiaryPersister>();
    items->AddComponent<NoteSolutionPersister>();
    adventure->CreateChild("Hints")->AddComponent<HintPersister>();
    adventure->CreateChild("Map")->AddComponent<MapPersister>();
    root->CreateChild("Settings")->AddComponent<SettingsPersister>();
    Host::SceneObject* promo = root->CreateChild("CrossPromo");
    // Only activity is switched off; the store below must still be found, loaded and saved.
    promo->SetActive(false);
    promo->AddComponent<PromoPersister>();
    root->CreateChild("Privacy")->AddComponent<ConsentPersister>();
    // Nothing is loaded yet, as InitSystem is left to the caller. The component lives in the
    // world, so the pointer must not be used once that world is replaced.
    return &system;
}

// A player well into the game: most scenes partly solved, a full bag, a read diary.
inline void PlaySome(Velmora::GamePersisters& gp) {
    // The lookups here are used without a null check, so the full set must be present. InitSystem
    // must have run too, or there are no scenes to change.
    gp.GetPersister<ProgressPersister>()->GetModel().m_currentScene = "scene3";
    for (auto& [id, scene] : gp.GetPersister<ScenePersister>()->m_sceneData)
        for (size_t e = 0; e < scene.m_puzzleEntitiesData.size(); e += 2) {
            auto& ent = scene.m_puzzleEntitiesData[e];
            // The step of 2 visits entities 0, 2, up to 34, which is 18 of 36. Entity 0 is always
            // accessible and stays unsolved, so 17 are marked solved in each scene.
            ent.m_hasSolved = !ent.m_isAlwaysAccessible;
            for (auto& p : ent.m_puzzleables) {
                p.m_hasSolved = true;
                // Entity 4 of scene2 adds "key_scene2_4" to each of its four puzzleables. Tags are
                // appended, so a second call would add them again.
                p.tags.push_back("key_" + id + "_" + std::to_string(e));
            }
        }
    auto& bag = gp.GetPersister<InventoryPersister>()->GetModel();
    // Tests expect exactly 12 units afterwards, which holds for one call on an empty bag. Extra
    // lives run 0, 1, 2 and repeat.
    for (int i = 0; i < 12; ++i)
        bag.m_inventories.push_back({"item" + std::to_string(i), "inv_item" + std::to_string(i),
                                     "txt_item" + std::to_string(i), i % 3});
    for (int i = 0; i < 15; ++i)
        gp.GetPersister<NoteDiaryPersister>()->GetModel().m_units.push_back(
            {"diary_page_" + std::to_string(i)});
    for (int i = 0; i < 8; ++i)
        gp.GetPersister<NoteSolutionPersister>()->GetModel().m_units.push_back({"note_" + std::to_string(i)});
    // Adds 40 ids, hint20 to hint59.
    for (int i = 20; i < 60; ++i)
        gp.GetPersister<HintPersister>()->GetModel().m_hintId.push_back("hint" + std::to_string(i));
    gp.GetPersister<MapPersister>()->GetModel().m_openedSceneIds = {"scene1", "scene2", "scene3"};
    // Each value differs from its default, so a kept record can be told from a fresh one. Both
    // volumes are exact in binary and come back equal from text.
    gp.GetPersister<SettingsPersister>()->GetModel() = {0.25f, 0.5f, "de"};
    for (int i = 0; i < 6; ++i) {
        auto& promo = gp.GetPersister<PromoPersister>()->GetModel();
        // Banner and popup with the same index share a target but have different images.
        promo.banners.push_back({"https://example.com/b" + std::to_string(i) + ".png",
                                 "https://example.com/g" + std::to_string(i)});
        promo.popups.push_back({"https://example.com/p" + std::to_string(i) + ".png",
                                "https://example.com/g" + std::to_string(i)});
    }
    gp.GetPersister<ConsentPersister>()->GetModel().m_firstStart = false;
}

}  // namespace StandIn
