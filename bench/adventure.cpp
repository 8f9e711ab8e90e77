// The state search of `duskmoor check` over an adventure of the size the game is growing to:
// 12 rooms in three acts of a hall and three rooms open at once, 36 close-up puzzles, an item
// from each room that any of the hall's three locks takes (so the search has choices to make),
// a key with extra uses for the halls' doors, and a diary page in each of the nine side rooms.
// The same over the shipped adventure, read from resources/ as `duskmoor check` reads it.
// Target: each whole proof (ending, dead ends, rooms the story needs, hint order) at most
// 250 ms, so the check stays a thing authors run before every commit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Targets.h"
#include "app/Registry.h"
#include "platform/Resources.h"
#include "tapquest/AdventureModel.h"
#include "tapquest/AdventureModelReader.h"

namespace {

using Velmora::Tapquest::AdventureModel;

// Builds an AdventureModel by appending only. Scenes, entities, puzzleables and items refer to one
// another by their position in the model's vectors, so each index handed out stays right as long
// as nothing is inserted before it or removed.
struct Builder {
    AdventureModel m;
    int hints = 0;

    int Scene(const std::string& id) {
        m.scenes.push_back({id, id, {}});
        return static_cast<int>(m.scenes.size()) - 1;
    }
    int Entity(int scene, const std::string& id, bool always) {
        const int e = static_cast<int>(m.entities.size());
        m.entities.push_back({id, id, scene, always, {}});
        m.scenes[static_cast<size_t>(scene)].entities.push_back(e);
        return e;
    }
    // Makes a puzzleable worked by the player and links it both ways: it stores its entity, and
    // the entity lists its index. The counter is raised before use, so hint ids run hint_1, hint_2
    // and never repeat within a model.
    int Puzzle(int entity, const std::string& id) {
        const int p = static_cast<int>(m.puzzleables.size());
        AdventureModel::Puzzleable pz;
        pz.id = id;
        pz.place = id;
        pz.entity = entity;
        pz.byPlayer = true;
        pz.hint = "hint_" + std::to_string(++hints);
        m.puzzleables.push_back(std::move(pz));
        m.entities[static_cast<size_t>(entity)].puzzleables.push_back(p);
        return p;
    }
    // The pick records the item's index before the push, while the size of the vector is still the
    // position the item is about to take.
    void Item(int p, const std::string& id, int extraLives) {
        m.puzzleables[static_cast<size_t>(p)].itemPicks.push_back(static_cast<int>(m.items.size()));
        m.items.push_back({id, id, extraLives, p});
    }
    // Joins two entities with a way in each direction. Within one scene a way names the entity it
    // leads to; between scenes it names the other scene, and the unused field is -1. The guard
    // goes on the way from a to b only, so the way back is left open.
    void Both(int a, int b, int guard = -1) {
        const auto& ea = m.entities[static_cast<size_t>(a)];
        const auto& eb = m.entities[static_cast<size_t>(b)];
        if (ea.scene == eb.scene) {
            m.ways.push_back({a, b, -1, guard, ""});
            m.ways.push_back({b, a, -1, -1, ""});
        } else {
            m.ways.push_back({a, -1, eb.scene, guard, ""});
            m.ways.push_back({b, -1, ea.scene, -1, ""});
        }
    }
};

AdventureModel TwelveRooms() {
    Builder b;
    int previousHall = -1, previousDoor = -1;
    for (int act = 0; act < 3; ++act) {
        const std::string a = "act" + std::to_string(act);
        const int hallScene = b.Scene(a + "_hall");
        const int hall = b.Entity(hallScene, a + "_hall", true);
        // From the second act on, the previous hall's door guards the way into this hall. Argument
        // order matters here: swapped, the guard would sit on the way back.
        if (previousHall >= 0) b.Both(previousHall, hall, previousDoor);
        std::vector<std::string> items;
        for (int room = 0; room < 3; ++room) {
            const std::string r = a + "_room" + std::to_string(room);
            const int scene = b.Scene(r);
            const int main = b.Entity(scene, r, true);
            b.Both(hall, main);
            // The page is pushed by hand rather than through Puzzle, so it gets no hint and is not
            // marked byPlayer. The reference below is last used before the next Puzzle call, whose
            // push may move the vector's elements.
            const int page = static_cast<int>(b.m.puzzleables.size());
            b.m.puzzleables.push_back({});
            auto& pz = b.m.puzzleables.back();
            pz.id = pz.place = r + "_page";
            pz.entity = main;
            pz.pagesGiven = {r + "_page"};
            b.m.entities[static_cast<size_t>(main)].puzzleables.push_back(page);
            int last = -1;
            for (int c = 0; c < 3; ++c) {
                const int close = b.Entity(scene, r + "_closeup" + std::to_string(c), false);
                b.Both(main, close);
                const int p = b.Puzzle(close, r + "_puzzle" + std::to_string(c));
                // The close-ups open one after another.
                if (last >= 0)
                    b.m.puzzleables[static_cast<size_t>(p)].playBlockers.push_back({{}, {last}, false});
                last = p;
            }
            // Entity appends to its scene, so the last entity is the third close-up. The pick sits
            // there and waits for that close-up's puzzle, which in turn waited for the other two.
            const int pick = b.Puzzle(b.m.scenes[static_cast<size_t>(scene)].entities.back(), r + "_pick");
            b.m.puzzleables[static_cast<size_t>(pick)].playBlockers.push_back({{}, {last}, false});
            items.push_back(r + "_item");
            b.Item(pick, items.back(), 0);
        }
        // One key serves the doors of all three acts: its first use and two extra lives make
        // three.
        if (act == 0) {
            const int keyPick = b.Puzzle(hall, "key");
            b.Item(keyPick, "key", 2);
        }
        // The hall's own three close-ups, which its door waits for as well.
        std::vector<int> hallPuzzles;
        for (int c = 0; c < 3; ++c) {
            const int close = b.Entity(hallScene, a + "_hall_closeup" + std::to_string(c), false);
            b.Both(hall, close);
            hallPuzzles.push_back(b.Puzzle(close, a + "_hall_puzzle" + std::to_string(c)));
        }
        // Each lock accepts the same three items, which have no extra lives, so an act offers 3 x
        // 2 x 1 = 6 ways to share them out.
        for (int lock = 0; lock < 3; ++lock) {
            const int p = b.Puzzle(hall, a + "_lock" + std::to_string(lock));
            b.m.puzzleables[static_cast<size_t>(p)].needs.push_back({items, ""});
        }
        const int door = b.Puzzle(hall, a + "_door");
        auto& d = b.m.puzzleables[static_cast<size_t>(door)];
        // Counts back from the door, so the three locks must be the puzzleables made just before
        // it. In the first act the door is 22 and the locks are 19, 20 and 21; a puzzleable added
        // in between would shift the blockers onto the wrong ones.
        for (int lock = 0; lock < 3; ++lock) d.solveBlockers.push_back({{}, {door - 3 + lock}, false});
        d.solveBlockers.push_back({{}, hallPuzzles, false});
        d.needs.push_back({{"key"}, ""});
        d.ending = act == 2;
        previousHall = hall;
        previousDoor = door;
    }
    // A member of a local is copied on return unless it is moved explicitly.
    return std::move(b.m);
}

constexpr double kTargetMs = 250.0;

// Takes its own clock around each proof, because the target is checked here against the mean of
// the runs. The counters and the finishable test read the proof of the last run.
void Prove(benchmark::State& state, const AdventureModel& model, const char* what) {
    Velmora::Tapquest::AdventureProof proof;
    double totalMs = 0.0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        proof = Velmora::Tapquest::ProveAdventure(model);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        ++runs;
        benchmark::DoNotOptimize(proof.statesSearched);
    }
    state.counters["rooms"] = static_cast<double>(model.scenes.size());
    state.counters["puzzleables"] = static_cast<double>(model.puzzleables.size());
    state.counters["states"] = static_cast<double>(proof.statesSearched);
    state.counters["solution_steps"] = static_cast<double>(proof.solution.size());
    const bool finishable = proof.endingReachable && !proof.hasDeadEnd;
    // This program uses the library's own reporter, so an error alone would not change the exit
    // status; the miss is counted by hand.
    if (!finishable) {
        state.SkipWithError("the adventure cannot be finished, or has a dead end");
        ++BenchSupport::TargetsMissed();
        return;
    }
    // With no runs the figure is -1, which AtMost counts as a miss.
    BenchSupport::AtMost(what, runs > 0 ? totalMs / static_cast<double>(runs) : -1.0, kTargetMs, "ms");
}

void BM_ProveTwelveRooms(benchmark::State& state) {
    Prove(state, TwelveRooms(), "adventure proof: 12 rooms, 36 close-up puzzles");
}
// A fixed iteration count spares the library calling the function repeatedly to find one; each
// call would print the target line again.
BENCHMARK(BM_ProveTwelveRooms)->Iterations(20)->Unit(benchmark::kMillisecond);

// The model is read once, before the timed loop, so file reading is not part of the figure.
void BM_ProveShippedAdventure(benchmark::State& state) {
    Host::Resources::SetRoot(std::string(DUSKMOOR_SOURCE_DIR) + "/resources");
    Duskmoor::RegisterAllComponents();
    std::vector<std::string> problems;
    const AdventureModel model = Velmora::Tapquest::ReadAdventureModel(problems);
    Prove(state, model, "adventure proof: the shipped adventure");
}
BENCHMARK(BM_ProveShippedAdventure)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return BenchSupport::TargetsExitCode();
}
