#include "ui/alerts/AlertButton.h"

#include "ui/alerts/AlertWindow.h"

namespace Velmora {

void AlertButton::Show(bool flag) {
    Object().SetActive(flag);
}

bool AlertButton::IsShown() const {
    return Object().ActiveSelf();
}

void AlertButton::SetText(const std::string& text) {
    if (m_text) m_text->SetText(text);
}

void AlertButton::SetClickCallback(bool flag, Callback callback, bool shouldShowLoading) {
    m_shouldShowLoading = shouldShowLoading;
    Show(flag);
    m_clickCallback = std::move(callback);
}

void AlertButton::OnClick() {
    // A second tap before the first has run would only run the action's remains twice.
    if (m_clicking || !m_alertWindow) return;
    m_clicking = true;
    m_alertWindow->OnStartClickAlertButton(*this);
    StartRoutine(SetClick(m_shouldShowLoading ? kLoadingDelay : 0.0f));
}

Host::Routine AlertButton::SetClick(float delay) {
    // A zero wait still lasts until the next frame, so the loading text is drawn first.
    co_await Host::Wait(delay);
    m_clicking = false;
    // Taken out before it runs: the action may set up the window (and this button) anew.
    Callback callback = std::move(m_clickCallback);
    m_clickCallback = nullptr;
    m_shouldShowLoading = false;
    if (callback) callback();
    if (m_alertWindow) m_alertWindow->OnDoneClickAlertButton(*this);
}

void AlertButton::Fields(Host::FieldVisitor& v) {
    v("m_text", m_text);
}

}  // namespace Velmora
