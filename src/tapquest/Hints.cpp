/*
 * Keeps the list of open hints and shows the first of them with its text and, on request, its
 * picture. The persister builds or loads the list, the controller turns its front id into
 * localized text, and the view displays it. A puzzle that starts to solve removes its own id
 * through the controller, which moves the screen on when that id was at the front. The controller
 * must be started before it can show or remove anything, since it looks up the persister there.
 */
#include "tapquest/Hints.h"

#include <algorithm>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "serialization/GamePersisters.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQGameController.h"

namespace Velmora::Tapquest {

// The ids come out in designed order, which matters because the front of the list is the hint
// shown. A count of 0 gives an empty list.
HintProgressData HintPersister::CreateDefault() const {
    std::vector<std::string> ids;
    for (int i = 1; i <= m_hintCount; ++i) ids.push_back(TQConstants::HintPrefix + std::to_string(i));
    return HintProgressData(std::move(ids));
}

// m_hintCount must be set before this runs: with 0, every saved id counts as unknown and is
// dropped. The kept ids stay in the file's order. With a count of 3, a saved hint_2, hint_9,
// hint_2 leaves only hint_2.
void HintPersister::Init(Serialization::IDataSerializer& serializer) {
    CPersister::Init(serializer);
    std::vector<std::string> sequence;
    for (int i = 1; i <= m_hintCount; ++i) sequence.push_back(TQConstants::HintPrefix + std::to_string(i));
    // A line for each dropped id, up to a few: a hostile file must not fill the log.
    constexpr int kLinesShown = 10;
    int dropped = 0;
    auto drop = [&dropped](const std::string& line) {
        if (++dropped <= kLinesShown) Host::Log::Error("hint data: " + line);
    };
    std::vector<std::string> open;
    for (const std::string& id : m_model.m_hintId) {
        if (std::find(sequence.begin(), sequence.end(), id) == sequence.end())
            drop(Host::Quote(id) + " is not one of the " + std::to_string(m_hintCount) + " hints; dropped");
        else if (std::find(open.begin(), open.end(), id) != open.end())
            drop(Host::Quote(id) + " is listed twice; the second is dropped");
        else
            open.push_back(id);
    }
    // With 12 ids dropped, ten have had their own line and this one reports the other 2.
    if (dropped > kLinesShown)
        Host::Log::Error("hint data: " + std::to_string(dropped - kLinesShown) + " more ids dropped");
    m_model.m_hintId = std::move(open);
}

// Steps may be done out of order, so the id is searched for anywhere in the list. False means it
// was unknown or already closed.
bool HintPersister::RemoveHint(const std::string& hintId) {
    auto& ids = m_model.m_hintId;
    auto it = std::find(ids.begin(), ids.end(), hintId);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}

void HintView::SetupHintView() {
    if (m_hintText) m_hintText->SetText("");
    m_hintImages.clear();
    // Cleared before the early return, so a view without an image group keeps no old pointers.
    m_toShowHintImage = nullptr;
    if (!m_imageGroup) return;
    for (HintImage* image : m_imageGroup->GetComponentsInChildren<HintImage>(true)) {
        image->SetVisible(false);
        // One picture per hint: a second one could never be told apart.
        if (!m_hintImages.emplace(image->m_id, image).second)
            Host::Log::Error("hint view: a second picture for '" + image->m_id + "' on " +
                             image->Object().Path() + "; the first one stays");
    }
}

void HintView::ShowView(const std::string& hintId, const std::string& txt) {
    if (m_hintText) m_hintText->SetText(txt);
    auto it = m_hintImages.find(hintId);
    m_toShowHintImage = it == m_hintImages.end() ? nullptr : it->second;
    if (m_showImgBtn) m_showImgBtn->SetActive(m_toShowHintImage != nullptr);
    // Hiding all pictures makes each opening start unrevealed, even for the same hint.
    for (auto& [id, image] : m_hintImages) image->SetVisible(false);
}

void HintView::OnTapShowImage() {
    if (!m_toShowHintImage) return;
    m_toShowHintImage->SetVisible(!m_toShowHintImage->Visible());
    // Reads the state just toggled, so the button goes away once the picture is visible.
    if (m_showImgBtn) m_showImgBtn->SetActive(!m_toShowHintImage->Visible());
}

void HintController::StartSubGameController(ISceneStarter& sceneStarter, ITQGameController&) {
    Core::VelEngine* engine = sceneStarter.Engine();
    m_locManager = engine ? engine->GetSystem<Locale::LocalizationManager>() : nullptr;
    auto* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    m_hintPersister = persisters ? persisters->GetPersister<HintPersister>() : nullptr;
    if (m_hintView) m_hintView->SetupHintView();
}

void HintController::ShowView() {
    const std::string id = m_hintPersister ? m_hintPersister->CurHintId() : std::string();
    // With every step done there is no hint to give; say so rather than show a missing text.
    const std::string textId = id.empty() ? "hint_none" : id;
    const std::string text = m_locManager ? m_locManager->GetLocalizedText(textId) : textId;
    // The view gets the raw id, not textId, because pictures are keyed by hint id.
    if (m_hintView) m_hintView->ShowView(id, text);
}

bool HintController::RemoveHint(const std::string& id) {
    return m_hintPersister && m_hintPersister->RemoveHint(id);
}

void TQHintRemover::SetupStateObserver(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) {
    m_hintController = FindSubController<HintController>(sceneStarter);
}

}  // namespace Velmora::Tapquest
