#pragma once
// One button of the alert window. Its click is bound to OnClick in the scene; the action it
// carries runs once, on a later frame, after the window had a chance to show its loading text.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace Velmora {

class AlertWindow;

class AlertButton final : public Host::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float kLoadingDelay = 0.1f;

    void Setup(AlertWindow* window) { m_alertWindow = window; }
    void Show(bool flag);
    void SetText(const std::string& text);
    void SetClickCallback(bool flag, Callback callback, bool shouldShowLoading);
    bool ShouldShowLoading() const { return m_shouldShowLoading; }
    bool HasCallback() const { return static_cast<bool>(m_clickCallback); }
    bool IsShown() const;

    // Bound to the button's click in the scene.
    void OnClick();
    void OnDeactivate() override { m_clicking = false; }

    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_text = nullptr;

private:
    Host::Routine SetClick(float delay);

    bool m_shouldShowLoading = false;
    bool m_clicking = false;
    AlertWindow* m_alertWindow = nullptr;
    Callback m_clickCallback;
};

}  // namespace Velmora
