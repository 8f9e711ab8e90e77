/*
 * The strip is switched on and off through its object's active flag, while its position moves
 * between a shown and a hidden place. Its delay and icon animation advance through UpdateView, so
 * the owner has to keep calling that while the strip is hidden.
 */
#pragma once
// A strip docked to one edge of the screen with a row of promotion icons.
#include <optional>
#include <vector>

#include "core/Timer.h"
#include "crosspromo/CrossPromoIcon.h"
#include "crosspromo/ICrossPromoView.h"
#include "platform/SceneObject.h"

namespace CrossPromo {

// The numbers are what scene data stores, and Fields clamps to 0..3, so a new edge needs that
// limit raised too.
enum class Position { top = 0, bottom = 1, left = 2, right = 3 };

class CrossPromoBanner final : public Host::Component, public ICrossPromoView {
public:
    static constexpr float m_viewThick = 100.0f;

    bool IsVisible() const override { return Object().ActiveSelf(); }
    void InitView(CrossPromoPersister* persister, bool hideAdText) override;
    void Show(float delay) override;
    // Only activates the object; position and pending delay are left alone.
    void Show() { Object().SetActive(true); }
    void Hide() override;
    void UpdateView(float dt) override;
    void OnIconPress() override {}

    void InitPosition();
    void InitIcons();
    void RefreshIcons();
    void RepositionIcons(Position position);
    float GetWidth() const { return Rect().Size().x; }
    float GetHeight() const { return Rect().Size().y; }

    void Fields(Host::FieldVisitor& v) override;

    Position m_position = Position::bottom;
    std::vector<BannerIcon*> m_icons;
    float m_scaleSize = 1.0f;
    float m_offset = 0.0f;

private:
    CrossPromoPersister* m_persister = nullptr;
    // Holds a value only while a delayed show is pending.
    std::optional<Velmora::Chrono::Timer> m_timer;
    Host::Vector2 m_showPos{};
    Host::Vector2 m_hidePos{};
    bool m_hideAdText = false;
};

}  // namespace CrossPromo
