#pragma once
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "tapquest/ITQGameController.h"
#include "ui/screens/IView.h"

namespace Velmora {
class ICameraManager;
}
namespace Velmora::UI {
class CScreenManager;
}

namespace Velmora::Tapquest {

class InventoryController;
class TQPuzzleController;
class HintController;
class MapController;
class DiaryController;
class StoryTextController;

// Opens and closes the adventure's screens from the heads-up display's buttons, and keeps the
// display, the inventory bar and the particle camera in step with the screen about to appear.
class TQGameScreenController final : public Host::Component,
                                     public ITQSubGameController,
                                     public UI::IViewListener {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float) override {}
    void OnChangeVisibility(const std::string& viewId, UI::ViewState state) override;

    bool CanSwitchScreen() const;
    void ShowPause(bool flag);
    void ShowHint(bool flag);
    void ShowDiary(bool flag);
    void ShowMap(bool flag);
    void Fields(Host::FieldVisitor& v) override {
        v("m_bgmSlider", m_bgmSlider);
        v("m_sfxSlider", m_sfxSlider);
    }

    // Content: the pause screen's volume sliders.
    Host::Slider* m_bgmSlider = nullptr;
    Host::Slider* m_sfxSlider = nullptr;

private:
    void Show(const char* id, bool flag);

    UI::CScreenManager* m_screenManager = nullptr;
    InventoryController* m_inventoryController = nullptr;
    TQPuzzleController* m_puzzleController = nullptr;
    HintController* m_hintController = nullptr;
    MapController* m_mapController = nullptr;
    DiaryController* m_diaryController = nullptr;
    StoryTextController* m_storyTextController = nullptr;
    ICameraManager* m_cameraManager = nullptr;
};

}  // namespace Velmora::Tapquest
