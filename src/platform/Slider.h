#pragma once
// A horizontal value slider, 0..1: pressing or dragging anywhere on it moves the handle
// under the pointer. The handle is placed by its anchors, the fill by its upper anchor.
#include <functional>
#include <vector>

#include "platform/PointerEvent.h"
#include "platform/SceneObject.h"

namespace Host {

class Slider : public Component, public IPointerHandler {
public:
    SceneObject* m_handleRect = nullptr;
    SceneObject* m_fillRect = nullptr;
    bool m_interactable = true;
    // The fill shows the value as the fill amount of its image (cropped, not squeezed)
    // instead of by its upper anchor.
    bool m_fillByAmount = false;

    float Value() const { return m_value; }
    // Clamps to 0..1; listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void AddListener(std::function<void(float)> fn) { m_listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { m_listeners.clear(); }

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, const PointerEventData& data) override;
    void OnCreate() override { UpdateVisuals(); }
    void Fields(FieldVisitor& v) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    float m_value = 0.0f;
    std::vector<std::function<void(float)>> m_listeners;
};

}  // namespace Host
