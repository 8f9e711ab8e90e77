/*
 * The contracts between views, their manager and the listeners of view changes. Requests go down
 * through SwitchView to a view; its states come back up through OnSwitchedView and on to
 * OnChangeVisibility. Views are named by their id in both directions, so a navigator needs no
 * pointer to the view it switches.
 */
#pragma once
#include <string>
#include <vector>

#include "tween/ITween.h"
#include "ui/screens/ViewData.h"
#include "ui/screens/ViewState.h"

namespace Velmora::UI {

class IView {
public:
    virtual ~IView() = default;
    virtual const ViewData& GetViewData() const = 0;
    virtual const std::vector<Tween::ITween*>& OnShowTween() const = 0;
    virtual const std::vector<Tween::ITween*>& OnHideTween() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool value) = 0;
};

class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void OnChangeVisibility(const std::string& viewId, ViewState state) = 0;
};

class IViewManager {
public:
    virtual ~IViewManager() = default;
    virtual bool IsTransitioning() const = 0;
    virtual void AddView(IView* view, bool isDefault) = 0;
    virtual void AddViewListener(IViewListener* listener) = 0;
    virtual void SwitchView(const ViewNavigatorData& navigatorData) = 0;
    virtual void OnSwitchedView(const std::string& viewId, ViewState state) = 0;
    virtual void UpdateViewManager(float dt) = 0;
};

}  // namespace Velmora::UI
