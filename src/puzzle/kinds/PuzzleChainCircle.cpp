/*
 * Moves pieces between rings that are linked through a centre ring, and saves the moves as a list
 * of turned rings. A tap asks the processor, which records the ring's index. The ring then
 * rearranges its pieces at once, animates its angle over later updates and calls CheckSolve when
 * the turn ends. The piece at a shared place is kept in the outer ring's first m_overlapCircles
 * entry, which both that ring and the centre rewrite. Start-up validates the content, sets up the
 * rings and replays saved turns, in that order. The rest turns the rings into a numbered model for
 * a content check.
 */
#include "puzzle/kinds/PuzzleChainCircle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/PuzzleSolvers.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Puzzle {

void ChainCircleData::Fields(Host::FieldVisitor& v) {
    v("m_circle", m_circle);
    v("m_piece", m_piece);
}

void ChainCircleUnit::Fields(Host::FieldVisitor& v) {
    v("m_initialPiece", m_initialPiece);
    v("m_delta", m_delta);
    v("m_isCenter", m_isCenter);
    v("m_overlapCircles", m_overlapCircles);
    v("m_containToWin", m_containToWin);
}

void ChainCircleUnit::SetupChainCircle(PuzzleChainCircle& processor) {
    BindProcessor(processor);
    m_chain = &processor;
    // Turns reorder m_children, so it is filled from content on the first call alone; a second
    // fill would add the pieces again.
    if (!m_isSetUp) {
        for (Host::SceneObject* piece : m_initialPiece) m_children.push_back(piece);
        m_isSetUp = true;
    }
    ListenForTaps();
}

// Makes the piece a child of this ring so that the ring's rotation carries it. The scale is set
// after the parent because localScale is relative to the parent. A null piece stands for an empty
// place.
void ChainCircleUnit::Adopt(Host::SceneObject* piece) {
    if (!piece) return;
    piece->SetParent(&Object(), true);
    piece->Rect().localScale = {1.0f, 1.0f, 1.0f};
}

void ChainCircleUnit::OnUnitTapped(const Host::PointerEventData&) {
    // The ring tests itself before it asks, because a granted request is already saved as a turn
    // and has to be followed by Turn.
    if (!CanProcess() || !AskProcessor()) return;
    Turn(false);
}

// Rearranges the pieces first and starts the animation last, so the lists already describe the
// final arrangement while the ring still moves. Needs a non-empty m_overlapCircles.
void ChainCircleUnit::Turn(bool instant) {
    if (!m_isCenter) {
        // An outer ring works as a queue closed by its shared place: the shared piece joins the
        // back and the front piece becomes the shared one. With children a, b, c and s shared, the
        // ring ends with b, c, s and shares a.
        ChainCircleData& shared = m_overlapCircles.front();
        Adopt(shared.m_piece);
        // Read before the shared piece is pushed, so a ring without children leaves its shared
        // place empty instead of getting the same piece back.
        Host::SceneObject* front = m_children.empty() ? nullptr : m_children.front();
        if (!m_children.empty()) m_children.pop_front();
        if (shared.m_piece) m_children.push_back(shared.m_piece);
        shared.m_piece = front;
    } else {
        const size_t n = m_overlapCircles.size();
        // Each outer ring gets the shared piece of the next ring in the centre's list, and the
        // last gets the first one's, kept in p0 because the first pass overwrites it. Rings A, B,
        // C sharing a, b, c end up sharing b, c, a. The m_piece values in the centre's own entries
        // are neither read nor updated.
        ChainCircleData& firstShared = m_overlapCircles.front().m_circle->m_overlapCircles.front();
        Host::SceneObject* p0 = firstShared.m_piece;
        for (size_t i = 0; i < n; ++i) {
            ChainCircleData& shared = m_overlapCircles[i].m_circle->m_overlapCircles.front();
            shared.m_piece =
                i + 1 < n ? m_overlapCircles[i + 1].m_circle->m_overlapCircles.front().m_piece : p0;
            Adopt(shared.m_piece);
        }
    }
    // The turn runs from where the ring stands by its angle, the short way round whatever the
    // angle's sign, and ends on the same angle wrapped into [0, 360).
    const float from = LayoutRectExtensions::Rotation(Rect());
    m_turn = TurnState{from, from + m_delta};
    // A step of the whole duration finishes the turn within this call, including the CheckSolve at
    // its end.
    if (instant) UpdateUnit(kRotateDuration);
}

void ChainCircleUnit::UpdateUnit(float dt) {
    if (!m_turn) return;
    m_turn->time += dt;
    const float t = std::min(m_turn->time / kRotateDuration, 1.0f);
    float angle = m_turn->from + (m_turn->to - m_turn->from) * t;
    if (t >= 1.0f) {
        // fmod keeps the sign of its argument, so a negative remainder needs a full circle added:
        // 300 + 90 = 390 becomes 30, and 0 - 90 becomes 270.
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
    }
    Rect().localEulerAngles.z = angle;
    if (t < 1.0f) return;
    // An empty m_turn makes CanProcess true again, which also releases the other rings for the
    // next tap.
    m_turn.reset();
    if (m_chain) m_chain->CheckSolve();
}

// Strikes held pieces off a copy of the wanted list, one entry per piece, so order and extra
// pieces do not matter. The pieces at shared places count as held. An empty m_containToWin is met
// at once.
bool ChainCircleUnit::CheckWin() const {
    std::vector<Host::SceneObject*> wanted = m_containToWin;
    const auto take = [&wanted](Host::SceneObject* piece) {
        auto it = std::find(wanted.begin(), wanted.end(), piece);
        if (it != wanted.end()) wanted.erase(it);
    };
    for (Host::SceneObject* piece : m_children) take(piece);
    for (const ChainCircleData& shared : m_overlapCircles) take(shared.m_piece);
    return wanted.empty();
}

void PuzzleChainCircle::StartProcessor(ISceneStarter&) {
    if (m_units.empty()) m_units = FindUnits();
    std::string fault;
    ChainCircleUnit* center = nullptr;
    for (ChainCircleUnit* ring : m_units) {
        if (!ring) {
            fault = "an empty entry in m_units";
            break;
        }
        if (ring->m_overlapCircles.empty()) {
            fault = "a ring (" + ring->Object().Name() + ") without a shared place";
            break;
        }
        for (const ChainCircleData& shared : ring->m_overlapCircles)
            if (!shared.m_circle) fault = "a shared place of " + ring->Object().Name() + " without its ring";
        if (ring->m_isCenter) {
            if (center) fault = "two centre rings";
            center = ring;
        }
        m_rings.push_back(ring);
    }
    // Follows the m_circle pointers, so it waits until the loop has found none of them null. The
    // first entry of an outer ring must lead back to the centre because Turn uses front() as the
    // place they share.
    if (fault.empty() && center)
        for (const ChainCircleData& shared : center->m_overlapCircles)
            if (shared.m_circle->m_isCenter || shared.m_circle->m_overlapCircles.front().m_circle != center)
                fault = "an outer ring " + shared.m_circle->Object().Name() +
                        " that does not share with the centre";
    if (fault.empty() && !center) fault = "no centre ring";
    if (!fault.empty()) {
        Host::Log::Error("PuzzleChainCircle " + Object().Path() + " has " + fault +
                         ": the puzzle does not start");
        // With m_rings empty, CanProcess refuses taps and UpdateVariant has nothing to move.
        m_rings.clear();
        m_units.clear();
        return;
    }
    for (ChainCircleUnit* ring : m_rings) ring->SetupChainCircle(*this);
    RestoreTurns();
}

void PuzzleChainCircle::RestoreTurns() {
    ChainCircleState saved;
    if (!LoadState(saved) && !TakeTaggedTurns(saved)) return;
    const auto rings = static_cast<std::int32_t>(m_rings.size());
    // The whole record is tested before the first turn is played, so a bad index leaves the rings
    // in their content arrangement instead of half replayed. With three rings the valid indices
    // are 0 to 2.
    if (std::any_of(saved.m_turns.begin(), saved.m_turns.end(),
                    [rings](std::int32_t i) { return i < 0 || i >= rings; })) {
        DropState("turns a ring the puzzle does not have");
        return;
    }
    // The turns must run in the saved order, as each depends on where the last one left the
    // pieces. Each ends in CheckSolve, so a winning sequence sets m_hasSolved again.
    for (const std::int32_t i : saved.m_turns) m_rings[static_cast<size_t>(i)]->Turn(true);
    m_state = std::move(saved);
    // Turns taken from a tag get into the puzzle's own record here; the tag itself is already
    // erased.
    SaveState(m_state);
}

bool PuzzleChainCircle::TakeTaggedTurns(ChainCircleState& state) {
    if (!m_puzzleable) return false;
    // "chaincircle:<ring>,<ring>,...", written when the puzzle was solved.
    static const std::string kTurnsTag = "chaincircle:";
    auto& tags = m_puzzleable->PuzzleData().tags;
    const auto tag = std::find_if(tags.begin(), tags.end(),
                                  [](const std::string& t) { return t.rfind(kTurnsTag, 0) == 0; });
    if (tag == tags.end()) return false;
    // Cuts the list at the commas; the last number ends at the end of the tag. "chaincircle:2,0,1"
    // starts at position 12 and gives 2, 0, 1.
    for (size_t at = kTurnsTag.size(); at < tag->size();) {
        const size_t comma = std::min(tag->find(',', at), tag->size());
        state.m_turns.push_back(std::atoi(tag->substr(at, comma - at).c_str()));
        at = comma + 1;
    }
    tags.erase(tag);
    return true;
}

bool PuzzleChainCircle::CanProcess() const {
    if (m_rings.empty() || !CanPlay()) return false;
    // One moving ring blocks the whole puzzle, because a second turn could take over a piece that
    // the first is still carrying.
    return std::all_of(m_rings.begin(), m_rings.end(),
                       [](const ChainCircleUnit* r) { return r->CanProcess(); });
}

bool PuzzleChainCircle::Process(IChainCircleUnit& unit) {
    if (!CanProcess()) return false;
    const auto it = std::find(m_rings.begin(), m_rings.end(), PieceOf(unit));
    if (it == m_rings.end()) return false;
    // The index into m_rings equals the one in m_units, since StartProcessor copies the rings in
    // order, and RestoreTurns looks the ring up by it.
    m_state.m_turns.push_back(static_cast<std::int32_t>(it - m_rings.begin()));
    SaveState(m_state);
    PlaySound(m_onRotateSound);
    return true;
}

void PuzzleChainCircle::UpdateVariant(float dt) {
    for (ChainCircleUnit* ring : m_rings) ring->UpdateUnit(dt);
}

void PuzzleChainCircle::CheckSolve() {
    // The centre is skipped because its own entries do not follow the pieces. Once set,
    // m_hasSolved is not cleared by later calls.
    for (const ChainCircleUnit* ring : m_rings)
        if (!ring->m_isCenter && !ring->CheckWin()) return;
    m_hasSolved = true;
}

namespace {

// The centre ring and the outer ones (in m_units order), each sharing places with rings of the
// puzzle; null when there is no single centre.
const ChainCircleUnit* SortRings(const std::vector<ChainCircleUnit*>& rings,
                                 std::vector<const ChainCircleUnit*>& outer, Host::ContentCheck& check) {
    const ChainCircleUnit* centre = nullptr;
    for (const ChainCircleUnit* ring : rings) {
        if (ring->m_isCenter && centre) check.Problem("two centre rings (m_isCenter)");
        if (ring->m_isCenter)
            centre = ring;
        else
            outer.push_back(ring);
        if (ring->m_overlapCircles.empty())
            check.Problem("ring " + ring->Object().Name() + " shares no place (m_overlapCircles is empty)");
        for (const ChainCircleData& shared : ring->m_overlapCircles)
            if (!shared.m_circle || std::find(rings.begin(), rings.end(), shared.m_circle) == rings.end())
                check.Problem("ring " + ring->Object().Name() + " shares a place with no ring of the puzzle");
    }
    if (!centre) check.Problem("no centre ring (m_isCenter)");
    if (outer.empty()) check.Problem("no outer rings");
    // Problems reported before this call count too, so an empty entry in m_units also stops the
    // model from being built.
    return check.Problems().empty() ? centre : nullptr;
}

// The rings as the solver sees them: pieces by number, the outer rings in m_units order.
std::optional<ChainSetup> ChainModel(const std::vector<ChainCircleUnit*>& rings, Host::ContentCheck& check) {
    std::vector<const ChainCircleUnit*> outer;
    const ChainCircleUnit* centre = SortRings(rings, outer, check);
    if (!centre) return std::nullopt;
    std::vector<const Host::SceneObject*> pieces;
    // Numbers pieces in the order they are first met, so one object has the same number in every
    // ring; an empty slot is -1.
    const auto id = [&pieces](const Host::SceneObject* piece) {
        if (!piece) return -1;
        auto it = std::find(pieces.begin(), pieces.end(), piece);
        if (it != pieces.end()) return static_cast<int>(it - pieces.begin());
        pieces.push_back(piece);
        return static_cast<int>(pieces.size() - 1);
    };
    ChainSetup setup;
    for (const ChainCircleUnit* ring : outer) {
        ChainSetup::Ring r;
        for (const Host::SceneObject* piece : ring->m_initialPiece) r.pieces.push_back(id(piece));
        r.shared = id(ring->m_overlapCircles.front().m_piece);
        setup.rings.push_back(std::move(r));
    }
    // Taken before the wanted pieces are numbered. If the rings hold pieces 0 to 5, held is 6, and
    // a wanted piece that no ring holds gets 6 or more and is reported.
    const auto held = static_cast<int>(pieces.size());
    for (size_t i = 0; i < outer.size(); ++i)
        for (const Host::SceneObject* piece : outer[i]->m_containToWin) {
            const int p = id(piece);
            if (p < 0 || p >= held)
                check.Problem("ring " + outer[i]->Object().Name() +
                              " wants a piece no ring holds (m_containToWin)");
            setup.rings[i].wanted.push_back(p);
        }
    // Keeps the centre's own order, which decides where a centre turn passes the pieces. With
    // outer rings A, B, C and a centre that lists C, A, B, this gives 2, 0, 1.
    for (const ChainCircleData& shared : centre->m_overlapCircles) {
        auto it = std::find(outer.begin(), outer.end(), shared.m_circle);
        if (it != outer.end()) setup.centreOrder.push_back(static_cast<size_t>(it - outer.begin()));
    }
    if (!check.Problems().empty()) return std::nullopt;
    return setup;
}

// The rings must start unsolved and some turns must solve them.
void CheckChainCircle(PuzzleChainCircle& chain, Host::ContentCheck& check) {
    std::vector<ChainCircleUnit*> rings;
    for (ChainCircleUnit* ring : chain.m_units)
        if (ring) rings.push_back(ring);
    if (chain.m_units.empty()) rings = chain.GetComponentsInChildren<ChainCircleUnit>(true);
    // When m_units is empty the rings came from the children, so the sizes may differ without an
    // entry being empty.
    if (rings.size() != chain.m_units.size() && !chain.m_units.empty())
        check.Problem("an empty entry in m_units");
    const auto setup = ChainModel(rings, check);
    if (!setup) return;
    const ChainSearch search = MinimalChainTurns(*setup);
    if (search.result == SearchResult::Unsolvable)
        check.Problem("no turns bring every ring the pieces it wants (m_containToWin)");
    else if (search.result == SearchResult::Solved && search.turns == 0)
        check.Problem("every ring starts with the pieces it wants: the puzzle is solved before a tap");
    else if (search.result == SearchResult::Solved)
        check.Warning("solvable in " + std::to_string(search.turns) + " turns at least");
    else
        check.Warning("too many arrangements to search for a solution");
}

}  // namespace

void RegisterChainCircle(Host::ComponentRegistry& r) {
    r.Register<PuzzleChainCircle>("PuzzleChainCircle");
    r.Register<ChainCircleUnit>("ChainCircleUnit");
    r.AddCheck<PuzzleChainCircle>("PuzzleChainCircle", CheckChainCircle);
}

}  // namespace Velmora::Puzzle
