#pragma once
#include <memory>

#include "platform/SceneObject.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Puzzle {

class TapDialUnit;

// A tappable area below a dial that stands for one digit.
class TapDialUnitTapArea : public Host::Component {
public:
    TapDialUnitTapArea();
    ~TapDialUnitTapArea() override;

    void InitTapDialUnitTapArea(TapDialUnit& controller);

    void Fields(Host::FieldVisitor& v) override { v("m_digit", m_digit); }

    int m_digit = 0;

private:
    TapDialUnit* m_controller = nullptr;
    std::unique_ptr<UI::CTappable> m_tapHandler;
};

}  // namespace Velmora::Puzzle
