/*
 * Holds one language id and hands it to the chooser when tapped. Setup supplies the controller and
 * the id, and until then a tap does nothing. The chooser answers through SetSelected, which shows
 * or hides the marker.
 */
#include "locale/SelectLocaleButton.h"

#include "locale/SelectLocaleController.h"

namespace Velmora::Locale {

void SelectLocaleButton::Setup(SelectLocaleController& controller, const std::string& id,
                               const std::string& title) {
    m_controller = &controller;
    m_id = id;
    if (!m_text) m_text = Object().GetComponentInChildren<Host::Text>(true);
    if (m_text) m_text->SetText(title);
    // Made once, so a repeated Setup does not add a second tap event.
    if (!m_tappable) {
        m_tappable = std::make_unique<UI::CTappable>(Object());
        m_tappable->AddTapEvent([this](const Host::PointerEventData&) { OnTap(); });
    }
}

void SelectLocaleButton::SetSelected(bool flag) {
    if (m_selectedObj) m_selectedObj->SetActive(flag);
}

void SelectLocaleButton::OnTap() {
    if (m_controller) m_controller->ChangeLanguage(m_id);
}

void SelectLocaleButton::Fields(Host::FieldVisitor& v) {
    v("m_selectedObj", m_selectedObj);
    v("m_text", m_text);
}

}  // namespace Velmora::Locale
