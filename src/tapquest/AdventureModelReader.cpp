/*
 * Builds an AdventureModel from the game's own content by reading scene templates for records and
 * entity prefabs for behaviour. A first pass lists the scenes, entities and puzzleables as flat
 * vectors that refer to each other by index. A second pass builds each entity's prefab in a
 * throwaway world and turns its components into needs, picks, blockers, ways and solve targets.
 * The order matters: a blocker may name a scene from a later file, so names are resolved once the
 * first pass is complete. Names that lead nowhere become lines in the caller's problem list or
 * leave a link at -1.
 */
#include "tapquest/AdventureModelReader.h"

#include <map>
#include <set>

#include "platform/Content.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "puzzle/PuzzleEntitySwitcher.h"
#include "puzzle/Puzzleable.h"
#include "puzzle/observers/PuzzleableStateNavigator.h"
#include "tapquest/Credits.h"
#include "tapquest/Diary.h"
#include "tapquest/Hints.h"
#include "tapquest/TQConditions.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQInventoryPlaces.h"
#include "tapquest/TQNextSceneNavigator.h"
#include "tapquest/TQPuzzleableSolveBlocker.h"
#include "tapquest/TQSceneData.h"

namespace Velmora::Tapquest {
namespace {

using Model = AdventureModel;
using Host::Quote;

// A folder to list, so it has no closing slash; the next one is a prefix joined straight to a
// prefab name, so "safe" gives "prefabs/entities/safe".
constexpr const char* kSceneTemplates = "saveddata/scenedata";
constexpr const char* kEntityTemplates = "prefabs/entities/";

// Good for one read, since Read moves the model out at its end. Links are indices, not pointers,
// because the vectors still grow while the first pass fills them.
class Reader {
public:
    explicit Reader(std::vector<std::string>& problems) : m_problems(problems) {}

    Model Read() {
        // Runs parallel to m.entities: one record is pushed per entity, so records[e] belongs to
        // entity e in the second pass.
        std::vector<Puzzle::PuzzleEntityData> records;  // by model entity
        for (const auto& file : Host::Resources::ListFolder(kSceneTemplates, ".txt")) {
            auto text = Host::Resources::ReadText(file, false);
            if (!text) continue;
            TQSceneData data;
            Host::LogCapture quiet(false);  // the template check reports what is wrong with it
            Host::FieldJson::FromText(*text, data, Host::FieldMode::Lenient);
            // Of two files with the same scene id, the first one listed wins and the later adds
            // nothing to the model.
            if (data.m_sceneId.empty() || m_sceneIndex.count(data.m_sceneId)) continue;
            const int scene = static_cast<int>(m.scenes.size());
            m_sceneIndex[data.m_sceneId] = scene;
            m.scenes.push_back({data.m_sceneId, file + ": $.m_sceneId", {}});
            for (size_t i = 0; i < data.m_puzzleEntitiesData.size(); ++i) {
                auto& record = data.m_puzzleEntitiesData[i];
                // Taken before the push, so it is the index the new entity is about to get: with 5
                // entities already listed, this one becomes 5.
                const int e = static_cast<int>(m.entities.size());
                m.scenes.back().entities.push_back(e);
                m.entities.push_back({record.m_id,
                                      file + ": $.m_puzzleEntitiesData[" + std::to_string(i) + "]",
                                      scene,
                                      record.m_isAlwaysAccessible,
                                      {}});
                for (const auto& p : record.m_puzzleables) {
                    m.entities.back().puzzleables.push_back(static_cast<int>(m.puzzleables.size()));
                    Model::Puzzleable pz;
                    pz.id = p.m_id;
                    pz.entity = e;
                    // The record's place stands in until ReadPuzzleable finds the component and
                    // puts its more exact place here.
                    pz.place = m.entities.back().place;
                    m.puzzleables.push_back(std::move(pz));
                }
                // The move empties the record, so it has to come after the loop that copies its
                // puzzleable ids.
                records.push_back(std::move(record));
            }
        }
        auto start = m_sceneIndex.find(TQConstants::DefaultSceneId);
        // -1 tells the caller that no scene template has the default id; it replaces the field's
        // own default of 0, which would point at a real scene.
        m.startScene = start == m_sceneIndex.end() ? -1 : start->second;
        for (size_t e = 0; e < m.entities.size(); ++e)
            ReadEntity(static_cast<int>(e), records[e].m_prefabName);
        // m is a member, so without the move the whole model would be copied.
        return std::move(m);
    }

private:
    // Goes to the caller's list and not to the log, so the log captures around the reading don't
    // swallow it.
    void Problem(const std::string& line) { m_problems.push_back(line); }

    int EntityIn(int scene, const std::string& id) const {
        for (int e : m.scenes[static_cast<size_t>(scene)].entities)
            if (m.entities[static_cast<size_t>(e)].id == id) return e;
        return -1;
    }
    // As the game looks a puzzleable up: the first record of that id in the scene's entities.
    int PuzzleableIn(int scene, const std::string& id) const {
        for (int e : m.scenes[static_cast<size_t>(scene)].entities)
            for (int p : m.entities[static_cast<size_t>(e)].puzzleables)
                if (m.puzzleables[static_cast<size_t>(p)].id == id) return p;
        return -1;
    }

    // Gives one Lookup per data entry, in the same order. `where` is the place of the list itself;
    // entry 1 with an unmatched first puzzleable id is reported as where +
    // "[1].m_puzzleableIds[0]".
    std::vector<Model::Lookup> Lookups(const std::vector<TQLookupData>& data, const std::string& where) {
        std::vector<Model::Lookup> out;
        for (size_t i = 0; i < data.size(); ++i) {
            const auto& d = data[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            Model::Lookup lookup;
            auto scene = m_sceneIndex.find(d.m_sceneId);
            if (scene == m_sceneIndex.end()) {
                // An unknown scene id is the name check's line; here it only never holds.
                lookup.neverHolds = !d.m_puzzleEntityIds.empty() || !d.m_puzzleableIds.empty();
                out.push_back(std::move(lookup));
                continue;
            }
            // Each name resolved in the scene, as the game's lookup finds it; one that finds
            // nothing leaves the lookup false for good.
            auto resolve = [&](const std::vector<std::string>& ids, const char* key, const char* what,
                               int (Reader::*find)(int, const std::string&) const, std::vector<int>& into) {
                for (size_t k = 0; k < ids.size(); ++k) {
                    const int found = (this->*find)(scene->second, ids[k]);
                    if (found >= 0) {
                        into.push_back(found);
                        continue;
                    }
                    Problem(at + "." + key + "[" + std::to_string(k) + "]: no " + what + " " + Quote(ids[k]) +
                            " in " + d.m_sceneId);
                    // The loop goes on after a miss, so every bad name in the entry gets its own
                    // line.
                    lookup.neverHolds = true;
                }
            };
            resolve(d.m_puzzleEntityIds, "m_puzzleEntityIds", "entity", &Reader::EntityIn, lookup.entities);
            resolve(d.m_puzzleableIds, "m_puzzleableIds", "puzzleable", &Reader::PuzzleableIn,
                    lookup.puzzleables);
            out.push_back(std::move(lookup));
        }
        return out;
    }

    // An entity of the same scene a switch names; a problem at `where` when there is none.
    int SwitchTarget(int e, const std::string& id, const std::string& where) {
        // An empty id means that no switch is set, which is no problem; the -1 is the same as for
        // an unknown name, but without a line.
        if (id.empty()) return -1;
        const int scene = m.entities[static_cast<size_t>(e)].scene;
        const int to = EntityIn(scene, id);
        if (to < 0)
            Problem(where + ": no entity " + Quote(id) + " in " + m.scenes[static_cast<size_t>(scene)].id);
        return to;
    }
    // Unlike SwitchTarget, an unknown id adds no problem line here; callers just drop the link.
    int SceneTarget(const std::string& id) const {
        auto it = m_sceneIndex.find(id);
        return it == m_sceneIndex.end() ? -1 : it->second;
    }

    std::string PlaceOf(const Host::Component* c) const {
        auto it = m_places.find(c);
        return it == m_places.end() ? std::string() : it->second;
    }

    // The world lives only for this call, so component pointers are good only until it returns.
    // What the model keeps is copied out as strings and indices.
    void ReadEntity(int e, const std::string& prefab) {
        Host::World world;
        Host::LogCapture quiet(false);  // a broken template is the template check's line
        Host::ContentSession session;
        Host::SceneObject* root = Host::Content::BuildTemplate(world, kEntityTemplates + prefab);
        // Without a prefab the entity stays in the model, with no ways from it and its puzzleables
        // as the first pass left them.
        if (!root) return;
        // Keys from the previous entity point into a world that is gone, and a new component could
        // get the same address.
        m_places.clear();
        for (const auto& placed : session.components)
            m_places[placed.component] = placed.file + ": " + placed.where;

        // The puzzleables with a record in the scene; the others are never started.
        std::map<const Puzzle::Puzzleable*, int> started;
        for (auto* puzzleable : root->GetComponentsInChildren<Puzzle::Puzzleable>(true))
            for (int p : m.entities[static_cast<size_t>(e)].puzzleables)
                if (m.puzzleables[static_cast<size_t>(p)].id == puzzleable->PuzzleData().m_id &&
                    !m_filled.count(p)) {
                    // A record is claimed once, so equal ids pair up in order: with records 4 and
                    // 5 both named "lock", the first such component takes 4 and the second takes
                    // 5.
                    m_filled.insert(p);
                    started[puzzleable] = p;
                    ReadPuzzleable(*puzzleable, p);
                    break;
                }
        // Climbs from the component's own object to the root and returns the nearest started
        // puzzleable. One without a record is passed over, so a started one further up can still
        // be the guard; -1 leaves the way open from the start.
        auto guardOf = [&](const Host::Component& c) {
            for (const Host::SceneObject* o = &c.Object(); o; o = o->Parent())
                if (auto* pz = o->GetComponent<Puzzle::Puzzleable>()) {
                    auto it = started.find(pz);
                    if (it != started.end()) return it->second;
                }
            return -1;
        };
        for (auto* sw : root->GetComponentsInChildren<Puzzle::PuzzleEntitySwitcher>(true)) {
            const int to = SwitchTarget(e, sw->m_event.m_id, PlaceOf(sw) + ".m_event.m_id");
            if (to >= 0) m.ways.push_back({e, to, -1, guardOf(*sw), PlaceOf(sw)});
        }
        for (auto* nav : root->GetComponentsInChildren<TQNextSceneNavigator>(true))
            if (const int to = SceneTarget(nav->m_event.m_sceneId); to >= 0)
                m.ways.push_back({e, -1, to, guardOf(*nav), PlaceOf(nav)});
    }

    void ReadPuzzleable(Puzzle::Puzzleable& puzzleable, int p) {
        // The reference stays valid while conditions are read, because the second pass adds items
        // and ways but no puzzleables.
        Model::Puzzleable& pz = m.puzzleables[static_cast<size_t>(p)];
        pz.place = PlaceOf(&puzzleable);
        // What the puzzleable finds below itself when it starts, as it finds it.
        for (auto* c : puzzleable.GetComponentsInChildren<Puzzle::IPuzzleableSolveCondition>(true))
            ReadSolveCondition(*c, p);
        for (auto* c : puzzleable.GetComponentsInChildren<Puzzle::IPuzzleablePlayCondition>(true))
            if (auto* blocker = dynamic_cast<TQPuzzleablePlayBlocker*>(c)) {
                auto more = Lookups(blocker->m_puzEntLookups, PlaceOf(blocker) + ".m_puzEntLookups");
                // Appended rather than assigned, so the lookups of several blockers add up.
                pz.playBlockers.insert(pz.playBlockers.end(), more.begin(), more.end());
            }
        for (auto* c : puzzleable.GetComponentsInChildren<Puzzle::IPuzzleableStateObserver>(true))
            ReadObserver(*c, pz);
    }

    // Sorts one condition into the puzzleable's fields and decides byPlayer. Solve blockers and
    // needed notes leave the flag alone, so a puzzleable with nothing else solves by itself.
    void ReadSolveCondition(Puzzle::IPuzzleableSolveCondition& c, int p) {
        Model::Puzzleable& pz = m.puzzleables[static_cast<size_t>(p)];
        const std::string where = PlaceOf(dynamic_cast<Host::Component*>(&c));
        if (auto* blocker = dynamic_cast<TQPuzzleableSolveBlocker*>(&c)) {
            auto more = Lookups(blocker->m_lookupData, where + ".m_lookupData");
            pz.solveBlockers.insert(pz.solveBlockers.end(), more.begin(), more.end());
        } else if (auto* need = dynamic_cast<TQNeedInventory*>(&c)) {
            pz.needs.push_back({need->m_inventoryIds, where});
            pz.byPlayer = true;
        } else if (auto* pick = dynamic_cast<TQPickInventory*>(&c)) {
            // The index is taken before the push below, so it names the new pick-up: with 3 items
            // read so far it is 3. The item's p links back to the puzzleable.
            pz.itemPicks.push_back(static_cast<int>(m.items.size()));
            m.items.push_back(
                {pick->m_inventoryData.m_inventoryId, where, pick->m_inventoryData.m_extraLife, p});
            pz.byPlayer = true;
        } else if (auto* page = dynamic_cast<TQPickDiary*>(&c)) {
            // A page is taken by a tap even while its puzzle may not be played.
            (page->m_type == DiaryType::NoteSolution ? pz.notesGiven : pz.pagesGiven).push_back(page->m_id);
            // The old value is kept in the "or" because conditions come in any order, and a diary
            // page must not undo what an earlier one set.
            pz.byPlayer = pz.byPlayer || page->m_isAutoPick;
        } else if (auto* note = dynamic_cast<TQPickNoteSolution*>(&c)) {
            pz.notesGiven.push_back(note->m_noteSolutionId);
            pz.byPlayer = true;
        } else if (auto* needNote = dynamic_cast<TQNeedNoteSolution*>(&c)) {
            pz.notesNeeded.push_back(needNote->m_noteSolutionId);
        } else {
            pz.byPlayer = true;  // a puzzle kind's pieces: the kind's own check proves them solvable
        }
    }

    void ReadObserver(Puzzle::IPuzzleableStateObserver& c, Model::Puzzleable& pz) {
        const std::string where = PlaceOf(dynamic_cast<Host::Component*>(&c));
        if (auto* nav = dynamic_cast<Puzzle::PuzzleableStateNavigator*>(&c)) {
            const int onSolve =
                SwitchTarget(pz.entity, nav->m_onSolveToPuzEnt.m_id, where + ".m_onSolveToPuzEnt.m_id");
            const int onUnsolved =
                SwitchTarget(pz.entity, nav->m_onUnsolveToPuzEnt.m_id, where + ".m_onUnsolveToPuzEnt.m_id");
            // Written only when a target was found, so a second navigator with an empty id doesn't
            // erase the first one's; if both name an entity, the later wins.
            if (onSolve >= 0) pz.onSolveEntity = onSolve;
            if (onUnsolved >= 0) pz.onUnsolvedEntity = onUnsolved;
        } else if (auto* sceneNav = dynamic_cast<TQStateNavigator*>(&c)) {
            if (const int to = SceneTarget(sceneNav->m_onSolvedEv.m_sceneId); to >= 0) pz.onSolveScene = to;
        } else if (dynamic_cast<TQCreditsEnding*>(&c)) {
            // Marks the puzzleable whose solve ends the adventure, the goal the search looks for.
            pz.ending = true;
        } else if (auto* hint = dynamic_cast<TQHintRemover*>(&c); hint && pz.hint.empty()) {
            pz.hint = hint->m_id;
            pz.hintPlace = where;
        }
    }

    std::vector<std::string>& m_problems;
    Model m;
    std::map<std::string, int> m_sceneIndex;
    std::map<const Host::Component*, std::string> m_places;
    // Puzzleables already paired with a component, by index in m.puzzleables.
    std::set<int> m_filled;
};

}  // namespace

// Problems are appended and the list is not cleared, so one list can gather the lines of several
// checks.
AdventureModel ReadAdventureModel(std::vector<std::string>& problems) {
    return Reader(problems).Read();
}

}  // namespace Velmora::Tapquest
