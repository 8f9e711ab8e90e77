/*
 * Shows one stored popup entry at a time. InitView comes first: it sets the persister and leaves
 * the popup hidden with its picture loaded. Show opens it at once or starts a timer that
 * UpdateView runs down, and OnClose loads the next picture while the popup is hidden.
 */
#include "crosspromo/CrossPromoPopup.h"

#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"

namespace CrossPromo {

void CrossPromoPopup::InitView(CrossPromoPersister* persister, bool hideAdText) {
    m_group = GetComponent<Host::AlphaGroup>();
    // A scale of zero would shrink the icon and the close button to nothing.
    if (m_scaleSize == 0.0f) m_scaleSize = 1.0f;
    m_persister = persister;
    m_timer.reset();
    if (m_icon) m_icon->InitCrossPromoIcon(this, m_scaleSize, hideAdText);
    SetCloseButtonScale();
    Hide();
    if (m_group) m_group->alpha = 1.0f;
    RefreshIcon();
}

void CrossPromoPopup::SetCloseButtonScale() {
    if (!m_closeButton || !m_icon) return;
    const float s = m_scaleSize;
    Host::LayoutRect& r = m_closeButton->Rect();
    r.localScale = {s, s, 1.0f};
    // For s = 1 and an icon of 400 by 300 this gives (-195, 145), 5 units inside half the icon's
    // size on both axes; the inset grows with the scale.
    r.anchoredPosition = {5.0f * s - m_icon->GetScaledWidth() / 2.0f,
                          m_icon->GetScaledHeight() / 2.0f - 5.0f * s};
}

void CrossPromoPopup::RefreshIcon() {
    if (!m_persister || m_persister->StoredData().popups.empty() || !m_icon) return;
    // Hidden first, so a picture that cannot be loaded leaves no icon rather than the previous
    // one.
    m_icon->Hide();
    const Host::Sprite* sprite =
        CrossPromoUtils::LoadTexture(CrossPromoUtils::GetFileName(m_persister->GetPopupImage()));
    if (!sprite) return;
    m_icon->SetSpriteAndUrl(sprite, m_persister->GetPopupURL());
    m_icon->Show();
}

void CrossPromoPopup::AddIndex() {
    if (m_persister) m_persister->AddPopUpIndex();
}

void CrossPromoPopup::Show(float delay) {
    // A second call during the delay does not restart it.
    if (m_timer || IsVisible()) return;
    if (delay <= 0.0f)
        Show();
    else
        m_timer.emplace(delay);
}

void CrossPromoPopup::Show() {
    if (m_group) m_group->alpha = 1.0f;
    Object().SetActive(true);
}

void CrossPromoPopup::Hide() {
    // Cancels a pending delay, which would otherwise reopen the popup later.
    m_timer.reset();
    Object().SetActive(false);
    if (m_group) m_group->alpha = 0.0f;
}

void CrossPromoPopup::UpdateView(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        Show();
    }
}

void CrossPromoPopup::OnClose() {
    Hide();
    // Must precede RefreshIcon, which reads the entry at the current index.
    AddIndex();
    RefreshIcon();
}

void CrossPromoPopup::Fields(Host::FieldVisitor& v) {
    v("m_icon", m_icon);
    v("m_closeButton", m_closeButton);
    v("m_scaleSize", m_scaleSize);
}

}  // namespace CrossPromo
