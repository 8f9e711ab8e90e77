/*
 * Fills in a question with up to two buttons and clears it again after the answer. The show and
 * set methods return the window so that calls can be chained. A click comes back from the button
 * in two steps: OnStartClickAlertButton before the delayed action and OnDoneClickAlertButton after
 * it. Setup has to come first, because a button without its window ignores clicks.
 */
#include "ui/alerts/AlertWindow.h"

#include "ui/ILocalizedTextSource.h"

namespace Velmora {

void AlertWindow::Setup(const ILocalizedTextSource* localeManager) {
    m_localeManager = localeManager;
    if (m_yesButton) m_yesButton->Setup(this);
    if (m_noButton) m_noButton->Setup(this);
    Reset();
}

// Writes the captions but leaves the buttons' visibility alone. After a Reset both are hidden, and
// each appears only when its callback setter is called with flag true.
AlertWindow& AlertWindow::ShowAlert(const std::string& msg) {
    if (m_yesButton) m_yesButton->SetText(GetLocText(kYesTextId));
    if (m_noButton) m_noButton->SetText(GetLocText(kNoTextId));
    if (m_loadingText) m_loadingText->SetText(GetLocText(kLoadingTextId));
    Object().SetActive(true);
    if (m_message) m_message->SetText(msg);
    return *this;
}

AlertWindow& AlertWindow::ShowLocalizedAlert(const std::string& textId) {
    return ShowAlert(GetLocText(textId));
}

AlertWindow& AlertWindow::SetTitle(const std::string& txt) {
    if (m_title) m_title->SetText(txt);
    return *this;
}

AlertWindow& AlertWindow::SetLocalizedTitle(const std::string& textId) {
    return SetTitle(GetLocText(textId));
}

AlertWindow& AlertWindow::SetCallbackYes(bool flag, Callback callback, bool hideOnDoneYes,
                                         bool shouldShowLoading) {
    m_shouldShowLoading = shouldShowLoading;
    if (m_yesButton) m_yesButton->SetClickCallback(flag, std::move(callback), shouldShowLoading);
    m_hideOnDoneYes = hideOnDoneYes;
    return *this;
}

AlertWindow& AlertWindow::SetCallbackNo(bool flag, Callback callback, bool hideOnDoneNo) {
    if (m_noButton) m_noButton->SetClickCallback(flag, std::move(callback), false);
    m_hideOnDoneNo = hideOnDoneNo;
    return *this;
}

AlertWindow& AlertWindow::ShowLoadingText(bool flag) {
    if (m_loadingText) m_loadingText->Object().SetActive(flag);
    return *this;
}

bool AlertWindow::IsLoadingShown() const {
    return m_loadingText && m_loadingText->Object().ActiveSelf();
}

// Without a text source the id itself is the text, so the yes button would read "alert_yes".
std::string AlertWindow::GetLocText(const std::string& textId) const {
    return m_localeManager ? m_localeManager->GetLocalizedText(textId) : textId;
}

void AlertWindow::OnStartClickAlertButton(AlertButton& button) {
    // Only the yes button can bring up the loading text; SetCallbackNo has no such option and
    // passes false.
    if (&button != m_yesButton) return;
    ShowLoadingText(m_shouldShowLoading);
    m_shouldShowLoading = false;
}

void AlertWindow::OnDoneClickAlertButton(AlertButton& button) {
    // The hide flags must be read before Reset, which sets both to false. With m_hideOnDoneYes
    // true, a finished yes click makes the window inactive.
    if (&button == m_yesButton)
        Object().SetActive(!m_hideOnDoneYes);
    else if (&button == m_noButton)
        Object().SetActive(!m_hideOnDoneNo);
    Reset();
}

void AlertWindow::Reset() {
    SetTitle("");
    if (m_message) m_message->SetText("");
    // The false flag hides each button as well as dropping its action.
    for (AlertButton* b : {m_yesButton, m_noButton})
        if (b) b->SetClickCallback(false, nullptr, false);
    m_hideOnDoneYes = false;
    m_hideOnDoneNo = false;
    m_shouldShowLoading = false;
    ShowLoadingText(false);
}

void AlertWindow::Fields(Host::FieldVisitor& v) {
    v("m_title", m_title);
    v("m_message", m_message);
    v("m_yesButton", m_yesButton);
    v("m_noButton", m_noButton);
    v("m_loadingText", m_loadingText);
}

}  // namespace Velmora
