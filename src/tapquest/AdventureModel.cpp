#include "tapquest/AdventureModel.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "tapquest/TQConstants.h"

namespace Velmora::Tapquest {
namespace {

using Model = AdventureModel;

// One state of the game. Pages, notes and carried items follow from what is solved (a pick-up
// is a step) and from how many uses each item has spent.
struct State {
    std::vector<uint8_t> solved;  // by puzzleable
    std::vector<uint8_t> spent;   // uses spent, by item pick-up
    int at = 0;                   // an entity, or entities + scene: that scene with nothing shown
};

using Key = std::vector<uint64_t>;
struct KeyHash {
    size_t operator()(const Key& key) const {
        uint64_t h = 1469598103934665603ull;
        for (uint64_t w : key) {
            h ^= w;
            h *= 1099511628211ull;
            h ^= h >> 29;
        }
        return static_cast<size_t>(h);
    }
};

// A way between places, with the tries at unsolved puzzles that open an entity among them.
struct Way {
    int from = 0, toEntity = -1, toScene = -1, guard = -1;
    bool whileUnsolved = false;
};

using Mask = std::vector<uint8_t>;

// One puzzleable solved, with the item pick-ups its places took; or (p < 0) a walk to a place
// the player cannot come back from.
struct Step {
    int p = 0;
    std::vector<int> items;
    int walkTo = -1;
};
using Steps = std::vector<Step>;

std::vector<int> Ids(const Steps& steps) {
    std::vector<int> out;
    for (const auto& step : steps)
        if (step.p >= 0) out.push_back(step.p);
    return out;
}

class Search {
public:
    explicit Search(const Model& model) : m(model) {
        const int entities = static_cast<int>(m.entities.size());
        m_places = entities + static_cast<int>(m.scenes.size());
        m_out.resize(static_cast<size_t>(m_places));
        for (const auto& w : m.ways) AddWay({w.from, w.toEntity, w.toScene, w.guard, false});
        for (size_t p = 0; p < m.puzzleables.size(); ++p)
            if (const int to = m.puzzleables[p].onUnsolvedEntity; to >= 0)
                AddWay({m.puzzleables[p].entity, to, -1, static_cast<int>(p), true});
        for (size_t i = 0; i < m.items.size(); ++i) m_itemsOf[m.items[i].item].push_back(static_cast<int>(i));
        for (size_t p = 0; p < m.puzzleables.size(); ++p)
            for (const auto& note : m.puzzleables[p].notesGiven)
                m_noteGivers[note].push_back(static_cast<int>(p));
        // A step that takes nothing, moves nobody away and closes no way can be taken as soon as
        // it may: it never spoils another. Taking those at once keeps the search to the steps
        // that are choices (which item goes where, which one-way door first).
        m_inert.resize(m.puzzleables.size());
        for (size_t p = 0; p < m.puzzleables.size(); ++p) {
            const auto& pz = m.puzzleables[p];
            m_inert[p] = pz.needs.empty() && pz.onSolveScene < 0 && pz.onUnsolvedEntity < 0 && !pz.ending &&
                         ClosingIsHarmless(pz.entity);
        }
        m_forbidden.assign(m.puzzleables.size(), 0);
    }

    void Forbid(int p) { m_forbidden[static_cast<size_t>(p)] = 1; }
    void AllowAll() { std::fill(m_forbidden.begin(), m_forbidden.end(), 0); }

    State NewGame() const {
        State s;
        s.solved.assign(m.puzzleables.size(), 0);
        s.spent.assign(m.items.size(), 0);
        s.at = Enter(s, m.startScene);
        return s;
    }

    // ---- the rules ----

    bool Closed(const State& s, int e) const {
        const auto& entity = m.entities[static_cast<size_t>(e)];
        if (entity.alwaysAccessible) return false;
        for (int p : entity.puzzleables)
            if (!s.solved[static_cast<size_t>(p)]) return false;
        return true;
    }
    bool Holds(const State& s, const Model::Lookup& lookup) const {
        if (lookup.neverHolds) return false;
        for (int e : lookup.entities)
            if (!Closed(s, e) || m.entities[static_cast<size_t>(e)].alwaysAccessible) return false;
        for (int p : lookup.puzzleables)
            if (!s.solved[static_cast<size_t>(p)]) return false;
        return true;
    }
    bool NoteHeld(const State& s, const std::string& note) const {
        auto it = m_noteGivers.find(note);
        if (it == m_noteGivers.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(),
                           [&](int p) { return s.solved[static_cast<size_t>(p)] != 0; });
    }
    int UsesLeft(const State& s, int item) const {
        const auto& pick = m.items[static_cast<size_t>(item)];
        if (!s.solved[static_cast<size_t>(pick.puzzleable)]) return 0;
        return pick.extraLives + 1 - s.spent[static_cast<size_t>(item)];
    }
    // Entering a scene shows its first entity, unless that one is solved and closed for good.
    int Enter(const State& s, int scene) const {
        const auto& entities = m.scenes[static_cast<size_t>(scene)].entities;
        if (entities.empty() || Closed(s, entities.front()))
            return static_cast<int>(m.entities.size()) + scene;
        return entities.front();
    }
    int Destination(const State& s, const Way& w) const {
        if (w.guard >= 0 && (s.solved[static_cast<size_t>(w.guard)] != 0) == w.whileUnsolved) return -1;
        if (w.toScene >= 0) return Enter(s, w.toScene);
        return Closed(s, w.toEntity) ? -1 : w.toEntity;
    }

    // The places the player can walk to from `from`.
    Mask Reach(const State& s, int from) const {
        Mask seen(static_cast<size_t>(m_places), 0);
        std::vector<int> stack{from};
        seen[static_cast<size_t>(from)] = 1;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (const Way& w : m_out[static_cast<size_t>(at)]) {
                const int to = Destination(s, w);
                if (to >= 0 && !seen[static_cast<size_t>(to)]) {
                    seen[static_cast<size_t>(to)] = 1;
                    stack.push_back(to);
                }
            }
        }
        return seen;
    }
    // The places the player can walk to and back from, given what `forward` reaches.
    Mask RoundTrip(const State& s, const Mask& forward) const {
        Mask back(forward.size(), 0);
        back[static_cast<size_t>(s.at)] = 1;
        for (bool grew = true; grew;) {
            grew = false;
            for (int at = 0; at < m_places; ++at) {
                if (!forward[static_cast<size_t>(at)] || back[static_cast<size_t>(at)]) continue;
                for (const Way& w : m_out[static_cast<size_t>(at)]) {
                    const int to = Destination(s, w);
                    if (to >= 0 && back[static_cast<size_t>(to)]) {
                        back[static_cast<size_t>(at)] = 1;
                        grew = true;
                        break;
                    }
                }
            }
        }
        return back;
    }

    // Whether `p` could be solved now but for its places' items.
    bool Ready(const State& s, int p) const {
        const auto& pz = m.puzzleables[static_cast<size_t>(p)];
        if (s.solved[static_cast<size_t>(p)] || m_forbidden[static_cast<size_t>(p)]) return false;
        const auto holds = [&](const auto& l) { return Holds(s, l); };
        if (pz.byPlayer && !std::all_of(pz.playBlockers.begin(), pz.playBlockers.end(), holds)) return false;
        return std::all_of(pz.solveBlockers.begin(), pz.solveBlockers.end(), holds) &&
               std::all_of(pz.notesNeeded.begin(), pz.notesNeeded.end(),
                           [&](const auto& note) { return NoteHeld(s, note); });
    }

    // The ways the items for `p`'s places can be chosen (each: the pick-ups spent, one per
    // place); none when it cannot be solved now. Nothing is checked about where the player is.
    std::vector<std::vector<int>> Choices(const State& s, int p) const {
        if (!Ready(s, p)) return {};
        std::vector<std::vector<int>> out;
        std::vector<int> chosen;
        std::vector<int> spent(m.items.size(), 0);
        ChooseItems(s, m.puzzleables[static_cast<size_t>(p)].needs, 0, chosen, spent, out);
        return out;
    }
    void ChooseItems(const State& s, const std::vector<Model::Need>& needs, size_t need,
                     std::vector<int>& chosen, std::vector<int>& spent,
                     std::vector<std::vector<int>>& out) const {
        if (need == needs.size()) {
            out.push_back(chosen);
            return;
        }
        std::vector<std::string> tried;
        for (const auto& id : needs[need].items) {
            if (std::find(tried.begin(), tried.end(), id) != tried.end()) continue;
            tried.push_back(id);
            const int item = FirstCarried(s, id, spent);
            if (item < 0) continue;
            ++spent[static_cast<size_t>(item)];
            chosen.push_back(item);
            ChooseItems(s, needs, need + 1, chosen, spent, out);
            chosen.pop_back();
            --spent[static_cast<size_t>(item)];
        }
    }
    // The first carried item of that id with a use left, which is the one a use takes.
    int FirstCarried(const State& s, const std::string& id, const std::vector<int>& spent) const {
        auto it = m_itemsOf.find(id);
        if (it == m_itemsOf.end()) return -1;
        for (int item : it->second)
            if (UsesLeft(s, item) - spent[static_cast<size_t>(item)] > 0) return item;
        return -1;
    }

    State Solve(const State& s, int p, const std::vector<int>& items) const {
        const auto& pz = m.puzzleables[static_cast<size_t>(p)];
        State t = s;
        t.solved[static_cast<size_t>(p)] = 1;
        for (int item : items) ++t.spent[static_cast<size_t>(item)];
        t.at = pz.entity;
        if (pz.onSolveScene >= 0)
            t.at = Enter(t, pz.onSolveScene);
        else if (pz.onSolveEntity >= 0 && !Closed(t, pz.onSolveEntity))
            t.at = pz.onSolveEntity;
        return t;
    }

    // Takes every inert step the player can get to and back from, then names the place by the
    // first of those it can walk round (so one room and its close-ups are one place).
    void Settle(State& s, Steps* steps) const {
        for (;;) {
            const Mask round = RoundTrip(s, Reach(s, s.at));
            if (TakeInertStep(s, round, steps)) continue;
            s.at = static_cast<int>(std::find(round.begin(), round.end(), 1) - round.begin());
            return;
        }
    }
    bool TakeInertStep(State& s, const Mask& round, Steps* steps) const {
        for (int e = 0; e < static_cast<int>(m.entities.size()); ++e) {
            if (!round[static_cast<size_t>(e)]) continue;
            for (int p : m.entities[static_cast<size_t>(e)].puzzleables) {
                if (!m_inert[static_cast<size_t>(p)] || !Ready(s, p)) continue;
                State t = Solve(s, p, {});
                if (!round[static_cast<size_t>(t.at)]) continue;  // it would take the player away
                t.at = s.at;
                s = std::move(t);
                if (steps) steps->push_back({p, {}});
                return true;
            }
        }
        return false;
    }

    Key Encode(const State& s) const {
        Key key((s.solved.size() + 63) / 64 + (s.spent.size() * 8 + 63) / 64 + 1, 0);
        size_t w = 0;
        for (size_t i = 0; i < s.solved.size(); ++i)
            if (s.solved[i]) key[i / 64] |= 1ull << (i % 64);
        w = (s.solved.size() + 63) / 64;
        for (size_t i = 0; i < s.spent.size(); ++i)
            key[w + i / 8] |= static_cast<uint64_t>(s.spent[i]) << (8 * (i % 8));
        key.back() = static_cast<uint64_t>(s.at);
        return key;
    }
    State Decode(const Key& key) const {
        State s;
        s.solved.resize(m.puzzleables.size());
        s.spent.resize(m.items.size());
        for (size_t i = 0; i < s.solved.size(); ++i) s.solved[i] = (key[i / 64] >> (i % 64)) & 1u;
        const size_t w = (s.solved.size() + 63) / 64;
        for (size_t i = 0; i < s.spent.size(); ++i)
            s.spent[i] = static_cast<uint8_t>(key[w + i / 8] >> (8 * (i % 8)));
        s.at = static_cast<int>(key.back());
        return s;
    }

    // ---- the search ----

    struct Node {
        Key key;
        int parent = -1;
        Steps steps;  // solved on the way from the parent
        bool goal = false;
    };
    struct Graph {
        std::vector<Node> nodes;
        std::vector<std::vector<int>> next;  // kept only when asked for
        bool stopped = false;
    };
    using Goal = std::function<bool(const State&)>;
    using Visit = std::function<void(const State& from, int p, const std::vector<int>& items)>;

    // Breadth first from `start` (settled first); stops at the first goal when `firstGoal`.
    Graph Run(State start, const Goal& goal, bool firstGoal, bool keepEdges, const Visit& visit = {}) const {
        return Runner(*this, goal, firstGoal, keepEdges, visit).Go(std::move(start));
    }

    // One breadth-first search over the states.
    class Runner {
    public:
        Runner(const Search& search, const Goal& goal, bool firstGoal, bool keepEdges, const Visit& visit)
            : m_search(search),
              m_goal(goal),
              m_firstGoal(firstGoal),
              m_keepEdges(keepEdges),
              m_visit(visit) {}

        Graph Go(State start) {
            Steps steps;
            m_search.Settle(start, &steps);
            Add(start, -1, std::move(steps));
            for (size_t n = 0; n < m_graph.nodes.size() && !m_stop; ++n) {
                if (m_graph.nodes[n].goal) continue;  // the adventure ends there
                if (m_graph.nodes.size() >= AdventureProof::kMaxStates) {
                    m_graph.stopped = true;
                    break;
                }
                Expand(n);
            }
            return std::move(m_graph);
        }

    private:
        // Adds the node of `s` reached from `parent` (none: -1).
        void Add(const State& s, int parent, Steps steps) {
            auto [it, isNew] = m_index.emplace(m_search.Encode(s), static_cast<int>(m_graph.nodes.size()));
            if (isNew) {
                m_graph.nodes.push_back({it->first, parent, std::move(steps), m_goal(s)});
                m_stop = m_stop || (m_firstGoal && m_graph.nodes.back().goal);
            }
            if (m_keepEdges) {
                m_graph.next.resize(m_graph.nodes.size());
                if (parent >= 0) m_graph.next[static_cast<size_t>(parent)].push_back(it->second);
            }
        }
        void Expand(size_t n) {
            const Model& model = m_search.m;
            const State s = m_search.Decode(m_graph.nodes[n].key);
            const Mask forward = m_search.Reach(s, s.at);
            const Mask round = m_search.RoundTrip(s, forward);
            for (int at = 0; at < m_search.m_places && !m_stop; ++at) {
                if (!forward[static_cast<size_t>(at)]) continue;
                if (!round[static_cast<size_t>(at)]) {
                    // A one-way walk: the player may stand there with nothing more solved.
                    State t = s;
                    t.at = at;
                    Push(n, s, std::move(t), {{-1, {}, at}});
                }
                if (at >= static_cast<int>(model.entities.size())) continue;
                for (int p : model.entities[static_cast<size_t>(at)].puzzleables)
                    for (const auto& items : m_search.Choices(s, p)) {
                        if (m_visit) m_visit(s, p, items);
                        Push(n, s, m_search.Solve(s, p, items), {{p, items}});
                    }
            }
        }
        void Push(size_t n, const State& s, State t, Steps steps) {
            // Settling took every inert step at hand; a player who leaves for good may not have,
            // and what is left behind can be what the ending needs.
            if (m_keepEdges)
                if (auto left = m_search.LeftBehind(m_graph, static_cast<int>(n), s, t, steps.front())) {
                    m_search.Settle(left->first, &left->second);
                    Add(left->first, -1, std::move(left->second));
                }
            m_search.Settle(t, &steps);
            Add(t, static_cast<int>(n), std::move(steps));
        }

        const Search& m_search;
        const Goal& m_goal;
        const bool m_firstGoal, m_keepEdges;
        const Visit& m_visit;
        Graph m_graph;
        std::unordered_map<Key, int, KeyHash> m_index;
        bool m_stop = false;
    };

    // The steps from the start to node `n`.
    static Steps PathTo(const Graph& g, int n) {
        std::vector<const Steps*> parts;
        for (int at = n; at >= 0; at = g.nodes[static_cast<size_t>(at)].parent)
            parts.push_back(&g.nodes[static_cast<size_t>(at)].steps);
        Steps path;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            path.insert(path.end(), (*it)->begin(), (*it)->end());
        return path;
    }

    // The state `move` leads to from node `n` (state `s`, leading to `t`) had the player left
    // undone every inert step they can no longer come back to, with the path there; none when
    // nothing is left behind.
    std::optional<std::pair<State, Steps>> LeftBehind(const Graph& g, int n, const State& s, const State& t,
                                                      const Step& move) const {
        const Mask after = Reach(t, t.at);
        std::vector<uint8_t> behind(m.puzzleables.size(), 0);
        bool any = false;
        for (size_t p = 0; p < m.puzzleables.size(); ++p) {
            const auto& pz = m.puzzleables[p];
            if (s.solved[p] && m_inert[p] &&
                (pz.byPlayer || !pz.itemPicks.empty() || !pz.notesGiven.empty()) &&
                !after[static_cast<size_t>(pz.entity)]) {
                behind[p] = 1;
                any = true;
            }
        }
        if (!any) return std::nullopt;
        Steps path = PathTo(g, n);
        path.push_back(move);
        bool left = false;
        for (size_t i = path.size() - 1; i-- > 0;) {
            if (path[i].p < 0 || !behind[static_cast<size_t>(path[i].p)]) continue;
            Steps without = path;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
            if (ReplayState(without)) {
                path = std::move(without);
                left = true;
            }
        }
        if (!left) return std::nullopt;
        return std::pair(*ReplayState(path), std::move(path));
    }

    // Plays `steps` in turn from a new game, walking wherever needed; true when each can be
    // taken and `goal` holds at the end.
    bool Replay(const Steps& steps, const Goal& goal) const {
        const auto s = ReplayState(steps);
        return s && goal(*s);
    }
    std::optional<State> ReplayState(const Steps& steps) const {
        State s = NewGame();
        for (const auto& [p, items, walkTo] : steps) {
            const Mask forward = Reach(s, s.at);
            if (p < 0) {
                if (!forward[static_cast<size_t>(walkTo)]) return std::nullopt;
                s.at = walkTo;
                continue;
            }
            if (!forward[static_cast<size_t>(m.puzzleables[static_cast<size_t>(p)].entity)])
                return std::nullopt;
            const auto choices = Choices(s, p);
            if (choices.empty()) return std::nullopt;
            // The items the step took, when they are still there to take.
            const bool same = std::find(choices.begin(), choices.end(), items) != choices.end();
            s = Solve(s, p, same ? items : choices.front());
        }
        return s;
    }

    // Leaves out every step the rest does not need, latest first.
    Steps Shorten(Steps steps, const Goal& goal) const {
        for (size_t i = steps.size(); i-- > 0;) {
            Steps without = steps;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
            if (Replay(without, goal)) steps = std::move(without);
        }
        return steps;
    }

    State StateOf(const Graph& g, int n) const { return Decode(g.nodes[static_cast<size_t>(n)].key); }

private:
    void AddWay(const Way& w) {
        if (w.from >= 0 && w.from < m_places) m_out[static_cast<size_t>(w.from)].push_back(w);
    }
    // Once all of an entity's puzzles are solved it can no longer be opened; that takes nothing
    // from the player when it was only a close-up with its way back.
    bool ClosingIsHarmless(int e) const {
        const auto& entity = m.entities[static_cast<size_t>(e)];
        if (entity.alwaysAccessible) return true;
        const auto& first = m.scenes[static_cast<size_t>(entity.scene)].entities;
        if (!first.empty() && first.front() == e) return false;
        for (const Way& w : m_out[static_cast<size_t>(e)])
            if (w.toScene >= 0 ||
                (w.toEntity >= 0 && !m.entities[static_cast<size_t>(w.toEntity)].alwaysAccessible))
                return false;
        return true;
    }

    const Model& m;
    int m_places = 0;
    std::vector<std::vector<Way>> m_out;
    std::map<std::string, std::vector<int>> m_itemsOf, m_noteGivers;
    std::vector<uint8_t> m_inert, m_forbidden;
};

bool Ends(const Model& m, const State& s) {
    for (size_t p = 0; p < m.puzzleables.size(); ++p)
        if (m.puzzleables[p].ending && s.solved[p]) return true;
    return false;
}

// "hint_12" -> 12; 0 for anything else.
int HintNumber(const std::string& id) {
    const std::string prefix = TQConstants::HintPrefix;
    if (id.rfind(prefix, 0) != 0 || id.size() == prefix.size() || id.size() > prefix.size() + 4) return 0;
    int n = 0;
    for (size_t i = prefix.size(); i < id.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return 0;
        n = n * 10 + (id[i] - '0');
    }
    return n;
}

void CheckHintOrder(const Model& m, Search& search, AdventureProof& proof) {
    int count = 0;
    for (const auto& pz : m.puzzleables) count = std::max(count, HintNumber(pz.hint));
    proof.hintOrder.assign(static_cast<size_t>(count), -1);
    for (size_t p = 0; p < m.puzzleables.size(); ++p)
        if (const int n = HintNumber(m.puzzleables[p].hint);
            n > 0 && proof.hintOrder[static_cast<size_t>(n - 1)] < 0)
            proof.hintOrder[static_cast<size_t>(n - 1)] = static_cast<int>(p);
    // Each hint's puzzle, played after those before it, without a later hint's puzzle or the
    // ending first.
    State at = search.NewGame();
    for (int k = 0; k < count; ++k) {
        const int target = proof.hintOrder[static_cast<size_t>(k)];
        if (target < 0) continue;  // a gap in the numbers is the hint check's to report
        search.AllowAll();
        for (int later = k + 1; later < count; ++later)
            if (const int p = proof.hintOrder[static_cast<size_t>(later)]; p >= 0) search.Forbid(p);
        for (size_t p = 0; p < m.puzzleables.size(); ++p)
            if (m.puzzleables[p].ending && static_cast<int>(p) != target) search.Forbid(static_cast<int>(p));
        const auto g = search.Run(
            at, [&](const State& s) { return s.solved[static_cast<size_t>(target)] != 0; }, true, false);
        auto found = std::find_if(g.nodes.begin(), g.nodes.end(), [](const auto& n) { return n.goal; });
        if (found == g.nodes.end()) {
            proof.hintOutOfOrder = k + 1;
            break;
        }
        at = search.StateOf(g, static_cast<int>(found - g.nodes.begin()));
    }
    search.AllowAll();
}

// A scene the story needs holds a step without which the ending cannot be reached.
void FindSkippableScenes(const Model& m, Search& search, AdventureProof& proof) {
    const auto ends = [&](const State& s) { return Ends(m, s); };
    for (int scene = 0; scene < static_cast<int>(m.scenes.size()); ++scene) {
        bool reachable = false, needed = false;
        for (int e : m.scenes[static_cast<size_t>(scene)].entities)
            for (int p : m.entities[static_cast<size_t>(e)].puzzleables)
                reachable = reachable || proof.puzzleableReachable[static_cast<size_t>(p)];
        if (!reachable) continue;  // its puzzles are reported one by one
        // Only a step of the shortest way out can be one every way needs.
        for (int p : proof.solution) {
            if (needed) break;
            if (m.entities[static_cast<size_t>(m.puzzleables[static_cast<size_t>(p)].entity)].scene != scene)
                continue;
            search.AllowAll();
            search.Forbid(p);
            const auto g = search.Run(search.NewGame(), ends, true, false);
            needed = std::none_of(g.nodes.begin(), g.nodes.end(), [](const auto& n) { return n.goal; }) &&
                     !g.stopped;
        }
        if (!needed) proof.skippableScenes.push_back(scene);
    }
    search.AllowAll();
}

// What some state of the search has solved, and the notes those steps needed.
void CollectReached(const Model& m, const Search::Graph& g, AdventureProof& proof) {
    std::map<std::string, bool> noteUsed;
    for (const auto& pz : m.puzzleables)
        for (const auto& note : pz.notesGiven) noteUsed.emplace(note, false);
    for (const auto& node : g.nodes)
        for (const auto& step : node.steps) {
            if (step.p < 0) continue;
            proof.puzzleableReachable[static_cast<size_t>(step.p)] = true;
            for (const auto& note : m.puzzleables[static_cast<size_t>(step.p)].notesNeeded)
                noteUsed[note] = true;
        }
    for (const auto& [note, used] : noteUsed)
        if (!used) proof.notesUnused.push_back(note);
}

// Every node from which some goal can still be reached, walking the edges backwards.
std::vector<uint8_t> Alive(const Search::Graph& g) {
    std::vector<std::vector<int>> before(g.nodes.size());
    for (size_t n = 0; n < g.next.size(); ++n)
        for (int to : g.next[n]) before[static_cast<size_t>(to)].push_back(static_cast<int>(n));
    std::vector<uint8_t> alive(g.nodes.size(), 0);
    std::deque<int> queue;
    for (size_t n = 0; n < g.nodes.size(); ++n)
        if (g.nodes[n].goal) {
            alive[n] = 1;
            queue.push_back(static_cast<int>(n));
        }
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        for (int from : before[static_cast<size_t>(n)])
            if (!alive[static_cast<size_t>(from)]) {
                alive[static_cast<size_t>(from)] = 1;
                queue.push_back(from);
            }
    }
    return alive;
}

// The first state, in the order the search met them, from which the ending cannot be reached,
// told as the fewest steps that still lead into such a state.
void FindDeadEnd(const Search& search, const Search::Graph& g, const Search::Goal& ends,
                 AdventureProof& proof) {
    const auto alive = Alive(g);
    const auto dead = std::find(alive.begin(), alive.end(), 0);
    if (dead == alive.end()) return;
    proof.hasDeadEnd = true;
    const Steps steps =
        search.Shorten(Search::PathTo(g, static_cast<int>(dead - alive.begin())), [&](const State& s) {
            const auto from = search.Run(s, ends, true, false);
            return !from.stopped &&
                   std::none_of(from.nodes.begin(), from.nodes.end(), [](const auto& x) { return x.goal; });
        });
    proof.deadEnd = Ids(steps);
    for (const auto& step : steps)
        if (step.p >= 0) proof.deadEndItems.push_back(step.items);
    if (!steps.empty() && steps.back().p < 0) proof.deadEndAt = steps.back().walkTo;
}

}  // namespace

AdventureProof ProveAdventure(const AdventureModel& m) {
    AdventureProof proof;
    proof.puzzleableReachable.assign(m.puzzleables.size(), false);
    proof.itemUsed.assign(m.items.size(), false);
    if (m.scenes.empty() || m.startScene < 0 || m.startScene >= static_cast<int>(m.scenes.size()))
        return proof;
    Search search(m);
    const auto ends = [&](const State& s) { return Ends(m, s); };
    // Only a step that is a choice takes items; the others are taken as soon as they may be.
    const auto g = search.Run(search.NewGame(), ends, false, true,
                              [&](const State&, int, const std::vector<int>& items) {
                                  for (int item : items) proof.itemUsed[static_cast<size_t>(item)] = true;
                              });
    proof.statesSearched = g.nodes.size();
    proof.stoppedAtLimit = g.stopped;
    CollectReached(m, g, proof);
    const auto firstGoal = std::find_if(g.nodes.begin(), g.nodes.end(), [](const auto& n) { return n.goal; });
    proof.endingReachable = firstGoal != g.nodes.end();
    if (!proof.endingReachable) return proof;
    proof.solution =
        Ids(search.Shorten(Search::PathTo(g, static_cast<int>(firstGoal - g.nodes.begin())), ends));
    if (!g.stopped) FindDeadEnd(search, g, ends, proof);
    FindSkippableScenes(m, search, proof);
    CheckHintOrder(m, search, proof);
    return proof;
}

}  // namespace Velmora::Tapquest
