#pragma once
// One large promotion picture with a close button; each close moves on to the next entry.
#include <optional>

#include "core/Timer.h"
#include "crosspromo/CrossPromoIcon.h"
#include "crosspromo/ICrossPromoView.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace CrossPromo {

class CrossPromoPopup final : public Host::Component, public ICrossPromoView {
public:
    bool IsVisible() const override { return Object().ActiveSelf(); }
    void InitView(CrossPromoPersister* persister, bool hideAdText) override;
    void Show(float delay) override;
    // Shown at full opacity: a hide leaves the group transparent.
    void Show();
    void Hide() override;
    void UpdateView(float dt) override;
    void OnIconPress() override { OnClose(); }

    // Bound to the close button.
    void OnClose();
    void RefreshIcon();
    void AddIndex();
    void SetCloseButtonScale();

    void Fields(Host::FieldVisitor& v) override;

    PopupIcon* m_icon = nullptr;
    Host::SceneObject* m_closeButton = nullptr;
    float m_scaleSize = 1.0f;

private:
    CrossPromoPersister* m_persister = nullptr;
    std::optional<Velmora::Chrono::Timer> m_timer;
    Host::AlphaGroup* m_group = nullptr;
};

}  // namespace CrossPromo
