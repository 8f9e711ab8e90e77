#pragma once
// Keeps views by id, runs their show and hide tweens in one chainer, keeps the stack of views
// on show and tells the view listeners of each change.
//
// A stackable manager shows views over each other and switches during transitions; a
// non-stackable one shows one view at a time, hiding the one on show first, and drops
// requests while a transition runs.
#include <string>
#include <utility>
#include <vector>

#include "tween/CTweenChainer.h"
#include "ui/screens/ViewComponent.h"

namespace Velmora::UI {

class CViewManager : public IViewManager {
public:
    CViewManager(Tween::TweenerType transitionType, bool isStackable);

    // Sets every component up, then shows the default views and hides the others at once.
    void SetupViewComponents(const std::vector<ViewComponent*>& components);

    bool IsTransitioning() const override { return m_tweener.IsPlaying(); }
    // An id registered twice is a content error: logged, and the second view is left out.
    void AddView(IView* view, bool isDefault) override;
    void AddViewListener(IViewListener* listener) override;
    void SwitchView(const ViewNavigatorData& navData) override;
    void OnSwitchedView(const std::string& viewId, ViewState state) override;
    void UpdateViewManager(float dt) override { m_tweener.Update(dt); }

    IView* FindView(const std::string& viewId) const;
    const std::vector<IView*>& Showings() const { return m_showings; }
    bool IsStackable() const { return m_isStackable; }
    Tween::CTweenChainer& Tweener() { return m_tweener; }

private:
    void TryShow(IView* view, bool flag);
    void ShowView(IView* view, bool flag);

    std::vector<std::pair<std::string, IView*>> m_views;  // registration order
    std::vector<IView*> m_showings;                       // back is the top
    std::vector<IViewListener*> m_viewListeners;
    Tween::CTweenChainer m_tweener;
    bool m_isStackable;
};

}  // namespace Velmora::UI
