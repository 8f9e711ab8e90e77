/*
 * Turns a tap into a SwitchView request, and the states of the same view into objects switched on
 * or off. Setup subscribes to view changes only if there are objects to switch.
 */
#include "ui/screens/ScreenNavigator.h"

namespace Velmora::UI {

void ScreenNavigator::Setup(IViewManager* viewManager) {
    m_viewManager = viewManager;
    // Set up twice (a second manager), the element still switches once per tap.
    if (!m_tapController) {
        m_tapController = std::make_unique<CTappable>(Object());
        // The tap callback may outlive this component, so it checks the handle before it uses
        // this.
        std::weak_ptr<Host::Component*> self = Handle();
        m_tapController->AddTapEvent([this, self](const Host::PointerEventData& e) {
            if (auto alive = self.lock(); alive && *alive) OnTap(e);
        });
    }
    if (!m_listeners.empty() && viewManager) viewManager->AddViewListener(this);
}

void ScreenNavigator::OnTap(const Host::PointerEventData&) {
    if (m_viewManager) m_viewManager->SwitchView(m_data);
}

void ScreenNavigator::OnChangeVisibility(const std::string& viewId, ViewState state) {
    if (viewId != m_data.m_viewId) return;
    // The objects go off at WillDisappear, before a hide tween has ended.
    const bool active = state == ViewState::WillAppear || state == ViewState::DidAppear;
    for (Host::SceneObject* o : m_listeners)
        if (o) o->SetActive(active);
}

void ScreenNavigator::Fields(Host::FieldVisitor& v) {
    v("m_data", m_data);
    v("m_listeners", m_listeners);
}

}  // namespace Velmora::UI
