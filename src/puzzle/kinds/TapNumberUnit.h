#pragma once
#include <memory>

#include "platform/Widgets.h"
#include "puzzle/kinds/ITappingUnit.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Puzzle {

// A counter that goes up by one per tap, from 0 to m_maxNumber and round again; solved while
// it shows the correct number.
class TapNumberUnit : public Host::Component, public ITappingUnit, public IPuzzleableSolveCondition {
public:
    void SetupTappingUnit(IPuzzleableProcessor<ITappingUnit>& processor) override;
    void UpdateUnit(float) override {}
    bool HasSolved() const override { return m_initialNumber == m_correctNumber; }
    void ForceSolve() override;

    void UpdateText();

    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_text = nullptr;
    int m_maxNumber = 9;
    // The number at start, and the number shown while playing.
    int m_initialNumber = 0;
    int m_correctNumber = 0;

private:
    void OnTap();

    IPuzzleableProcessor<ITappingUnit>* m_processor = nullptr;
    std::unique_ptr<UI::CTappable> m_tapHandler;
};

}  // namespace Velmora::Puzzle
