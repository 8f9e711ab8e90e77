/*
 * Connects the pause, hint, diary and map buttons to the screen manager. A request is refused
 * while the puzzle controller is busy; otherwise the panel's content is prepared and the manager
 * is asked to show or hide the screen. The manager reports visibility changes back to this
 * listener, which then adjusts the particles, caption, heads-up display and inventory bar. Those
 * changes hang on the report and not on the buttons, so they also follow screens switched by other
 * code.
 */
#include "tapquest/TQGameScreenController.h"

#include "audio/AudioManager.h"
#include "audio/BgmManager.h"
#include "audio/SfxManager.h"
#include "core/ICameraManager.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "tapquest/Diary.h"
#include "tapquest/Hints.h"
#include "tapquest/InventoryController.h"
#include "tapquest/Map.h"
#include "tapquest/StoryText.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQPuzzleController.h"
#include "ui/screens/CScreenManager.h"

namespace Velmora::Tapquest {

void TQGameScreenController::StartSubGameController(ISceneStarter& sceneStarter,
                                                    ITQGameController& gameController) {
    m_screenManager = sceneStarter.GetController<UI::CScreenManager>();
    if (m_screenManager)
        m_screenManager->AddScreenListener(this);
    else
        Host::Log::Error("TQGameScreenController: the scene has no screen manager");
    // Any of these may be null when the scene lacks that controller; each use checks for it.
    m_inventoryController = gameController.GetSubController<InventoryController>();
    m_hintController = gameController.GetSubController<HintController>();
    m_mapController = gameController.GetSubController<MapController>();
    m_diaryController = gameController.GetSubController<DiaryController>();
    m_puzzleController = gameController.GetSubController<TQPuzzleController>();
    m_storyTextController = gameController.GetSubController<StoryTextController>();
    Core::VelEngine* engine = sceneStarter.Engine();
    m_cameraManager = engine ? engine->GetSystem<ICameraManager>() : nullptr;
    // The pause screen's sliders show the volumes in force and change them as the menu's do.
    AudioManager* audio = engine ? engine->GetSystem<AudioManager>() : nullptr;
    // Only the slider setup may follow this return, since it is skipped when there is no audio
    // manager.
    if (!audio) return;
    if (m_bgmSlider && audio->Bgm()) {
        // Set without notifying, so that showing the current volume is not taken for a change by
        // the player.
        m_bgmSlider->SetValueWithoutNotify(audio->Bgm()->Volume());
        // The listener keeps a plain pointer, so the audio manager must outlive the slider's
        // callbacks.
        m_bgmSlider->AddListener([audio](float v) { audio->SetBgmVolume(v); });
    }
    if (m_sfxSlider && audio->Sfx()) {
        m_sfxSlider->SetValueWithoutNotify(audio->Sfx()->FXVolume());
        m_sfxSlider->AddListener([audio](float v) {
            // The effects manager is asked for again at each move of the slider instead of being
            // kept from setup.
            if (SfxManager* sfx = audio->Sfx()) sfx->SetFXVolume(v);
        });
    }
}

// Without a puzzle controller nothing can be busy, so switching is allowed.
bool TQGameScreenController::CanSwitchScreen() const {
    return !m_puzzleController || !m_puzzleController->IsBusy();
}

void TQGameScreenController::Show(const char* id, bool flag) {
    if (m_screenManager) m_screenManager->ShowScreen(id, flag);
}

// The busy check applies to closing as well as opening: a call with false is also ignored while a
// puzzle is busy.
void TQGameScreenController::ShowPause(bool flag) {
    if (CanSwitchScreen()) Show(TQConstants::ScreenPauseId, flag);
}

void TQGameScreenController::ShowHint(bool flag) {
    if (!CanSwitchScreen()) return;
    // Prepared before the screen is shown, so that the panel doesn't appear with old content. This
    // runs for a closing call too.
    if (m_hintController) m_hintController->ShowView();
    Show(TQConstants::ScreenHintId, flag);
}

void TQGameScreenController::ShowDiary(bool flag) {
    if (!CanSwitchScreen()) return;
    // Picks the page before the diary screen is asked to appear.
    if (m_diaryController) m_diaryController->ShowLast();
    Show(TQConstants::ScreenDiaryId, flag);
}

void TQGameScreenController::ShowMap(bool flag) {
    if (!CanSwitchScreen()) return;
    // Like the hint and diary, the map is brought up to date ahead of its screen.
    if (m_mapController) m_mapController->ShowMap();
    Show(TQConstants::ScreenMapId, flag);
}

void TQGameScreenController::OnChangeVisibility(const std::string& viewId, UI::ViewState state) {
    // Acting on WillAppear alone puts everything in place before the new screen is seen; the
    // screen that is leaving needs no handling of its own.
    if (state != UI::ViewState::WillAppear) return;
    const bool isGame = viewId == TQConstants::ScreenGameId;
    // Effects belong to the room: none may show through the pause, hint, diary or map screen.
    if (m_cameraManager) m_cameraManager->ShowParticleCamera(isGame);
    // Nor a caption, which would show through behind the panel.
    if (!isGame && m_storyTextController) m_storyTextController->Hide();
    if (!m_inventoryController) return;
    m_inventoryController->ShowHud(isGame);
    // Closes the inventory bar when a panel comes up. Returning to the game screen brings back the
    // display, but this method doesn't reopen the bar.
    if (!isGame) m_inventoryController->ShowInventory(false, true);
}

}  // namespace Velmora::Tapquest
