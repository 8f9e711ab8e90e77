#include "tapquest/AdventureModel.h"

#include <gtest/gtest.h>

namespace {

using Velmora::Tapquest::AdventureModel;
using Velmora::Tapquest::AdventureProof;
using Velmora::Tapquest::ProveAdventure;

// Small adventures written out by hand: one scene per room, each room's first entity its view.
struct Adventure {
    AdventureModel m;

    int Room(const std::string& id) {
        m.scenes.push_back({id, id, {}});
        return Entity(static_cast<int>(m.scenes.size()) - 1, id, true);
    }
    int Entity(int scene, const std::string& id, bool always = false) {
        m.entities.push_back({id, id, scene, always, {}});
        m.scenes[static_cast<size_t>(scene)].entities.push_back(static_cast<int>(m.entities.size()) - 1);
        return static_cast<int>(m.entities.size()) - 1;
    }
    int Scene(int entity) const { return m.entities[static_cast<size_t>(entity)].scene; }
    AdventureModel::Puzzleable& Puzzle(int entity, const std::string& id) {
        m.puzzleables.push_back({});
        auto& pz = m.puzzleables.back();
        pz.id = pz.place = id;
        pz.entity = entity;
        pz.byPlayer = true;
        m.entities[static_cast<size_t>(entity)].puzzleables.push_back(static_cast<int>(m.puzzleables.size()) -
                                                                      1);
        return pz;
    }
    int Index(const AdventureModel::Puzzleable& pz) const {
        return static_cast<int>(&pz - m.puzzleables.data());
    }
    void Item(AdventureModel::Puzzleable& pz, const std::string& id, int extraLives = 0) {
        pz.itemPicks.push_back(static_cast<int>(m.items.size()));
        m.items.push_back({id, id, extraLives, Index(pz)});
    }
    // A way from `from` into `to`'s scene (or entity of the same scene), once `guard` is solved.
    void Way(int from, int to, int guard = -1) {
        if (Scene(from) == Scene(to))
            m.ways.push_back({from, to, -1, guard, ""});
        else
            m.ways.push_back({from, -1, Scene(to), guard, ""});
    }
    std::vector<std::string> Ids(const std::vector<int>& steps) const {
        std::vector<std::string> out;
        for (int p : steps) out.push_back(m.puzzleables[static_cast<size_t>(p)].id);
        return out;
    }
};

// A key with one extra use opens two doors; the third needs a second key.
TEST(AdventureModel, AnItemServesAsManyPlacesAsItHasUses) {
    for (const int extraLives : {1, 2}) {
        Adventure a;
        const int hall = a.Room("hall");
        a.Item(a.Puzzle(hall, "key_pick"), "key", extraLives);
        for (const char* door : {"door1", "door2"}) a.Puzzle(hall, door).needs.push_back({{"key"}, door});
        auto& gate = a.Puzzle(hall, "gate");
        gate.needs.push_back({{"key"}, "gate"});
        gate.solveBlockers.push_back({{}, {1, 2}, false});  // the gate is past both doors
        gate.ending = true;
        const AdventureProof proof = ProveAdventure(a.m);
        EXPECT_EQ(proof.endingReachable, extraLives == 2);
        EXPECT_TRUE(proof.itemUsed[0]);
        if (extraLives == 1) {
            EXPECT_FALSE(proof.puzzleableReachable[3]);
        } else {
            EXPECT_EQ(a.Ids(proof.solution),
                      (std::vector<std::string>{"key_pick", "door1", "door2", "gate"}));
        }
    }
}

// A place that takes either of two items can spend the one the ending needs: a dead end,
// told as the fewest steps into it and the item spent.
TEST(AdventureModel, ADeadEndIsFoundWithTheItemThatLedThere) {
    Adventure a;
    const int hall = a.Room("hall");
    a.Item(a.Puzzle(hall, "key_pick"), "key");
    a.Item(a.Puzzle(hall, "oil_pick"), "oil");
    a.Puzzle(hall, "hinge").needs.push_back({{"oil", "key"}, "hinge"});
    auto& gate = a.Puzzle(hall, "gate");
    gate.needs.push_back({{"key"}, "gate"});
    gate.solveBlockers.push_back({{}, {2}, false});
    gate.ending = true;
    const AdventureProof proof = ProveAdventure(a.m);
    EXPECT_TRUE(proof.endingReachable);
    ASSERT_TRUE(proof.hasDeadEnd);
    EXPECT_EQ(a.Ids(proof.deadEnd), (std::vector<std::string>{"key_pick", "hinge"}));
    EXPECT_EQ(proof.deadEndItems.back(), std::vector<int>{0});
}

// Rooms: one the way out passes through but needs nothing of is skippable; a room whose step
// the ending waits for is not, and neither is one reached only through a solved door.
TEST(AdventureModel, ARoomTheEndingNeedsNothingOfIsSkippable) {
    Adventure a;
    const int hall = a.Room("hall");
    const int study = a.Room("study");
    const int attic = a.Room("attic");
    a.Way(hall, study);
    a.Way(study, hall);
    a.Way(hall, attic);
    a.Way(attic, hall);
    auto& lever = a.Puzzle(study, "lever");
    const int leverIndex = a.Index(lever);
    a.Puzzle(attic, "chest");
    auto& gate = a.Puzzle(hall, "gate");
    gate.solveBlockers.push_back({{}, {leverIndex}, false});
    gate.ending = true;
    const AdventureProof proof = ProveAdventure(a.m);
    ASSERT_TRUE(proof.endingReachable);
    EXPECT_FALSE(proof.hasDeadEnd);
    EXPECT_EQ(proof.skippableScenes, std::vector<int>{2});
}

// A solved close-up cannot be opened again: a way on that only it held is lost with it, and
// solving a puzzle that moves the player into a scene with no way back strands what is left.
TEST(AdventureModel, ClosedEntitiesAndOneWayMovesAreDeadEnds) {
    {
        Adventure a;
        const int hall = a.Room("hall");
        const int cabinet = a.Entity(0, "cabinet");
        const int drawer = a.Entity(0, "drawer");
        a.Way(hall, cabinet);
        a.Way(cabinet, hall);
        a.Way(cabinet, drawer);
        a.Way(drawer, cabinet);
        a.Puzzle(cabinet, "cabinet_lock");
        a.Item(a.Puzzle(drawer, "key_pick"), "key");
        auto& gate = a.Puzzle(hall, "gate");
        gate.needs.push_back({{"key"}, "gate"});
        gate.ending = true;
        const AdventureProof proof = ProveAdventure(a.m);
        EXPECT_TRUE(proof.endingReachable);
        ASSERT_TRUE(proof.hasDeadEnd);
        EXPECT_EQ(a.Ids(proof.deadEnd), std::vector<std::string>{"cabinet_lock"});
    }
    {
        Adventure a;
        const int hall = a.Room("hall");
        const int cellar = a.Room("cellar");
        a.Item(a.Puzzle(hall, "key_pick"), "key");
        auto& trapdoor = a.Puzzle(hall, "trapdoor");
        trapdoor.onSolveScene = a.Scene(cellar);
        auto& gate = a.Puzzle(cellar, "gate");
        gate.needs.push_back({{"key"}, "gate"});
        gate.ending = true;
        const AdventureProof proof = ProveAdventure(a.m);
        EXPECT_EQ(a.Ids(proof.solution), (std::vector<std::string>{"key_pick", "trapdoor", "gate"}));
        EXPECT_EQ(a.Ids(proof.deadEnd), std::vector<std::string>{"trapdoor"});
    }
}

// Hints in an order the player cannot follow: the second's puzzle is needed by the first's.
TEST(AdventureModel, TheHintsMustBeAnOrderOfPlay) {
    for (const bool swapped : {false, true}) {
        Adventure a;
        const int hall = a.Room("hall");
        auto& lamp = a.Puzzle(hall, "lamp");
        lamp.hint = swapped ? "hint_2" : "hint_1";
        auto& desk = a.Puzzle(hall, "desk");
        desk.hint = swapped ? "hint_1" : "hint_2";
        desk.playBlockers.push_back({{}, {0}, false});
        auto& gate = a.Puzzle(hall, "gate");
        gate.hint = "hint_3";
        gate.solveBlockers.push_back({{}, {1}, false});
        gate.ending = true;
        const AdventureProof proof = ProveAdventure(a.m);
        EXPECT_EQ(proof.hintOutOfOrder, swapped ? 1 : 0);
        EXPECT_EQ(proof.hintOrder, swapped ? (std::vector<int>{1, 0, 2}) : (std::vector<int>{0, 1, 2}));
    }
}

}  // namespace
