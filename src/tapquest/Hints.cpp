#include "tapquest/Hints.h"

#include <algorithm>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "serialization/GamePersisters.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQGameController.h"

namespace Velmora::Tapquest {

HintProgressData HintPersister::CreateDefault() const {
    std::vector<std::string> ids;
    for (int i = 1; i <= m_hintCount; ++i) ids.push_back(TQConstants::HintPrefix + std::to_string(i));
    return HintProgressData(std::move(ids));
}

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
    for (auto& [id, image] : m_hintImages) image->SetVisible(false);
}

void HintView::OnTapShowImage() {
    if (!m_toShowHintImage) return;
    m_toShowHintImage->SetVisible(!m_toShowHintImage->Visible());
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
    if (m_hintView) m_hintView->ShowView(id, text);
}

bool HintController::RemoveHint(const std::string& id) {
    return m_hintPersister && m_hintPersister->RemoveHint(id);
}

void TQHintRemover::SetupStateObserver(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) {
    m_hintController = FindSubController<HintController>(sceneStarter);
}

}  // namespace Velmora::Tapquest
