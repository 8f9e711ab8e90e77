#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "puzzle/kinds/ITappingUnit.h"

namespace Velmora::Puzzle {

// A counter that goes up by one per tap, from 0 to m_maxNumber and round again; solved while
// it shows the correct number.
class TapNumberUnit : public TappingUnit {
public:
    bool HasSolved() const override { return m_initialNumber == m_correctNumber; }
    void ForceSolve() override;

    void UpdateText();
    // The number shown.
    std::vector<std::int32_t> Kept() const override;
    bool Fits(const std::vector<std::int32_t>& kept) const override;
    void Show(const std::vector<std::int32_t>& kept) override;

    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_text = nullptr;
    // A drawn counter: the picture named m_digitPrefix + the number (s1_counter_digit_4) goes
    // on m_image.
    // Either this or the text (or both) shows the number.
    Host::Image* m_image = nullptr;
    std::string m_digitPrefix;
    int m_maxNumber = 9;
    // The number at start, and the number shown while playing.
    int m_initialNumber = 0;
    int m_correctNumber = 0;

protected:
    void SetupUnit() override;
    void OnUnitTapped(const Host::PointerEventData&) override;
};

}  // namespace Velmora::Puzzle
