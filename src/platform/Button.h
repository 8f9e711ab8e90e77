#pragma once
// A pressable element: a click runs its bound calls (content) and its code listeners.
// While held down the button's image is tinted, so it feels like a button.
#include <functional>
#include <string>
#include <vector>

#include "platform/PointerEvent.h"
#include "platform/SceneObject.h"

namespace Host {

class Image;
struct Sprite;

class Button : public Component, public IPointerHandler {
public:
    std::vector<BoundCall> m_onClick;
    bool m_interactable = true;
    Color m_pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    // Shown instead of the image's sprite while held down, when set.
    std::string m_pressedSprite;
    // The back key (Escape) clicks the most recently shown active back button.
    bool m_backKey = false;

    void AddListener(std::function<void()> fn) { m_listeners.push_back(std::move(fn)); }
    // Runs the bound calls, then the listeners; ignored while not interactable.
    void Click();
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    // Told of every click of every interactable button, before its calls run: the audio
    // system answers each with the interface's click sound. Null: nobody listens.
    static void SetClickObserver(std::function<void(const Button&)> observer);

    // The back key: clicks the element of the active back button activated last (the button
    // and every other click handler on it). False when there is none.
    static bool PressBack();
    // Where the back key goes when no back button is shown (the main menu asks whether to
    // leave the game). Returns whether it did something; null: nothing listens.
    static void SetBackFallback(std::function<bool()> fallback);

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, const PointerEventData& data) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

private:
    void SetPressed(bool pressed);
    std::vector<std::function<void()>> m_listeners;
    bool m_pressed = false;
    Color m_restColor{1, 1, 1, 1};
    const Sprite* m_restSprite = nullptr;
    Image* m_tinted = nullptr;
};

}  // namespace Host
