#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/kinds/ITappingUnit.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Puzzle {

// A switch: each tap flips it and plays its select or unselect tweens. It counts as solved
// only in the right position and once its tweens have finished.
class TapToggleUnit : public TappingUnit {
public:
    TapToggleUnit();
    ~TapToggleUnit() override;

    void UpdateUnit(float dt) override;
    bool HasSolved() const override;
    void ForceSolve() override { m_current = m_target; }

    void PlayTweenable();
    bool IsSelected() const { return m_current; }

    // 1 when flipped, 0 when not.
    std::vector<std::int32_t> Kept() const override;
    bool Fits(const std::vector<std::int32_t>& kept) const override;
    void Show(const std::vector<std::int32_t>& kept) override;
    bool IsSettling() const override;

    void Fields(Host::FieldVisitor& v) override;

    bool m_target = false;
    std::string m_selectTweenId = "onselect";
    std::string m_unselectTweenId = "onunselect";

protected:
    void SetupUnit() override;
    void OnUnitTapped(const Host::PointerEventData&) override;

private:
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    bool m_current = false;
};

}  // namespace Velmora::Puzzle
