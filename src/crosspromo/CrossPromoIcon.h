#pragma once
// One picture of the promotion feed on screen, with the link it opens when pressed.
#include <optional>
#include <string>

#include "core/Timer.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace CrossPromo {

class ICrossPromoView;

class CrossPromoIcon : public Host::Component {
public:
    virtual void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText);
    void SetSpriteAndUrl(const Host::Sprite* sprite, const std::string& url);
    // Bound to the icon's button: opens the link (only web and store links leave the game).
    virtual void OnPress();
    void Hide() { Object().SetActive(false); }
    void Show() { Object().SetActive(true); }
    bool IsShown() const { return Object().ActiveSelf(); }
    float GetWidth() const;
    float GetHeight() const;
    float GetScaledWidth() const { return GetWidth() * m_scaleSize; }
    float GetScaledHeight() const { return GetHeight() * m_scaleSize; }
    void InitScaleSize(float scale);
    const std::string& Url() const { return m_url; }

    void Fields(Host::FieldVisitor& v) override;

    Host::Image* m_image = nullptr;

protected:
    ICrossPromoView* m_controller = nullptr;
    Host::LayoutRect* m_rect = nullptr;
    float m_scaleSize = 1.0f;
    std::string m_url;
};

// A banner icon pulses now and then: it grows, shrinks below its size and settles again.
class BannerIcon final : public CrossPromoIcon {
public:
    static constexpr float m_speed = 2.0f;
    static constexpr float m_maxIncScale = 0.15f;
    static constexpr float m_minIncScale = -0.1f;

    void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) override;
    void UpdateIcon(float dt);
    float GetX() const;
    float GetY() const;
    void SetPosition(Host::Vector2 pos);
    void StartAnimation() { m_state = 1; }
    void StartDelayAnimation() {}
    int State() const { return m_state; }
    float Scale() const;

    void Fields(Host::FieldVisitor& v) override;

    Host::SceneObject* m_adText = nullptr;

private:
    void SetScale(float s);
    std::optional<Velmora::Chrono::Timer> m_timer;
    int m_state = 0;
    float m_initScale = 1.0f;
};

class PopupIcon final : public CrossPromoIcon {};

}  // namespace CrossPromo
