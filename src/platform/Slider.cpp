/*
 * Turns presses and drags into a value from 0 to 1, shows it and tells the listeners. OnPointer
 * and both setters end in Set, which stores the value, redraws, and then notifies if asked. Fields
 * only repairs a value it has read; OnCreate draws it.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/EventSystem.h"
#include "platform/Widgets.h"

namespace Host {

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through clamp and differ from every stored value, so it is dropped here.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == m_value) return;
    m_value = value;
    UpdateVisuals();
    if (!notify) return;
    const auto listeners = m_listeners;  // a listener may add or clear listeners
    for (const auto& l : listeners) l(m_value);
}

void Slider::UpdateVisuals() {
    if (m_handleRect) {
        auto& r = m_handleRect->Rect();
        r.anchorMin.x = r.anchorMax.x = m_value;
        r.anchoredPosition.x = 0.0f;
    }
    if (!m_fillRect) return;
    // Without an Image on the fill object, the upper anchor is used after all.
    if (auto* img = m_fillByAmount ? m_fillRect->GetComponent<Image>() : nullptr)
        img->fillAmount = m_value;
    else
        m_fillRect->Rect().anchorMax.x = m_value;
}

bool Slider::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag;
}

void Slider::OnPointer(PointerEventKind, const PointerEventData& data) {
    if (!m_interactable || !EventSystem::GroupsAllowInteraction(Object())) return;
    // The value runs along the slider's own rectangle (its handle's travel), rotation included.
    const Host::Rect r = Rect().GetRect();
    if (r.width <= 0.0f) return;
    const Vector2 local = Rect().WorldToLocal(data.position);
    // With r.x = -100 and width 200, a local x of 50 gives 0.75. Positions past the ends are
    // clamped in Set.
    SetValue((local.x - r.x) / r.width);
}

void Slider::Fields(FieldVisitor& v) {
    v("m_value", m_value);
    v("m_handleRect", m_handleRect);
    v("m_fillRect", m_fillRect);
    v("m_interactable", m_interactable);
    v("m_fillByAmount", m_fillByAmount);
    if (v.IsReading()) m_value = std::isfinite(m_value) ? std::clamp(m_value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace Host
