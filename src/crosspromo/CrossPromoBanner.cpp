/*
 * Lays out a strip of promotion icons along one edge of its parent and shows or hides it.
 * InitView() comes first: it sets the shown and hidden places, then fills the icons from the
 * persister's stored feed. Feed entry i belongs to icon slot i, both when pictures are set and
 * when icons are placed. A delayed show is a timer that only UpdateView() advances, so
 * UpdateView() must also be called while the strip is hidden.
 */
#include "crosspromo/CrossPromoBanner.h"

#include <algorithm>

#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"

namespace CrossPromo {

void CrossPromoBanner::InitView(CrossPromoPersister* persister, bool hideAdText) {
    m_persister = persister;
    m_hideAdText = hideAdText;
    if (m_scaleSize == 0.0f) m_scaleSize = 1.0f;
    InitPosition();
    InitIcons();
    m_timer.reset();
    Hide();
    // Placed where it shows while still hidden, so that showing it needs no movement.
    Rect().anchoredPosition = m_showPos;
    RefreshIcons();
}

// Takes the current place as the shown one and sets the hidden one m_viewThick beyond the edge: at
// the top, a shown y of 0 and a thickness of 100 give a hidden y of 100. Run after Hide(), it
// would take the hidden place for the shown one.
void CrossPromoBanner::InitPosition() {
    Host::LayoutRect& r = Rect();
    m_showPos = r.anchoredPosition;
    const Host::Vector2 size = r.Size();
    switch (m_position) {
        case Position::top:
            r.anchorMin = {0, 1};
            r.anchorMax = {1, 1};
            r.pivot = {0.5f, 1};
            r.sizeDelta = {0, m_viewThick};
            m_hidePos = m_showPos + Host::Vector2{0, m_viewThick};
            break;
        case Position::bottom:
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 0};
            r.pivot = {0.5f, 0};
            r.sizeDelta = {0, m_viewThick};
            m_hidePos = m_showPos + Host::Vector2{0, -m_viewThick};
            break;
        case Position::left:
            r.anchorMin = {0, 0};
            r.anchorMax = {0, 1};
            r.pivot = {0, 0.5f};
            r.sizeDelta = {m_viewThick, 0};
            m_hidePos = m_showPos + Host::Vector2{-m_viewThick, 0};
            break;
        case Position::right:
            r.anchorMin = {1, 0};
            r.anchorMax = {1, 1};
            r.pivot = {1, 0.5f};
            r.sizeDelta = {m_viewThick, 0};
            m_hidePos = m_showPos + Host::Vector2{m_viewThick, 0};
            break;
    }
    (void)size;  // the strip spans its parent along its edge: its length follows the screen
    r.anchoredPosition = m_hidePos;
}

void CrossPromoBanner::InitIcons() {
    for (BannerIcon* icon : m_icons)
        if (icon) icon->InitCrossPromoIcon(this, m_scaleSize, m_hideAdText);
}

void CrossPromoBanner::RefreshIcons() {
    for (BannerIcon* icon : m_icons)
        if (icon) icon->Hide();
    if (!m_persister) return;
    const auto& banners = m_persister->StoredData().banners;
    // An entry whose picture is not cached leaves its slot hidden; later entries do not move up.
    for (size_t i = 0; i < banners.size() && i < m_icons.size(); ++i) {
        if (!m_icons[i]) continue;
        if (const Host::Sprite* sprite =
                CrossPromoUtils::LoadTexture(CrossPromoUtils::GetFileName(banners[i].img))) {
            m_icons[i]->SetSpriteAndUrl(sprite, banners[i].url);
            m_icons[i]->Show();
        }
    }
    RepositionIcons(m_position);
}

void CrossPromoBanner::RepositionIcons(Position position) {
    if (!m_persister || m_icons.empty() || !m_icons[0]) return;
    const size_t n = std::min(m_icons.size(), m_persister->StoredData().banners.size());
    if (n == 0) return;
    const bool across = position == Position::top || position == Position::bottom;
    const float length = across ? GetWidth() : GetHeight();
    const float b = across ? m_icons[0]->GetScaledWidth() : m_icons[0]->GetScaledHeight();
    const float h = (across ? m_icons[0]->GetScaledHeight() : m_icons[0]->GetScaledWidth()) / 2.0f;
    const float o = m_offset * m_scaleSize;
    // Equal gaps before, between and after the icons: length 1000 with three icons of 200 gives
    // (1000 - 600) / 4 = 100 and centres at -300, 0 and 300. If the icons do not fit, the gap is
    // negative and they overlap.
    const float gap = (length - b * static_cast<float>(n)) / static_cast<float>(n + 1);
    float cross = 0.0f;
    switch (position) {
        case Position::top:
        case Position::right:
            cross = 50.0f - h - o;
            break;
        case Position::bottom:
        case Position::left:
            cross = o + h - 50.0f;
            break;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!m_icons[i]) continue;
        const float along = b / 2.0f + gap - length / 2.0f + static_cast<float>(i) * (b + gap);
        m_icons[i]->SetPosition(across ? Host::Vector2{along, cross} : Host::Vector2{cross, along});
    }
}

void CrossPromoBanner::Show(float delay) {
    // While a delay runs, further calls are ignored, even one without a delay.
    if (m_timer) return;
    if (delay <= 0.0f)
        Show();
    else
        m_timer.emplace(delay);
}

void CrossPromoBanner::Hide() {
    m_timer.reset();
    Object().SetActive(false);
    Rect().anchoredPosition = m_hidePos;
}

void CrossPromoBanner::UpdateView(float dt) {
    // UpdateTimer() is still true when the time equals the delay: a delay of 1 in steps of 0.5
    // ends on the third step.
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        Rect().anchoredPosition = m_showPos;
        Show();
    }
    for (BannerIcon* icon : m_icons)
        if (icon) icon->UpdateIcon(dt);
}

void CrossPromoBanner::Fields(Host::FieldVisitor& v) {
    int position = static_cast<int>(m_position);
    v("m_position", position);
    // Clamped before the cast, so a stored 7 becomes 3; InitPosition() sets no hidden place for a
    // value outside its cases.
    if (v.IsReading()) m_position = static_cast<Position>(std::clamp(position, 0, 3));
    v("m_icons", m_icons);
    v("m_scaleSize", m_scaleSize);
    v("m_offset", m_offset);
}

}  // namespace CrossPromo
