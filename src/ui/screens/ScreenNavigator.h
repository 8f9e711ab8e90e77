#pragma once
// A tappable element that shows or hides one view, and keeps some objects active exactly
// while that view is on show (or coming on).
#include <memory>
#include <vector>

#include "ui/gestures/CTappable.h"
#include "ui/screens/ViewComponent.h"

namespace Velmora::UI {

class ScreenNavigator : public ViewComponent, public IViewListener {
public:
    void Setup(IViewManager* viewManager) override;
    void OnTap(const Host::PointerEventData& event);
    void OnChangeVisibility(const std::string& viewId, ViewState state) override;
    void Fields(Host::FieldVisitor& v) override;

    ViewNavigatorData m_data;
    std::vector<Host::SceneObject*> m_listeners;
    IViewManager* m_viewManager = nullptr;
    std::unique_ptr<CTappable> m_tapController;
};

}  // namespace Velmora::UI
