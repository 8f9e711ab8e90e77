/*
 * Shows a promotion picture, opens its link on a press and tells the owning view. A banner icon
 * adds a repeating pulse: it waits a random time, grows, shrinks, returns to its resting scale and
 * waits again. InitCrossPromoIcon must come first, since it sets the view, the scale and the first
 * wait; the view then drives the pulse through UpdateIcon.
 */
#include "crosspromo/CrossPromoIcon.h"

#include "crosspromo/ICrossPromoView.h"
#include "platform/Links.h"
#include "platform/Random.h"

namespace CrossPromo {

void CrossPromoIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool) {
    // Until SetSpriteAndUrl supplies a link, a press opens nothing.
    m_url.clear();
    m_controller = controller;
    // Must be set before InitScaleSize, which skips the rectangle while m_rect is null.
    m_rect = &Rect();
    InitScaleSize(scaleSize);
}

void CrossPromoIcon::InitScaleSize(float scale) {
    m_scaleSize = scale;
    if (m_rect) m_rect->localScale = {scale, scale, 1.0f};
}

void CrossPromoIcon::SetSpriteAndUrl(const Host::Sprite* sprite, const std::string& url) {
    if (m_image) m_image->SetSprite(sprite);
    m_url = url;
}

void CrossPromoIcon::OnPress() {
    if (!m_url.empty()) Host::Links::Open(m_url);
    // The view hears of the press even when there was no link to open.
    if (m_controller) m_controller->OnIconPress();
}

float CrossPromoIcon::GetWidth() const {
    return Rect().Size().x;
}

float CrossPromoIcon::GetHeight() const {
    return Rect().Size().y;
}

void CrossPromoIcon::Fields(Host::FieldVisitor& v) {
    v("m_image", m_image);
}

void BannerIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) {
    CrossPromoIcon::InitCrossPromoIcon(controller, scaleSize, hideAdText);
    m_timer.emplace(static_cast<float>(Host::Random::Shared().Range(1, 5)));
    m_state = 0;
    // The resting scale that the pulse is measured from; the base call above has just set
    // m_scaleSize.
    m_initScale = m_scaleSize;
    // The flag does not hide the label: its text is replaced with a short one and its box resized
    // to 40 by 30.
    if (hideAdText && m_adText && m_adText->ChildCount() > 0) {
        Host::SceneObject* label = m_adText->Child(0);
        if (auto* text = label->GetComponent<Host::Text>()) text->SetText("New!");
        m_adText->Rect().sizeDelta = {40.0f, 30.0f};
    }
}

float BannerIcon::Scale() const {
    return Rect().localScale.x;
}

void BannerIcon::SetScale(float s) {
    Rect().localScale = {s, s, 1.0f};
}

void BannerIcon::UpdateIcon(float dt) {
    // While the timer exists the icon rests. The update that ends the wait returns too, so growth
    // begins on the next one.
    if (m_timer) {
        if (!m_timer->UpdateTimer(dt)) {
            m_state = 1;
            m_timer.reset();
        }
        return;
    }
    // Scaled by the frame time, so the pulse runs at the same speed at any frame rate.
    const float step = m_speed * dt;
    switch (m_state) {
        case 1:
            SetScale(Scale() + step);
            if (Scale() > m_initScale + m_maxIncScale) {
                // Cuts off the overshoot of a long frame: with a limit of 1.1, a scale of 1.15 is
                // set back to 1.1 before shrinking starts.
                SetScale(m_initScale + m_maxIncScale);
                m_state = 2;
            }
            break;
        case 2:
            SetScale(Scale() - step);
            if (Scale() < m_initScale + m_minIncScale) {
                SetScale(m_initScale + m_minIncScale);
                m_state = 3;
            }
            break;
        case 3:
            SetScale(Scale() + step);
            if (Scale() > m_initScale) {
                // Lands exactly on the resting scale, so rounding errors do not build up from
                // pulse to pulse.
                SetScale(m_initScale);
                m_timer.emplace(static_cast<float>(Host::Random::Shared().Range(3, 8)));
                m_state = 0;
            }
            break;
        default:
            break;
    }
}

float BannerIcon::GetX() const {
    return Rect().LocalPosition().x;
}

float BannerIcon::GetY() const {
    return Rect().LocalPosition().y;
}

void BannerIcon::SetPosition(Host::Vector2 pos) {
    Rect().anchoredPosition = pos;
}

void BannerIcon::Fields(Host::FieldVisitor& v) {
    // The base call keeps m_image among the stored fields.
    CrossPromoIcon::Fields(v);
    v("m_adText", m_adText);
}

}  // namespace CrossPromo
