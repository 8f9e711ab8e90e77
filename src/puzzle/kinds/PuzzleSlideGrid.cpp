/*
 * Slides rows of tiles towards an empty place and keeps track of which tile stands on which cell.
 * m_units keeps the starting order, which also numbers the tiles in the save, while m_grid holds
 * the present arrangement by cell. A swipe goes through ProcessSlide, which only sets targets and
 * fills m_slidingUnits; UpdateVariant moves the tiles and, once they arrive, changes m_grid and
 * saves. While m_slidingUnits is not empty the puzzle does not count as solved. An empty m_grid
 * means that the puzzle did not start.
 */
#include "puzzle/kinds/PuzzleSlideGrid.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/GridPuzzleRules.h"
#include "puzzle/kinds/PuzzleKinds.h"

namespace Velmora::Puzzle {

void SlideGridUnit::SetupSlideGrid(IPuzzleableProcessor<ISlideGridUnit>& processor) {
    BindProcessor(processor);
    ListenForSwipes(Object());
}

void PuzzleSlideGrid::StartProcessor(ISceneStarter&) {
    m_units = FindUnits();
    GridRules::SlideLayout layout{m_width, {}};
    for (ISlideGridUnit* unit : m_units) layout.homes.push_back(unit->Home());
    std::string fault = GridRules::CheckSlideLayout(layout);
    // Solvability is asked only of a layout that has passed the first check.
    if (fault.empty() && !GridRules::IsSlideSolvable(layout))
        fault = "tiles that no slides can bring home (the wrong parity)";
    if (!fault.empty()) {
        // A grid that cannot be played would take swipes for ever: it does not start.
        Host::Log::Error("PuzzleSlideGrid " + Object().Path() + " has " + fault +
                         ": the puzzle does not start");
        m_units.clear();
        return;
    }
    m_grid = m_units;
    for (ISlideGridUnit* unit : m_units) {
        unit->SetupSlideGrid(*this);
        // The places are taken before RestoreCells moves any tile, so m_cellPos[i] stays the
        // screen place of cell i whichever tile stands there later.
        m_cellPos.push_back(unit->RTransform().anchoredPosition);
    }
    RestoreCells();
}

void PuzzleSlideGrid::RestoreCells() {
    SlideGridState saved;
    if (!LoadState(saved)) return;
    GridRules::SlideLayout layout{m_width, {}};
    // Saved numbers index m_units, so they are used only once they are known to be an order of
    // that many tiles. Otherwise homes stays empty, and the test below drops the state.
    if (IsOrderOf(saved.m_cells, m_units.size()))
        for (const std::int32_t tile : saved.m_cells)
            layout.homes.push_back(m_units[static_cast<size_t>(tile)]->Home());
    if (layout.homes.empty() || !GridRules::IsSlideSolvable(layout)) {
        DropState("is no arrangement these tiles can be slid home from");
        return;
    }
    for (size_t i = 0; i < m_grid.size(); ++i) {
        m_grid[i] = m_units[static_cast<size_t>(saved.m_cells[i])];
        m_grid[i]->RTransform().anchoredPosition = m_cellPos[i];
    }
}

// Writes for each cell the tile's index in m_units, the form RestoreCells reads. If cell 0 holds
// the tile that started on cell 1, the first number is 1.
void PuzzleSlideGrid::SaveCells() {
    SlideGridState state;
    for (const ISlideGridUnit* tile : m_grid)
        state.m_cells.push_back(
            static_cast<std::int32_t>(std::find(m_units.begin(), m_units.end(), tile) - m_units.begin()));
    SaveState(state);
}

// The inverse of Index: with width 3, index 5 gives m_row 2 and m_col 1, and 2 + 1 * 3 is 5 again.
// A unit that is not in the grid gets cell 0, 0.
GridData PuzzleSlideGrid::GetGridData(const ISlideGridUnit& unit) const {
    for (size_t i = 0; i < m_grid.size(); ++i)
        if (m_grid[i] == &unit) return {static_cast<int>(i) % m_width, static_cast<int>(i) / m_width};
    return {0, 0};
}

// Only the new cell is written; the old one keeps its pointer until another unit is set there.
// Callers must therefore place a whole ring of units, as UpdateVariant does.
void PuzzleSlideGrid::SetGridData(ISlideGridUnit& unit, GridData gridData) {
    m_grid[Index(gridData)] = &unit;
}

ISlideGridUnit* PuzzleSlideGrid::At(GridData cell) const {
    if (cell.m_row < 0 || cell.m_row >= m_width || cell.m_col < 0 || cell.m_col >= m_width) return nullptr;
    return m_grid.empty() ? nullptr : m_grid[Index(cell)];
}

// The list begins with the tile on the start cell and ends with the empty place, or at the edge
// when there is none that way. The caller tells the two apart by its last entry.
std::vector<ISlideGridUnit*> PuzzleSlideGrid::GetSlidingUnit(int axis, int direction, GridData start) const {
    std::vector<ISlideGridUnit*> list;
    // Without a direction the walk would stand on the start cell for ever.
    if (direction != 1 && direction != -1) return list;
    GridData at = start;
    while (ISlideGridUnit* unit = At(at)) {
        list.push_back(unit);
        if (unit->IsPivot()) break;
        at[axis] += direction;
    }
    return list;
}

bool PuzzleSlideGrid::IsSliding() const {
    return std::any_of(m_grid.begin(), m_grid.end(), [](const ISlideGridUnit* u) { return u->IsSliding; });
}

bool PuzzleSlideGrid::ProcessSlide(ISlideGridUnit& unit, const UI::SwipeEventData& swipeData) {
    if (!IsStarted() || !CanPlay() || IsSliding()) return false;
    // A release after a finger that stood still has no direction: the tile stays, silently.
    const int direction = swipeData.Direction();
    if (direction == 0) return false;
    const std::vector<ISlideGridUnit*> list = GetSlidingUnit(swipeData.Axis(), direction, GetGridData(unit));
    if (list.empty() || !list.back()->IsPivot()) return false;
    m_slidingUnits = list;
    for (size_t k = 0; k < list.size(); ++k) {
        // The targets form a ring: each tile heads for the place of the next, and the empty place,
        // last in the list, for that of the first. For tiles A and B and the empty place E, A goes
        // to B, B to E and E to A.
        ISlideGridUnit* next = k + 1 < list.size() ? list[k + 1] : list.front();
        list[k]->NextSlidePos = next->RTransform().anchoredPosition;
        list[k]->IsSliding = true;
        list[k]->DeltaSlide = 0.0f;
    }
    PlaySound(m_slideSound);
    return true;
}

void PuzzleSlideGrid::UpdateVariant(float dt) {
    bool moved = false;
    for (ISlideGridUnit* unit : m_grid) {
        if (!unit->IsSliding) continue;
        unit->DeltaSlide += m_slideSpeed * dt;
        if (unit->DeltaSlide < 1.0f) {
            Host::LayoutRect& rect = unit->RTransform();
            const Host::Vector2 p = rect.anchoredPosition;
            // The fraction applies to the distance still left, not to the whole way, so the tile
            // covers most of it early. At speed 2 and steps of 0.1 seconds, 0.8, 0.48, 0.192 and
            // about 0.04 of the way remain, and the final placing below closes the gap.
            rect.anchoredPosition = p + (unit->NextSlidePos - p) * std::clamp(unit->DeltaSlide, 0.0f, 1.0f);
            moved = true;
        } else {
            unit->DeltaSlide = 0.0f;
        }
    }
    if (moved || m_slidingUnits.empty()) return;
    const GridData first = GetGridData(*m_slidingUnits.front());
    // Each tile takes the cell of the one after it, read before that one moves on.
    std::vector<GridData> cells;
    // All cells are read before any is written, because GetGridData searches m_grid: once A is
    // written over B's cell, B could no longer be found. With A, B and E on cells 0, 1 and 2, the
    // new cells are 1, 2 and 0.
    for (size_t k = 1; k < m_slidingUnits.size(); ++k) cells.push_back(GetGridData(*m_slidingUnits[k]));
    cells.push_back(first);
    for (size_t k = 0; k < m_slidingUnits.size(); ++k) {
        ISlideGridUnit* unit = m_slidingUnits[k];
        SetGridData(*unit, cells[k]);
        unit->IsSliding = false;
        unit->RTransform().anchoredPosition = unit->NextSlidePos;
    }
    m_slidingUnits.clear();
    SaveCells();
}

// Without the IsStarted() test an empty grid would pass the loop and count as solved.
bool PuzzleSlideGrid::HasSolved() const {
    if (!IsStarted() || !m_slidingUnits.empty()) return false;
    for (size_t i = 0; i < m_grid.size(); ++i)
        if (!m_grid[i]->IsCorrectPos(static_cast<int>(i) % m_width, static_cast<int>(i) / m_width))
            return false;
    return true;
}

void PuzzleSlideGrid::ForceSolve() {
    if (!IsStarted()) return;
    std::vector<ISlideGridUnit*> solved(m_grid.size(), nullptr);
    ISlideGridUnit* empty = nullptr;
    for (ISlideGridUnit* unit : m_units) {
        unit->IsSliding = false;
        unit->DeltaSlide = 0.0f;
        if (const auto home = unit->Home())
            solved[Index(*home)] = unit;
        else
            empty = unit;
    }
    // The cell that no tile calls home is still null here and takes the empty place.
    for (size_t i = 0; i < solved.size(); ++i) {
        if (!solved[i]) solved[i] = empty;
        solved[i]->RTransform().anchoredPosition = m_cellPos[i];
    }
    m_grid = solved;
    // A list left over from a slide would make the next UpdateVariant write its old moves into the
    // solved grid.
    m_slidingUnits.clear();
}

namespace {

// The sliding grid must be solvable: a search finds the fewest slides (the parity alone
// decides for grids too big to search).
void CheckSlideGrid(PuzzleSlideGrid& grid, Host::ContentCheck& check) {
    GridRules::SlideLayout layout{grid.m_width, {}};
    for (SlideGridUnit* unit : grid.GetComponentsInChildren<SlideGridUnit>(true))
        layout.homes.push_back(unit->Home());
    // The order of the branches matters: parity is asked only of a well-formed layout, and the
    // search runs only on a solvable one. A search without a result therefore means too big, not
    // unsolvable.
    if (const std::string fault = GridRules::CheckSlideLayout(layout); !fault.empty()) {
        check.Problem("the grid has " + fault);
    } else if (!GridRules::IsSlideSolvable(layout)) {
        check.Problem("no slides bring these tiles home (the wrong parity)");
    } else if (const auto slides = GridRules::MinimalSlides(layout)) {
        check.Warning("solvable in " + std::to_string(*slides) + " slides at least");
    } else {
        check.Warning("solvable (by its parity); too big to search for the fewest slides");
    }
}

}  // namespace

void RegisterSlideGrid(Host::ComponentRegistry& r) {
    r.Register<PuzzleSlideGrid>("PuzzleSlideGrid");
    r.Register<SlideGridUnit>("SlideGridUnit");
    r.AddCheck<PuzzleSlideGrid>("PuzzleSlideGrid", CheckSlideGrid);
}

}  // namespace Velmora::Puzzle
