#pragma once
// The adventure's logic as its content sets it, as one model of the game's state: which
// puzzles are solved, which items are carried with how many uses left, which notes and pages
// are held, and where the player stands. `duskmoor check` searches it from a new game to prove
// that the adventure can be finished, with no dead end and no room a player could skip.
//
// A step is one puzzleable solved: its conditions met at once (the items its places take, the
// notes it needs, the puzzles its blockers wait for) while the player can reach its entity.
// Walking between rooms and close-ups is free; only what a step changes is state.
#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Tapquest {

struct AdventureModel {
    // Every element keeps the place content set it, "file: $.json.path", for the lines the
    // check prints.
    struct Scene {
        std::string id, place;
        std::vector<int> entities;  // in creation order: the first is shown on entry
    };
    struct Entity {
        std::string id, place;
        int scene = 0;
        bool alwaysAccessible = false;
        std::vector<int> puzzleables;
    };
    // Holds while every listed entity and puzzleable is solved (an always-accessible entity
    // never is). A name that matches nothing leaves it false for good.
    struct Lookup {
        std::vector<int> entities, puzzleables;
        bool neverHolds = false;
    };
    // A place that takes one of some items.
    struct Need {
        std::vector<std::string> items;
        std::string place;
    };
    struct Puzzleable {
        std::string id, place;
        int entity = 0;
        // Solved by the player's hand (a kind's pieces, a tap that takes or uses something), so
        // only while it may be played; otherwise it solves by itself once its conditions hold.
        bool byPlayer = false;
        std::vector<Lookup> playBlockers, solveBlockers;
        std::vector<Need> needs;
        std::vector<int> itemPicks;  // indices into `items`
        std::vector<std::string> notesNeeded, notesGiven, pagesGiven;
        // Where solving it takes the player: an entity of its scene, or another scene.
        int onSolveEntity = -1, onSolveScene = -1;
        // The entity a try at it opens while it is unsolved.
        int onUnsolvedEntity = -1;
        bool ending = false;
        std::string hint, hintPlace;  // the hint its solve closes
    };
    // A tap that leads to another entity of the scene or to another scene, once `guard` (a
    // puzzleable of the entity, or none) is solved.
    struct Way {
        int from = 0, toEntity = -1, toScene = -1, guard = -1;
        std::string place;
    };
    struct ItemPick {
        std::string item, place;
        int extraLives = 0;
        int puzzleable = 0;
    };

    std::vector<Scene> scenes;
    std::vector<Entity> entities;
    std::vector<Puzzleable> puzzleables;
    std::vector<Way> ways;
    std::vector<ItemPick> items;
    int startScene = 0;
};

// What the search proved, or where it failed.
struct AdventureProof {
    // Far beyond what an adventure needs once the steps that are no choice are taken at once;
    // past it the check says it stopped rather than taking minutes.
    static constexpr std::size_t kMaxStates = 250'000;

    std::size_t statesSearched = 0;
    bool stoppedAtLimit = false;
    bool endingReachable = false;
    // A shortest way from a new game to the ending, as the puzzleables solved in turn (no step
    // of it can be left out).
    std::vector<int> solution;
    std::vector<bool> puzzleableReachable;  // by puzzleable
    std::vector<bool> itemUsed;             // by item pick-up
    std::vector<std::string> notesUnused;   // notes given that nothing reachable needs
    // The first state (fewest steps) from which the ending cannot be reached any more: the
    // steps that lead there. Empty when there is none.
    std::vector<int> deadEnd;
    std::vector<std::vector<int>> deadEndItems;  // the item pick-ups each of those steps spent
    // Where the player then walks and cannot come back from: an entity, or entities + scene
    // for a scene that shows nothing any more; -1 when the steps themselves lead there.
    int deadEndAt = -1;
    bool hasDeadEnd = false;
    // Scenes (reachable ones) in which no step is needed by every way to the ending.
    std::vector<int> skippableScenes;
    // The first hint (1-based) whose puzzle cannot be solved once those before it are done,
    // without first solving a later one's; 0 when the order is a valid order of play.
    int hintOutOfOrder = 0;
    std::vector<int> hintOrder;  // the puzzleables of hint_1, hint_2, ... (-1: no puzzle closes it)
};

// Searches the model from a new game.
AdventureProof ProveAdventure(const AdventureModel& model);

}  // namespace Velmora::Tapquest
