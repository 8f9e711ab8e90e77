#pragma once
// The credits screen that scrolls its text upwards, and the ending on the final puzzle: the
// music hushes, the credits roll, then a new game waits in the menu.
#include <functional>
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "core/ISceneController.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora {
class GamePersisters;
class AudioManager;
}  // namespace Velmora
namespace Velmora::Locale {
class LocalizationManager;
}
namespace Velmora::UI {
class CScreenManager;
}

namespace Velmora::Tapquest {

class CreditsController;
class InventoryController;
class TQDialogController;

class CreditsView final : public Host::Component {
public:
    static constexpr float DefaultMoveSpeed = 0.001f;
    void Setup(CreditsController& controller, const std::string& text);
    void Animate();
    void UpdateView(float dt);
    bool IsAnimating() const { return m_shouldAnimate; }
    float Progress() const { return m_t; }
    void Fields(Host::FieldVisitor& v) override {
        v("m_text", m_text);
        v("m_moveSpeed", m_moveSpeed);
    }

    Host::Text* m_text = nullptr;
    float m_moveSpeed = DefaultMoveSpeed;

    // A line of the credits that begins with this is a heading (a role, what the game is made
    // with): set in gold, bold and a little smaller than the names under it.
    static constexpr const char* HeadingMark = "## ";

private:
    // Sets the roll line by line, as children of the roll in its text's look; its height.
    float LayOutLines(const std::string& text);

    CreditsController* m_controller = nullptr;
    std::vector<Host::SceneObject*> m_lines;
    Host::Vector2 m_originPos{};
    Host::Vector2 m_destPos{};
    float m_t = 0.0f;
    bool m_shouldAnimate = false;
};

class CreditsController final : public Host::Component, public ISceneController {
public:
    using OnCompleteCallback = std::function<void()>;
    void InitSceneController(ISceneStarter&) override {}
    void StartSceneController(ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;
    // Bound to a button: the credits without an ending.
    void Show() { AnimateCredits(nullptr); }
    void AnimateCredits(OnCompleteCallback callback);
    void OnDoneCredits();
    void Fields(Host::FieldVisitor& v) override {
        v("m_view", m_view);
        v("m_textId", m_textId);
        v("m_music", m_music);
    }

    CreditsView* m_view = nullptr;
    std::string m_textId = "credits_text";
    // The credits' own track, played while they roll (none when its name is empty). After
    // credits without an ending the scene's music comes back; after the ending the menu's does.
    BgmLevelData m_music;

private:
    AudioManager* m_audioManager = nullptr;
    bool m_playsMusic = false;
    UI::CScreenManager* m_screenManager = nullptr;
    Locale::LocalizationManager* m_localeManager = nullptr;
    OnCompleteCallback m_callback;
};

// On the final puzzle: solving it ends the game. With a conversation named, it is heard
// `m_dialogDelay` seconds into the solve, and the credits wait for its last line.
class TQCreditsEnding final : public Host::Component, public Puzzle::IPuzzleableStateObserver {
public:
    void SetupStateObserver(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) override;
    void OnPuzzleableIncomplete() override {}
    void OnPuzzleableComplete() override {}
    void OnPuzzleableUnsolved() override {}
    void OnPuzzleableStartSolved() override;
    // The credits wait while the ending's conversation is heard.
    bool OnPuzzleableSolving() override;
    void OnPuzzleableDoneSolving() override;
    void UpdatePuzzleableStateObserver(float) override {}
    void Fields(Host::FieldVisitor& v) override {
        v("m_dialogId", m_dialogId);
        v("m_dialogDelay", m_dialogDelay);
    }

    std::string m_dialogId;
    float m_dialogDelay = 0.8f;

private:
    GamePersisters* m_persisters = nullptr;
    CreditsController* m_creditsController = nullptr;
    AudioManager* m_audioManager = nullptr;
    InventoryController* m_inventoryController = nullptr;
    TQDialogController* m_dialogController = nullptr;
    Core::VelEngine* m_engine = nullptr;
    float m_prevBgmVol = 1.0f;
};

}  // namespace Velmora::Tapquest
