#pragma once
// The standard view: a scene object shown and hidden as a whole. Tween components below it
// with the ids "onshowscreen" and "onhidescreen" are its show and hide transitions; the screen
// is the listener of every tween below it, so that it turns its object on when a show tween
// starts and off when a hide tween ends.
#include <string>
#include <vector>

#include "tween/ITween.h"
#include "ui/screens/ViewComponent.h"

namespace Velmora::UI {

class CScreen : public ViewComponent, public IView, public Tween::ITweenListener {
public:
    static const std::string ShowTweenId;
    static const std::string HideTweenId;

    void Setup(IViewManager* manager) override;
    const ViewData& GetViewData() const override { return m_data; }
    const std::vector<Tween::ITween*>& OnShowTween() const override { return m_onShowTween; }
    const std::vector<Tween::ITween*>& OnHideTween() const override { return m_onHideTween; }
    void SetOnShowTween(std::vector<Tween::ITween*> t) { m_onShowTween = std::move(t); }
    void SetOnHideTween(std::vector<Tween::ITween*> t) { m_onHideTween = std::move(t); }
    bool Visible() const override;
    void SetVisible(bool value) override;

    void WillPlayTween(const std::string& tweenId) override;
    void DidPlayTween(const std::string& tweenId) override;

    void Fields(Host::FieldVisitor& v) override;

    ViewData m_data;
    IViewManager* m_viewManager = nullptr;

protected:
    void TellListener(const std::string& tweenId, bool isWillPlay);

private:
    std::vector<Tween::ITween*> m_onShowTween;
    std::vector<Tween::ITween*> m_onHideTween;
};

}  // namespace Velmora::UI
