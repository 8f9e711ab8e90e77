#pragma once
// The scene controller that owns a scene's view manager and sets up its screens and
// navigators when the scene starts.
#include <memory>
#include <vector>

#include "core/ISceneController.h"
#include "ui/screens/CViewManager.h"

namespace Velmora::UI {

class CScreenManager : public Host::Component, public ISceneController {
public:
    void InitSceneController(ISceneStarter& sceneStarter) override;
    void StartSceneController(ISceneStarter&) override {}
    void UpdateSceneController(float dt) override;

    void ShowScreen(const std::string& screenId, bool flag);
    void ShowScreen(const ViewNavigatorData& navData);
    void AddScreenListener(IViewListener* listener);
    CViewManager* ViewManager() const { return m_viewManager.get(); }

    void Fields(Host::FieldVisitor& v) override;

    Tween::TweenerType m_transitionType = Tween::TweenerType::Simultaneous;
    std::vector<ViewComponent*> m_viewComponents;
    bool m_isStackable = false;

private:
    std::unique_ptr<CViewManager> m_viewManager;
};

}  // namespace Velmora::UI
