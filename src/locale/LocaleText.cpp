#include "locale/LocaleText.h"

namespace Velmora::Locale {

void LocaleText::OnCreate() {
    // The text next to it is meant when the scene names none.
    if (!m_text) m_text = GetComponent<Host::Text>();
}

void LocaleText::SetLocText(const std::string& text) {
    if (!m_text) m_text = GetComponent<Host::Text>();
    if (m_text && m_text->text != text) m_text->SetText(text);
}

void LocaleText::Fields(Host::FieldVisitor& v) {
    v("m_text", m_text);
    v("m_textId", m_textId);
}

}  // namespace Velmora::Locale
