/*
 * Turns pointer events and the back key into clicks, and changes the image's look while a button
 * is held. Both routes end in Click, which checks again that the button may be used. The back key
 * works through one list shared by the buttons, which they join on activation and leave on
 * deactivation or destruction.
 */
#include "platform/Button.h"

#include <algorithm>

#include "platform/EventSystem.h"
#include "platform/Widgets.h"

namespace Host {
namespace {
std::vector<Button*>& BackButtons() {
    static std::vector<Button*> list;
    return list;
}
std::function<bool()>& BackFallback() {
    static std::function<bool()> fallback;
    return fallback;
}
}  // namespace

bool Button::IsInteractable() const {
    return m_interactable && IsActive() && EventSystem::GroupsAllowInteraction(Object());
}

static std::function<void(const Button&)>& ClickObserver() {
    static std::function<void(const Button&)> observer;
    return observer;
}

void Button::SetClickObserver(std::function<void(const Button&)> observer) {
    ClickObserver() = std::move(observer);
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Comes after the check above, so a press on a disabled button isn't reported.
    if (ClickObserver()) ClickObserver()(*this);
    // Copies: a call may load a scene or rebuild this button's listeners.
    const auto calls = m_onClick;
    const auto listeners = m_listeners;
    for (const auto& c : calls) c.Invoke();
    for (const auto& l : listeners) l();
}

bool Button::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void Button::OnPointer(PointerEventKind kind, const PointerEventData&) {
    switch (kind) {
        case PointerEventKind::Down:
            if (IsInteractable()) SetPressed(true);
            break;
        case PointerEventKind::Up:
            // Not tied to IsInteractable: a button disabled while held must still get its normal
            // look back.
            SetPressed(false);
            break;
        case PointerEventKind::Click:
            Click();
            break;
        default:
            break;
    }
}

void Button::SetPressed(bool pressed) {
    // A second Down must not get past here, or the tinted colour would be saved as the resting
    // one.
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    if (pressed) {
        m_tinted = GetComponent<Image>();
        if (!m_tinted) return;
        m_restColor = m_tinted->color;
        m_restSprite = m_tinted->sprite;
        // An unknown sprite name leaves the image's own sprite in place, and the tint still
        // applies.
        if (!m_pressedSprite.empty())
            if (const Sprite* look = Sprites::Find(m_pressedSprite)) m_tinted->sprite = look;
        // Multiplied per channel, so a red of 0.5 under the default tint of 0.8 shows as 0.4.
        m_tinted->color = {m_restColor.r * m_pressedTint.r, m_restColor.g * m_pressedTint.g,
                           m_restColor.b * m_pressedTint.b, m_restColor.a * m_pressedTint.a};
    } else if (m_tinted) {
        m_tinted->color = m_restColor;
        m_tinted->sprite = m_restSprite;
        // Forgotten after release; the next press looks the image up afresh and saves its look at
        // that time.
        m_tinted = nullptr;
    }
}

bool Button::PressBack() {
    auto& list = BackButtons();
    for (size_t i = list.size(); i-- > 0;) {
        Button* b = list[i];
        // A back button that can't be used is passed over, so one activated earlier may answer
        // instead.
        if (!b->IsInteractable()) continue;
        // As a click on the element: navigators and triggers beside the button hear it too.
        PointerEventData data;
        data.target = data.hit = data.pressHit = &b->Object();
        const auto& comps = b->Object().Components();
        for (size_t k = 0; k < comps.size(); ++k)
            if (auto* h = dynamic_cast<IPointerHandler*>(comps[k].get());
                h && h->HandlesPointer(PointerEventKind::Click))
                h->OnPointer(PointerEventKind::Click, data);
        return true;
    }
    // Also reached when back buttons are listed but none of them is interactable.
    if (auto& fallback = BackFallback()) return fallback();
    return false;
}

void Button::SetBackFallback(std::function<bool()> fallback) {
    BackFallback() = std::move(fallback);
}

void Button::OnActivate() {
    // The flag is read only here, so setting it on an active button counts from its next
    // activation. Joining at the end makes the latest button the first one PressBack tries.
    if (m_backKey) BackButtons().push_back(this);
}

void Button::OnDeactivate() {
    // Undoes the pressed look, as a button hidden while held may get no Up event.
    SetPressed(false);
    std::erase(BackButtons(), this);
}

void Button::OnDestroy() {
    // The list holds plain pointers, so a destroyed button must not stay in it. Erasing one that
    // has already left changes nothing.
    std::erase(BackButtons(), this);
}

void Button::Fields(FieldVisitor& v) {
    v("m_onClick", m_onClick);
    v("m_interactable", m_interactable);
    v("m_pressedTint", m_pressedTint);
    v("m_pressedSprite", m_pressedSprite);
    // Checked only when reading, so a wrong name is reported at load and not first noticed at a
    // press.
    if (v.IsReading() && !m_pressedSprite.empty() && !Sprites::Find(m_pressedSprite))
        v.ReportError("m_pressedSprite", "missing sprite '" + m_pressedSprite + "'");
    v("m_backKey", m_backKey);
}

}  // namespace Host
