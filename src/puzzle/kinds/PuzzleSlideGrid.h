#pragma once
// A square grid of picture tiles with one empty place. A swipe on a tile pushes it, and every
// tile between it and the empty place, one cell towards the empty place; the direction of the
// finger's last movement before it lifts decides. Solved when every tile stands on its cell.
//
// Cells come from the tiles' order below the puzzle: tile i starts on the cell m_row = i mod
// width (to the right), m_col = i div width (downwards), and that cell's place on screen is where
// the tile starts.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GridData.h"
#include "puzzle/PuzzleUnit.h"
#include "ui/gestures/SwipeEventData.h"

namespace Velmora::Puzzle {

// What the grid saves: for each cell (m_row + m_col * width), the tile standing on it, by its
// order below the puzzle.
struct SlideGridState {
    std::vector<std::int32_t> m_cells;

    void Fields(Host::FieldVisitor& v) { v("m_cells", m_cells); }
};

class ISlideGridUnit : public IPuzzleableUnit {
public:
    virtual void SetupSlideGrid(IPuzzleableProcessor<ISlideGridUnit>& processor) = 0;
    virtual Host::LayoutRect& RTransform() = 0;
    // The empty place.
    virtual bool IsPivot() const = 0;
    virtual bool IsCorrectPos(int row, int col) const = 0;
    // Where this tile belongs; nothing for the empty place.
    virtual std::optional<GridData> Home() const = 0;
    // The finger's last movement before the swipe ended.
    virtual UI::SwipeEventData LastSwipe() const = 0;

    bool IsSliding = false;
    float DeltaSlide = 0.0f;
    Host::Vector2 NextSlidePos{};
};

class SlideGridUnit : public PuzzleUnit<ISlideGridUnit> {
public:
    void SetupSlideGrid(IPuzzleableProcessor<ISlideGridUnit>& processor) override;
    void UpdateUnit(float) override {}
    Host::LayoutRect& RTransform() override { return Rect(); }
    bool IsPivot() const override { return m_isEmpty; }
    bool IsCorrectPos(int row, int col) const override {
        return m_isEmpty || (m_winCondition.m_row == row && m_winCondition.m_col == col);
    }
    std::optional<GridData> Home() const override {
        return m_isEmpty ? std::nullopt : std::optional<GridData>(m_winCondition);
    }
    UI::SwipeEventData LastSwipe() const override { return m_swipeData; }

    void OnStartSwipe(UI::SwipeEventData data) override { m_swipeData = data; }
    void OnSwiping(UI::SwipeEventData data) override { m_swipeData = data; }
    void OnEndSwipe() override { AskProcessor(); }

    void Fields(Host::FieldVisitor& v) override {
        v("m_isEmpty", m_isEmpty);
        v("m_winCondition", m_winCondition);
    }

    bool m_isEmpty = false;
    GridData m_winCondition;

private:
    UI::SwipeEventData m_swipeData;
};

class PuzzleSlideGrid : public PuzzleProcessor<ISlideGridUnit>, public IPuzzleableSolveCondition {
public:
    void UpdateVariant(float dt) override;
    bool Process(ISlideGridUnit& unit) override { return ProcessSlide(unit, unit.LastSwipe()); }
    bool ProcessSlide(ISlideGridUnit& unit, const UI::SwipeEventData& swipeData);
    bool HasSolved() const override;
    // Every tile goes to its own cell.
    void ForceSolve() override;

    bool IsSliding() const;
    bool IsStarted() const { return !m_grid.empty(); }
    GridData GetGridData(const ISlideGridUnit& unit) const;
    void SetGridData(ISlideGridUnit& unit, GridData gridData);
    ISlideGridUnit* At(GridData cell) const;
    std::vector<ISlideGridUnit*> GetSlidingUnit(int axis, int direction, GridData start) const;

    void Fields(Host::FieldVisitor& v) override {
        v("m_width", m_width);
        v("m_slideSpeed", m_slideSpeed);
        v("m_slideSound", m_slideSound);
    }

    int m_width = 3;
    float m_slideSpeed = 2.0f;
    SfxData m_slideSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    // The tiles as saved, when they fit and can still be brought home.
    void RestoreCells();
    void SaveCells();
    size_t Index(GridData cell) const { return static_cast<size_t>(cell.m_row + cell.m_col * m_width); }

    // The tile on each cell, [m_row + m_col * width]; empty when the content was refused.
    std::vector<ISlideGridUnit*> m_grid;
    // Where each cell is on screen.
    std::vector<Host::Vector2> m_cellPos;
    std::vector<ISlideGridUnit*> m_slidingUnits;
};

}  // namespace Velmora::Puzzle
