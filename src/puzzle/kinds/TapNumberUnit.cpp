/*
 * Counts up by one per accepted tap and shows the number as text, as a picture, or both.
 * m_initialNumber is the live state as well as the starting value, so tapping, restoring and
 * forcing the solution all write to it and then call UpdateText.
 */
#include "puzzle/kinds/TapNumberUnit.h"

#include <string>

#include "platform/Log.h"

namespace Velmora::Puzzle {

void TapNumberUnit::Fields(Host::FieldVisitor& v) {
    v("m_text", m_text);
    v("m_maxNumber", m_maxNumber);
    v("m_initialNumber", m_initialNumber);
    v("m_correctNumber", m_correctNumber);
    v("m_image", m_image);
    v("m_digitPrefix", m_digitPrefix);
}

void TapNumberUnit::SetupUnit() {
    if (!m_text && !m_image)
        Host::Log::Error("TapNumberUnit " + Object().Path() + " has no text or picture to show its number");
    UpdateText();
    ListenForTaps();
}

void TapNumberUnit::ForceSolve() {
    m_initialNumber = m_correctNumber;
    UpdateText();
}

std::vector<std::int32_t> TapNumberUnit::Kept() const {
    return {m_initialNumber};
}

bool TapNumberUnit::Fits(const std::vector<std::int32_t>& kept) const {
    return kept.size() == 1 && kept[0] >= 0 && kept[0] <= m_maxNumber;
}

void TapNumberUnit::Show(const std::vector<std::int32_t>& kept) {
    // Reads the first entry unchecked, so the list must have passed Fits.
    m_initialNumber = kept[0];
    UpdateText();
}

void TapNumberUnit::UpdateText() {
    if (m_text) m_text->SetText(std::to_string(m_initialNumber));
    // Without a prefix the picture is left as it is.
    if (m_image && !m_digitPrefix.empty()) {
        const std::string name = m_digitPrefix + std::to_string(m_initialNumber);
        m_image->SetSpriteByName(name);
        if (!m_image->sprite)
            Host::Log::Error("TapNumberUnit " + Object().Path() + ": no picture '" + name + "'");
    }
}

void TapNumberUnit::OnUnitTapped(const Host::PointerEventData&) {
    if (!AskProcessor()) return;
    ++m_initialNumber;
    // With m_maxNumber 9, a tap on 9 gives 10 and wraps to 0.
    if (m_initialNumber > m_maxNumber) m_initialNumber = 0;
    UpdateText();
}

}  // namespace Velmora::Puzzle
