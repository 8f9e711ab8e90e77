/*
 * Collects the tweens below a screen and turns their start and end into visibility changes, which
 * go to the view manager. A show tween reports WillAppear at its start and then turns the object
 * on; a hide tween reports WillDisappear at its start and turns the object off at its end.
 */
#include "ui/screens/CScreen.h"

namespace Velmora::UI {

const std::string CScreen::ShowTweenId = "onshowscreen";
const std::string CScreen::HideTweenId = "onhidescreen";

void CScreen::Setup(IViewManager* manager) {
    m_viewManager = manager;
    // Emptied first, so that a second Setup does not list the tweens twice.
    m_onShowTween.clear();
    m_onHideTween.clear();
    for (Tween::ITween* t : GetComponentsInChildren<Tween::ITween>(true)) {
        if (t->TweenId() == ShowTweenId)
            m_onShowTween.push_back(t);
        else if (t->TweenId() == HideTweenId)
            m_onHideTween.push_back(t);
        t->Setup(this);
    }
    if (manager) manager->AddView(this, m_data.m_isDefault);
}

bool CScreen::Visible() const {
    return Object().ActiveSelf();
}

void CScreen::SetVisible(bool value) {
    Object().SetActive(value);
    // DidAppear follows the object being on, so with a show tween it comes at the tween's start.
    if (m_viewManager)
        m_viewManager->OnSwitchedView(m_data.m_viewId,
                                      value ? ViewState::DidAppear : ViewState::DidDisappear);
}

void CScreen::WillPlayTween(const std::string& tweenId) {
    TellListener(tweenId, true);
    if (tweenId == ShowTweenId) SetVisible(true);
}

void CScreen::DidPlayTween(const std::string& tweenId) {
    if (tweenId == HideTweenId) SetVisible(false);
}

void CScreen::TellListener(const std::string& tweenId, bool isWillPlay) {
    if (!isWillPlay || !m_viewManager) return;
    if (tweenId == ShowTweenId)
        m_viewManager->OnSwitchedView(m_data.m_viewId, ViewState::WillAppear);
    else if (tweenId == HideTweenId)
        m_viewManager->OnSwitchedView(m_data.m_viewId, ViewState::WillDisappear);
}

void CScreen::Fields(Host::FieldVisitor& v) {
    v("m_data", m_data);
}

}  // namespace Velmora::UI
