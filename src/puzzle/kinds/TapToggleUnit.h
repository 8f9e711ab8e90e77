#pragma once
#include <memory>
#include <string>

#include "platform/SceneObject.h"
#include "puzzle/kinds/ITappingUnit.h"
#include "tween/CTweenChainer.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Puzzle {

// A switch: each tap flips it and plays its select or unselect tweens. It counts as solved
// only in the right position and once its tweens have finished.
class TapToggleUnit : public Host::Component, public ITappingUnit, public IPuzzleableSolveCondition {
public:
    TapToggleUnit();
    ~TapToggleUnit() override;

    void SetupTappingUnit(IPuzzleableProcessor<ITappingUnit>& processor) override;
    void UpdateUnit(float dt) override;
    bool HasSolved() const override;
    void ForceSolve() override { m_current = m_target; }

    void PlayTweenable();
    bool IsSelected() const { return m_current; }

    void Fields(Host::FieldVisitor& v) override;

    bool m_target = false;
    std::string m_selectTweenId = "onselect";
    std::string m_unselectTweenId = "onunselect";

private:
    void OnTap();

    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    bool m_current = false;
    IPuzzleableProcessor<ITappingUnit>* m_processor = nullptr;
    std::unique_ptr<UI::CTappable> m_tapHandler;
};

}  // namespace Velmora::Puzzle
