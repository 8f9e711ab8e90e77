/*
 * Runs a row of pieces that the player drags sideways into order. CArrangeable holds the geometry:
 * it keeps the pieces sorted by place index, swaps indexes when a dragged piece passes a
 * neighbour, and glides pieces to their slots as frames pass. ArrangeUnit turns swipes into
 * requests; PuzzleArrange grants them and saves the places when a piece is let go. Places count
 * from 0 at the left. The geometry exists only once StartProcessor has accepted the set-up;
 * without it, updates, drags and ForceSolve do nothing.
 */
#include "puzzle/kinds/PuzzleArrange.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Generic {

// Needs at least one unit, since it reads the front one. The anchor is the left edge of the row,
// taken from the first listed unit before sorting: a unit centred at x 100 and 80 wide gives 60.
CArrangeable::CArrangeable(std::vector<IArrangeable*> units) : m_arrangeUnits(std::move(units)) {
    const Host::LayoutRect& first = m_arrangeUnits.front()->ArrangeTransform();
    m_anchorPos = {first.anchoredPosition.x - LayoutRectExtensions::Width(first) / 2.0f,
                   first.anchoredPosition.y};
    Sort();
}

void CArrangeable::Sort() {
    std::stable_sort(
        m_arrangeUnits.begin(), m_arrangeUnits.end(),
        [](const IArrangeable* a, const IArrangeable* b) { return a->ArrangeIndex() < b->ArrangeIndex(); });
}

// Adds the widths of the units before the slot and half the width of its own, so pieces may differ
// in width. It is right only while the list is sorted by index. With the anchor at 60 and widths
// 80 and 40, slot 1 lies at 60 + 80 + 20 = 160.
Host::Vector2 CArrangeable::GetToPos(int idx) const {
    float x = m_anchorPos.x;
    for (int i = 0; i < idx; ++i)
        x += LayoutRectExtensions::Width(m_arrangeUnits[static_cast<size_t>(i)]->ArrangeTransform());
    x += LayoutRectExtensions::Width(m_arrangeUnits[static_cast<size_t>(idx)]->ArrangeTransform()) / 2.0f;
    return {x, m_anchorPos.y};
}

void CArrangeable::OnArrangeStart(IArrangeable& unit) {
    const int i = unit.ArrangeIndex();
    const int count = static_cast<int>(m_arrangeUnits.size());
    for (int c : {i - 1, i + 1}) {
        if (c < 0 || c >= count) continue;
        auto it = std::find_if(m_arrangeUnits.begin(), m_arrangeUnits.end(),
                               [c](const IArrangeable* u) { return u->ArrangeIndex() == c; });
        // A neighbour still gliding from an earlier exchange is passed over, so its position in
        // transit cannot trigger another swap.
        if (it == m_arrangeUnits.end() || (*it)->IsArranging()) continue;
        IArrangeable& other = **it;
        const float x = unit.ArrangeTransform().anchoredPosition.x;
        const float otherX = other.ArrangeTransform().anchoredPosition.x;
        // The swap waits until the positions have crossed: a piece in place 1 dragged to x 170
        // trades with the one in place 2 standing at 160. Only the neighbour starts to glide; the
        // dragged piece stays with the finger.
        if ((x > otherX && unit.ArrangeIndex() < c) || (x < otherX && c < unit.ArrangeIndex())) {
            other.SetArrangeIndex(unit.ArrangeIndex());
            unit.SetArrangeIndex(c);
            other.SetIsArranging(true);
        }
    }
    Sort();
}

void CArrangeable::OnArrangeEnd(IArrangeable& unit) {
    unit.SetIsArranging(true);
}

void CArrangeable::UpdateArrangeable(float dt) {
    for (IArrangeable* unit : m_arrangeUnits) {
        if (!unit->IsArranging()) continue;
        // Progress grows by 2 a second, so a glide lasts about half a second.
        unit->SetDeltaArrange(unit->DeltaArrange() + 2.0f * dt);
        if (unit->DeltaArrange() < 1.0f) {
            Host::LayoutRect& rect = unit->ArrangeTransform();
            // Each frame starts from the current position with a growing fraction, and looks the
            // slot up again, so an exchange made meanwhile redirects the glide.
            rect.anchoredPosition = Host::Vector2::Lerp(rect.anchoredPosition, GetToPos(unit->ArrangeIndex()),
                                                        unit->DeltaArrange());
        } else {
            unit->SetIsArranging(false);
            unit->SetDeltaArrange(0.0f);
        }
    }
}

// Callers write the new indexes first. The sort must come before GetToPos, which adds widths in
// list order, and ending the glides keeps UpdateArrangeable from moving the placed pieces.
void CArrangeable::SnapAll() {
    Sort();
    for (IArrangeable* unit : m_arrangeUnits) {
        unit->SetIsArranging(false);
        unit->SetDeltaArrange(0.0f);
        unit->ArrangeTransform().anchoredPosition = GetToPos(unit->ArrangeIndex());
    }
}

}  // namespace Velmora::Generic

namespace Velmora::Puzzle {

void ArrangeUnit::SetupArrange(PuzzleArrange& processor, int idx) {
    BindProcessor(processor);
    m_arrange = &processor;
    m_arrangeIndex = idx;
    ListenForSwipes(Object());
}

void ArrangeUnit::OnSwiping(UI::SwipeEventData data) {
    // The exchange is judged where the piece was, before this event moves it.
    if (!AskProcessor()) return;
    // Set only after permission and kept if a later event is refused, so letting go still sends
    // the piece to its slot.
    m_hasDragged = true;
    Object().SetAsLastSibling();
    // The piece follows the finger sideways only, whatever its anchors and its parent's place.
    const float y = Rect().anchoredPosition.y;
    Rect().SetWorldPosition(data.Pos);
    Rect().anchoredPosition.y = y;
}

void ArrangeUnit::OnEndSwipe() {
    // A drag that was never let through (a solved row, a busy room) moved nothing and says so
    // by staying silent.
    if (!m_hasDragged) return;
    m_hasDragged = false;
    if (m_arrange) m_arrange->OnArrangeEnd(*this);
}

PuzzleArrange::PuzzleArrange() = default;
PuzzleArrange::~PuzzleArrange() = default;

void PuzzleArrange::StartProcessor(ISceneStarter&) {
    if (m_units.empty()) m_units = FindUnits();
    std::string fault;
    std::vector<bool> seen(m_units.size(), false);
    for (ArrangeUnit* piece : m_units) {
        if (!piece) {
            fault = "an empty entry in m_units";
            break;
        }
        const int idx = piece->m_correctIdx;
        // The range is tested before seen is indexed. Correct places must be 0 to n - 1, each
        // once: 0, 2, 2 fails at the third piece.
        if (idx < 0 || idx >= static_cast<int>(m_units.size()) || seen[static_cast<size_t>(idx)]) {
            fault = "a piece whose correct place " + std::to_string(idx) + " is off the row or taken twice";
            break;
        }
        seen[static_cast<size_t>(idx)] = true;
        m_pieces.push_back(piece);
    }
    if (fault.empty() && m_pieces.empty()) fault = "no pieces";
    if (!fault.empty()) {
        Host::Log::Error("PuzzleArrange " + Object().Path() + " has " + fault +
                         ": the puzzle does not start");
        m_pieces.clear();
        m_units.clear();
        return;
    }
    std::vector<Generic::IArrangeable*> row;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        m_pieces[i]->SetupArrange(*this, static_cast<int>(i));
        row.push_back(m_pieces[i]);
    }
    m_arrangeable = std::make_unique<Generic::CArrangeable>(row);
    RestorePlaces();
}

void PuzzleArrange::RestorePlaces() {
    ArrangeState saved;
    if (!LoadState(saved)) return;
    if (!IsOrderOf(saved.m_places, m_pieces.size())) {
        DropState("is no order of these " + std::to_string(m_pieces.size()) + " pieces");
        return;
    }
    // Entry i belongs to m_pieces[i], whose order stays fixed while CArrangeable sorts its own
    // list. Saved places 1, 0, 2 put the first piece second.
    for (size_t i = 0; i < m_pieces.size(); ++i) m_pieces[i]->SetArrangeIndex(saved.m_places[i]);
    m_arrangeable->SnapAll();
}

void PuzzleArrange::SavePlaces() {
    ArrangeState state;
    for (const ArrangeUnit* piece : m_pieces) state.m_places.push_back(piece->ArrangeIndex());
    SaveState(state);
}

void PuzzleArrange::UpdateVariant(float dt) {
    if (m_arrangeable) m_arrangeable->UpdateArrangeable(dt);
}

bool PuzzleArrange::Process(IArrangeUnit& unit) {
    if (!m_arrangeable || !CanPlay()) return false;
    if (ArrangeUnit* piece = PieceOf(unit)) m_arrangeable->OnArrangeStart(*piece);
    return true;
}

void PuzzleArrange::OnArrangeEnd(ArrangeUnit& unit) {
    if (!m_arrangeable) return;
    m_arrangeable->OnArrangeEnd(unit);
    // The exchanges were made during the drag, so the indexes are already final although the piece
    // has yet to glide home.
    SavePlaces();
    PlaySound(m_arrangeSound);
}

void PuzzleArrange::ForceSolve() {
    if (!m_arrangeable) return;
    for (ArrangeUnit* piece : m_pieces) piece->SetArrangeIndex(piece->m_correctIdx);
    m_arrangeable->SnapAll();
}

namespace {

// The pieces' correct places are the places of the row, each taken once, and the row does not
// start in order.
void CheckArrange(PuzzleArrange& arrange, Host::ContentCheck& check) {
    std::vector<ArrangeUnit*> pieces;
    for (size_t i = 0; i < arrange.m_units.size(); ++i) {
        if (ArrangeUnit* piece = arrange.m_units[i])
            pieces.push_back(piece);
        else
            check.Problem("m_units[" + std::to_string(i) + "] is no piece (ArrangeUnit)");
    }
    if (arrange.m_units.empty()) pieces = arrange.GetComponentsInChildren<ArrangeUnit>(true);
    if (pieces.size() < 2) {
        check.Problem(std::to_string(pieces.size()) + " pieces: a row to arrange needs two or more");
        return;
    }
    // Counts the claims on each place; a message comes only when a count reaches 2, so three
    // pieces sharing a place are reported once.
    std::vector<int> taken(pieces.size(), 0);
    bool inOrder = true;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int idx = pieces[i]->m_correctIdx;
        // StartProcessor gives entry i place i, so correct places listed as 0, 1, 2 would begin
        // solved, while 1, 0, 2 would not.
        inOrder = inOrder && idx == static_cast<int>(i);
        if (idx < 0 || static_cast<size_t>(idx) >= pieces.size())
            check.Problem("piece " + pieces[i]->Object().Name() + " has m_correctIdx " + std::to_string(idx) +
                          ", off a row of " + std::to_string(pieces.size()));
        else if (++taken[static_cast<size_t>(idx)] == 2)
            check.Problem("two pieces have m_correctIdx " + std::to_string(idx));
    }
    if (check.Problems().empty() && inOrder)
        check.Problem("the row starts in order: it is solved before a drag");
}

}  // namespace

void RegisterArrange(Host::ComponentRegistry& r) {
    r.Register<PuzzleArrange>("PuzzleArrange");
    r.Register<ArrangeUnit>("ArrangeUnit");
    r.AddCheck<PuzzleArrange>("PuzzleArrange", CheckArrange);
}

}  // namespace Velmora::Puzzle
