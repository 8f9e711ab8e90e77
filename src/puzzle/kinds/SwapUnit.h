#pragma once
#include <memory>
#include <vector>

#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/ISwappableUnit.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Puzzle {

// A piece of a swapping puzzle. It takes the place (index, position, rotation) of the piece
// it is swapped with and jumps there; with m_rotationRemain it keeps its own rotation. Solved
// while its place is one of m_correctOrders, so identical pieces may stand in for each other.
class SwapUnit : public PuzzleUnit<ISwapUnit>, public IPuzzleableSolveCondition {
public:
    static constexpr const char* SelectedTweenId = "onselect";
    static constexpr const char* UnselectedTweenId = "onunselect";

    SwapUnit();
    ~SwapUnit() override;

    void SetupSwapUnit(PuzzleSwapping& processor, int index) override;
    void UpdateUnit(float dt) override;
    CommonSwapData SwapData() const override { return m_swapData; }
    void SetSwapData(const CommonSwapData& data) override;
    bool IsSelected() const override { return m_isSelected; }
    void SetIsSelected(bool selected) override;

    bool HasSolved() const override;
    // Moves the piece into its first correct place, as the solved arrangement shows it.
    void ForceSolve() override;

    void Fields(Host::FieldVisitor& v) override {
        v("m_correctOrders", m_correctOrders);
        v("m_rotationRemain", m_rotationRemain);
    }

    std::vector<int> m_correctOrders;
    bool m_rotationRemain = false;

protected:
    void OnUnitTapped(const Host::PointerEventData&) override;

private:
    PuzzleSwapping* m_swapping = nullptr;
    CommonSwapData m_swapData;
    bool m_isSelected = false;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
};

}  // namespace Velmora::Puzzle
