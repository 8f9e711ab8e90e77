/*
 * Builds the view manager when the scene starts and forwards updates, show requests and listeners
 * to it. Before InitSceneController there is no manager, so a show request is only logged.
 */
#include "ui/screens/CScreenManager.h"

#include "platform/Log.h"

namespace Velmora::UI {

void CScreenManager::InitSceneController(ISceneStarter&) {
    // Both settings are passed by value here; changing the fields later does not reach this
    // manager.
    m_viewManager = std::make_unique<CViewManager>(m_transitionType, m_isStackable);
    m_viewManager->SetupViewComponents(m_viewComponents);
}

void CScreenManager::UpdateSceneController(float dt) {
    if (m_viewManager) m_viewManager->UpdateViewManager(dt);
}

void CScreenManager::ShowScreen(const std::string& screenId, bool flag) {
    ShowScreen(ViewNavigatorData(screenId, flag));
}

void CScreenManager::ShowScreen(const ViewNavigatorData& navData) {
    if (!m_viewManager) {
        Host::Log::Warning("screen manager on " + Object().Path() + " asked for '" + navData.m_viewId +
                           "' before the scene started; ignored");
        return;
    }
    m_viewManager->SwitchView(navData);
}

void CScreenManager::AddScreenListener(IViewListener* listener) {
    // A listener that comes before the manager exists is not kept; it has to be added again.
    if (m_viewManager) m_viewManager->AddViewListener(listener);
}

void CScreenManager::Fields(Host::FieldVisitor& v) {
    v("m_transitionType", m_transitionType);
    v("m_viewComponents", m_viewComponents);
    v("m_isStackable", m_isStackable);
}

}  // namespace Velmora::UI
