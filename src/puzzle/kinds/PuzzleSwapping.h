#pragma once
#include <cstdint>
#include <vector>

#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/ISwappableUnit.h"
#include "puzzle/kinds/SwapUnit.h"

namespace Velmora::Puzzle {

// What the puzzle saves: the place each piece stands in, the pieces in their order below the
// puzzle.
struct SwapState {
    std::vector<std::int32_t> m_places;

    void Fields(Host::FieldVisitor& v) { v("m_places", m_places); }
};

// Tap one piece, then another: they change places. Tapping the selected piece again lets it
// go; the first tap sounds m_selectSound, the second m_swapSound. The pieces are the solve conditions; a
// puzzle without pieces is an error and never counts as solved. With m_randomizeAtStart the pieces are
// shuffled at start, never into the solved arrangement.
class PuzzleSwapping : public PuzzleProcessor<ISwapUnit, SwapUnit>, public IPuzzleableSolveCondition {
public:
    bool Process(ISwapUnit& unit) override;
    // Holds while there are pieces; the pieces themselves decide.
    bool HasSolved() const override { return !m_units.empty(); }
    void ForceSolve() override {}

    ISwapUnit* Selected() const { return m_cur; }

    void Fields(Host::FieldVisitor& v) override {
        v("m_randomizeAtStart", m_randomizeAtStart);
        v("m_swapSound", m_swapSound);
        v("m_selectSound", m_selectSound);
    }

    bool m_randomizeAtStart = false;
    SfxData m_swapSound;
    // The answer to picking up the first piece (none by default).
    SfxData m_selectSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    void Randomize();
    bool AllInPlace() const;
    // The pieces as saved; false when nothing was saved or it does not fit.
    bool RestorePlaces();
    void SavePlaces();

    ISwapUnit* m_cur = nullptr;
    Generic::CSwapper<CommonSwapData> m_swapper;
};

}  // namespace Velmora::Puzzle
