#pragma once
// The hint screen: the earliest step of the designed order that the player has not done yet.
#include <map>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "serialization/CPersister.h"
#include "tapquest/ITQGameController.h"

namespace Velmora::Locale {
class LocalizationManager;
}

namespace Velmora::Tapquest {

// The save file "hintdata.txt": the hints still open, in the designed order.
struct HintProgressData {
    std::vector<std::string> m_hintId;
    HintProgressData() = default;
    explicit HintProgressData(std::vector<std::string> ids) : m_hintId(std::move(ids)) {}
    void Fields(Host::FieldVisitor& v) { v("m_hintId", m_hintId); }
};

class HintPersister final : public Serialization::CPersister<HintProgressData> {
public:
    static constexpr Serialization::PersisterFile kFile{"hintdata", "hint",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    HintPersister() : CPersister(kFile) {}

    // The hint to show: the first one open, or "" when every hint is done.
    std::string CurHintId() const {
        return m_model.m_hintId.empty() ? std::string() : m_model.m_hintId.front();
    }
    bool RemoveHint(const std::string& hintId);
    // Loads the open hints; a saved id that is not one of the game's hints, or one listed twice,
    // is one error line and is dropped: it could never be closed and would block the screen.
    void Init(Serialization::IDataSerializer& serializer) override;
    void Fields(Host::FieldVisitor& v) override { v("m_hintCount", m_hintCount); }

    // Content: how many hints the game has ("hint_1" .. "hint_<count>").
    int m_hintCount = 0;

protected:
    HintProgressData CreateDefault() const override;
};

// A picture that goes with one hint, revealed by a button.
class HintImage final : public Host::Component {
public:
    bool Visible() const { return Object().ActiveSelf(); }
    void SetVisible(bool flag) { Object().SetActive(flag); }
    void Fields(Host::FieldVisitor& v) override { v("m_id", m_id); }
    std::string m_id;
};

class HintView final : public Host::Component {
public:
    void SetupHintView();
    void ShowView(const std::string& hintId, const std::string& txt);
    // Bound to the reveal button.
    void OnTapShowImage();
    void Fields(Host::FieldVisitor& v) override {
        v("m_hintText", m_hintText);
        v("m_imageGroup", m_imageGroup);
        v("m_showImgBtn", m_showImgBtn);
    }

    Host::Text* m_hintText = nullptr;
    Host::SceneObject* m_imageGroup = nullptr;
    Host::SceneObject* m_showImgBtn = nullptr;

private:
    std::map<std::string, HintImage*> m_hintImages;
    HintImage* m_toShowHintImage = nullptr;
};

class HintController final : public Host::Component, public ITQSubGameController {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float) override {}
    void ShowView();
    bool RemoveHint(const std::string& id);
    void Fields(Host::FieldVisitor& v) override { v("m_hintView", m_hintView); }

    HintView* m_hintView = nullptr;

private:
    Locale::LocalizationManager* m_locManager = nullptr;
    HintPersister* m_hintPersister = nullptr;
};

// In a puzzle: its hint closes as soon as the puzzle starts to solve.
class TQHintRemover final : public Host::Component, public Puzzle::IPuzzleableStateObserver {
public:
    void SetupStateObserver(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) override;
    void OnPuzzleableIncomplete() override {}
    // A puzzle restored as solved closes its hint too: a save from before the hints were
    // numbered anew (a room added earlier in the order) may still list it as open.
    void OnPuzzleableComplete() override {
        if (m_hintController) m_hintController->RemoveHint(m_id);
    }
    void OnPuzzleableUnsolved() override {}
    void OnPuzzleableStartSolved() override {
        if (m_hintController) m_hintController->RemoveHint(m_id);
    }
    bool OnPuzzleableSolving() override { return true; }
    void OnPuzzleableDoneSolving() override {}
    void UpdatePuzzleableStateObserver(float) override {}
    void Fields(Host::FieldVisitor& v) override { v("m_id", m_id); }

    std::string m_id;

private:
    HintController* m_hintController = nullptr;
};

}  // namespace Velmora::Tapquest
