#pragma once
// Captions over the scene: what the player taps, what a puzzle says, the item just picked
// up, and the comment on an item used in the wrong place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tapquest/ITQGameController.h"
#include "tapquest/InventoryData.h"
#include "tween/CTypedTween.h"

namespace Host {
class Text;
class AlphaGroup;
}  // namespace Host
namespace Velmora::Locale {
class LocalizationManager;
}
namespace Velmora::UI {
class CTappable;
}

namespace Velmora::Tapquest {

class StoryTextView final : public Host::Component {
public:
    static constexpr float ShowDuration = 0.5f;
    static constexpr float HideDuration = 0.5f;
    static constexpr float DelayHideDuration = 2.0f;
    // Amber for what the player looks at, blue for news; both read at 4.5:1 and more on the
    // caption's plate.
    static constexpr Host::Color DefaultColor{0.93f, 0.55f, 0.15f, 1.0f};
    static constexpr Host::Color NewsColor{0.204f, 0.596f, 0.859f, 1.0f};

    StoryTextView();
    ~StoryTextView() override;
    // Shows a caption unless one is up already (requests are not queued). A caption about the
    // place the player looks at goes when another place shows; news (an item picked up) stays.
    void ShowText(const std::string& txt, std::optional<Host::Color> col = std::nullopt,
                  bool aboutPlace = true);
    void HideTextAboutPlace();
    void SetVisible(bool isVisible);
    void ResetView() { m_curText.clear(); }
    void UpdateStoryTextView(float dt);
    const std::string& CurrentText() const { return m_curText; }
    bool IsShowing() const { return m_showTween != nullptr; }
    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_text = nullptr;
    Host::AlphaGroup* m_alphaGroup = nullptr;

private:
    std::string m_curText;
    std::unique_ptr<Tween::CTweenFade> m_showTween;
    bool m_aboutPlace = false;
};

class StoryTextController final : public Host::Component,
                                  public ITQSubGameController,
                                  public IInventoryListener {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float dt) override;
    void ShowStoryText(const std::string& txtId);
    void ShowRandomIncorrectInventory();
    // Another room or close-up is about to show.
    void OnPlaceShown() {
        if (m_storyTextView) m_storyTextView->HideTextAboutPlace();
    }
    // A panel (pause, hint, diary, map) is about to cover the room.
    void Hide() {
        if (m_storyTextView) m_storyTextView->SetVisible(false);
    }
    void OnAddInventory(const AddInventoryEvent& ev) override;
    void OnWrongInventory(const std::string& incorrectNotifId) override;
    void Fields(Host::FieldVisitor& v) override;

    StoryTextView* m_storyTextView = nullptr;
    std::vector<std::string> m_incorrectNotifIds;

private:
    std::string Text(const std::string& id) const;
    Locale::LocalizationManager* m_localizationManager = nullptr;
};

// A tappable object in a scene that tells what the player sees.
class TQStoryText final : public Host::Component, public Puzzle::IPuzzleEntityListener {
public:
    TQStoryText();
    ~TQStoryText() override;
    void InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;
    void OnTap();
    void Fields(Host::FieldVisitor& v) override { v("m_textId", m_textId); }

    std::string m_textId;

private:
    StoryTextController* m_storyTextController = nullptr;
    std::unique_ptr<UI::CTappable> m_tapHandler;
};

// A puzzle that speaks when tried too early, when it starts to solve and when it is solved.
class TQStateText final : public Host::Component, public Puzzle::IPuzzleableStateObserver {
public:
    void SetupStateObserver(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) override;
    void OnPuzzleableIncomplete() override {}
    void OnPuzzleableComplete() override {}
    void OnPuzzleableUnsolved() override { Show(m_unsolvedId); }
    void OnPuzzleableStartSolved() override { Show(m_startSolveId); }
    bool OnPuzzleableSolving() override { return true; }
    void OnPuzzleableDoneSolving() override { Show(m_doneSolveId); }
    void UpdatePuzzleableStateObserver(float) override {}
    void Fields(Host::FieldVisitor& v) override {
        v("m_unsolvedId", m_unsolvedId);
        v("m_startSolveId", m_startSolveId);
        v("m_doneSolveId", m_doneSolveId);
    }

    std::string m_unsolvedId;
    std::string m_startSolveId;
    std::string m_doneSolveId;

private:
    void Show(const std::string& id);
    StoryTextController* m_storyTextController = nullptr;
};

}  // namespace Velmora::Tapquest
