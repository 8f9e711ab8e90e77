/*
 * Passes taps on its object to a dial as m_digit, once InitTapDialUnitTapArea has supplied that
 * dial.
 */
#include "puzzle/kinds/TapDialUnitTapArea.h"

#include "puzzle/kinds/TapDialUnit.h"

namespace Velmora::Puzzle {

TapDialUnitTapArea::TapDialUnitTapArea() = default;
TapDialUnitTapArea::~TapDialUnitTapArea() = default;

void TapDialUnitTapArea::InitTapDialUnitTapArea(TapDialUnit& controller) {
    m_controller = &controller;
    // A repeated call only swaps the dial; a second handler would report each tap twice.
    if (!m_tapHandler) {
        m_tapHandler = std::make_unique<UI::CTappable>(Object());
        m_tapHandler->AddTapEvent([this](const Host::PointerEventData&) {
            if (m_controller) m_controller->TapAreaTapped(m_digit);
        });
    }
}

}  // namespace Velmora::Puzzle
