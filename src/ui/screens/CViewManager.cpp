/*
 * Decides which view requests count and keeps the stack in step with them. SwitchView looks up the
 * id, TryShow drops requests that change nothing or come too early, and ShowView starts the tweens
 * or switches at once. The views then report back through OnSwitchedView, which tells the
 * listeners.
 */
#include "ui/screens/CViewManager.h"

#include <algorithm>

#include "platform/Log.h"

namespace Velmora::UI {

CViewManager::CViewManager(Tween::TweenerType transitionType, bool isStackable)
    : m_tweener(transitionType), m_isStackable(isStackable) {}

void CViewManager::SetupViewComponents(const std::vector<ViewComponent*>& components) {
    for (ViewComponent* c : components) {
        if (!c) {
            Host::Log::Error("screen manager: a view component reference is empty; skipped");
            continue;
        }
        c->Setup(this);
    }
    // Runs after the loop above, because screens register themselves through AddView during their
    // Setup.
    for (const auto& [id, view] : m_views) {
        if (view->GetViewData().m_isDefault)
            ShowView(view, true);
        else
            view->SetVisible(false);
    }
}

IView* CViewManager::FindView(const std::string& viewId) const {
    for (const auto& [id, view] : m_views)
        if (id == viewId) return view;
    return nullptr;
}

void CViewManager::AddView(IView* view, bool /*isDefault: the view's own data decides*/) {
    if (!view) return;
    const std::string& id = view->GetViewData().m_viewId;
    if (FindView(id)) {
        Host::Log::Error("screen manager: a second view with id '" + id +
                         "'; view ids must be unique, it is ignored");
        return;
    }
    m_views.emplace_back(id, view);
}

void CViewManager::AddViewListener(IViewListener* listener) {
    if (listener &&
        std::find(m_viewListeners.begin(), m_viewListeners.end(), listener) == m_viewListeners.end())
        m_viewListeners.push_back(listener);
}

void CViewManager::SwitchView(const ViewNavigatorData& navData) {
    if (IView* view = FindView(navData.m_viewId)) TryShow(view, navData.m_flag);
}

void CViewManager::OnSwitchedView(const std::string& viewId, ViewState state) {
    // By index: a listener may register another listener.
    for (size_t i = 0; i < m_viewListeners.size(); ++i) m_viewListeners[i]->OnChangeVisibility(viewId, state);
}

void CViewManager::TryShow(IView* view, bool flag) {
    // Keeps a view from being stacked twice. A screen still playing its hide tween counts as
    // visible, so asking to show it then does nothing.
    if (view->Visible() == flag) return;
    if (m_tweener.IsPlaying() && !m_isStackable) return;
    // With nothing on show there is nothing to hide first.
    if (flag && !m_isStackable && !m_showings.empty()) {
        IView* top = m_showings.back();
        if (top != view) ShowView(top, false);
    }
    ShowView(view, flag);
}

void CViewManager::ShowView(IView* view, bool flag) {
    const auto& tweens = flag ? view->OnShowTween() : view->OnHideTween();
    if (tweens.empty())
        view->SetVisible(flag);
    else
        m_tweener.AddAndPlay(tweens);
    // The stack changes as soon as the tweens are queued, not when they end.
    if (flag) {
        m_showings.push_back(view);
    } else {
        // The hidden view leaves the stack, wherever it is in it; the views above stay.
        auto it = std::find(m_showings.rbegin(), m_showings.rend(), view);
        // A reverse iterator's base is one place further on, hence the step. In {A, B, C} with B
        // found, it.base() is at C and next(it).base() at B.
        if (it != m_showings.rend()) m_showings.erase(std::next(it).base());
    }
}

}  // namespace Velmora::UI
