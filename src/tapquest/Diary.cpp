#include "tapquest/Diary.h"

#include <algorithm>

#include "audio/SfxManager.h"
#include "core/ISceneController.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "puzzle/PuzzleSfx.h"
#include "serialization/GamePersisters.h"
#include "tapquest/InventoryController.h"
#include "tapquest/TQGameController.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Tapquest {

bool NoteDiaryData::Exists(const std::string& id) const {
    return std::any_of(m_units.begin(), m_units.end(), [&](const DiaryUnitData& u) { return u.m_id == id; });
}

bool NoteDiaryPersister::AddDiaryUnit(const DiaryUnitData& unit) {
    if (m_model.Exists(unit.m_id)) return false;
    m_model.m_units.push_back(unit);
    return true;
}

std::optional<DiaryUnitData> NoteDiaryPersister::GetNext() {
    if (m_curShowingIdx + 1 >= static_cast<int>(m_model.m_units.size())) return std::nullopt;
    return m_model.m_units[static_cast<size_t>(++m_curShowingIdx)];
}

std::optional<DiaryUnitData> NoteDiaryPersister::GetPrev() {
    if (m_curShowingIdx <= 0 || m_curShowingIdx > static_cast<int>(m_model.m_units.size()))
        return std::nullopt;
    return m_model.m_units[static_cast<size_t>(--m_curShowingIdx)];
}

std::optional<DiaryUnitData> NoteDiaryPersister::GetLast() {
    const int count = static_cast<int>(m_model.m_units.size());
    if (count == 0 || count == m_curShowingIdx) return std::nullopt;
    m_curShowingIdx = count - 1;
    return m_model.m_units.back();
}

void NoteDiaryPersister::Reset(Serialization::IDataSerializer& serializer) {
    CPersister::Reset(serializer);
    m_curShowingIdx = 0;
}

void DiaryView::ShowDiary(const std::string& text) {
    if (m_diaryText) m_diaryText->SetText(text);
    m_isShowing = true;
}

void DiaryView::Clear() {
    if (m_diaryText) m_diaryText->SetText("");
    m_isShowing = false;
}

void DiaryView::ShowNext() {
    if (m_diaryController) m_diaryController->ShowNext(DiaryType::Diary);
}

void DiaryView::ShowPrev() {
    if (m_diaryController) m_diaryController->ShowPrev(DiaryType::Diary);
}

void DiaryController::StartSubGameController(ISceneStarter& sceneStarter, ITQGameController&) {
    Core::VelEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    m_persister = persisters ? persisters->GetPersister<NoteDiaryPersister>() : nullptr;
    m_localeManager = engine ? engine->GetSystem<Locale::LocalizationManager>() : nullptr;
    m_sfxManager = Puzzle::PuzzleSfx::Find(sceneStarter);
    if (m_diaryView) {
        m_diaryView->SetupDiary(*this);
        m_diaryView->Clear();
    }
}

bool DiaryController::AddDiary(DiaryType type, const std::string& id) {
    if (type != DiaryType::Diary || !m_persister) return false;
    if (!m_persister->AddDiaryUnit(DiaryUnitData(id))) return false;
    PlayTurnPageSound();
    return true;
}

void DiaryController::ShowLast() {
    if (!m_diaryView || !m_persister) return;
    // After a new game the list may be empty: then there is nothing to show, not a stale page.
    if (m_persister->GetModel().m_units.empty()) {
        m_diaryView->Clear();
        return;
    }
    if (m_diaryView->IsDiaryShowing()) return;
    if (auto unit = m_persister->GetLast()) m_diaryView->ShowDiary(GetLocaleText(unit->m_id));
}

void DiaryController::ShowNext(DiaryType type) {
    if (type != DiaryType::Diary || !m_persister || !m_diaryView) return;
    if (auto unit = m_persister->GetNext()) {
        m_diaryView->ShowDiary(GetLocaleText(unit->m_id));
        PlayTurnPageSound();
    }
}

void DiaryController::ShowPrev(DiaryType type) {
    if (type != DiaryType::Diary || !m_persister || !m_diaryView) return;
    if (auto unit = m_persister->GetPrev()) {
        m_diaryView->ShowDiary(GetLocaleText(unit->m_id));
        PlayTurnPageSound();
    }
}

std::string DiaryController::GetLocaleText(const std::string& id) const {
    return m_localeManager ? m_localeManager->GetLocalizedText(id) : id;
}

void DiaryController::PlayTurnPageSound() {
    Puzzle::PuzzleSfx::Play(m_sfxManager, m_turnPageSound, false);
}

TQPickDiary::TQPickDiary() = default;
TQPickDiary::~TQPickDiary() = default;

void TQPickDiary::StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) {
    // A page already collected (this puzzle restored as solved) takes no taps and plays nothing.
    if (puzzleable.PuzzleData().m_hasSolved) {
        Object().SetActive(false);
        return;
    }
    m_puzzleable = &puzzleable;
    m_diaryController = FindSubController<DiaryController>(sceneStarter);
    m_inventoryController = FindSubController<InventoryController>(sceneStarter);
    if (!m_isAutoPick) {
        m_tap = std::make_unique<UI::CTappable>(Object());
        m_tap->AddTapEvent([this](const Host::PointerEventData&) { Pick(); });
    }
}

void TQPickDiary::UpdateVariant(float dt) {
    if (!m_isAutoPick || m_hasSolved || !m_puzzleable || !m_puzzleable->CanPlay()) return;
    if (!m_pickDelay) {
        m_pickDelay = 0.0f;
        return;
    }
    *m_pickDelay += dt;
    if (*m_pickDelay > m_pickDelayTime) {
        m_pickDelay.reset();
        Pick();
    }
}

void TQPickDiary::Pick() {
    if (m_hasSolved || !m_puzzleable) return;
    m_hasSolved = true;
    Object().SetActive(false);
    // A page the diary already holds (a second pick-up of it) is not news: nothing plays.
    const bool added = m_diaryController && m_diaryController->AddDiary(DiaryType::Diary, m_id);
    if (added && m_inventoryController) m_inventoryController->OnAddNewDiary();
}

TQPickNoteSolution::TQPickNoteSolution() = default;
TQPickNoteSolution::~TQPickNoteSolution() = default;

void TQPickNoteSolution::StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) {
    if (puzzleable.PuzzleData().m_hasSolved) return;
    m_puzzleable = &puzzleable;
    Core::VelEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    m_persister = persisters ? persisters->GetPersister<NoteSolutionPersister>() : nullptr;
    m_tap = std::make_unique<UI::CTappable>(Object());
    m_tap->AddTapEvent([this](const Host::PointerEventData&) { Pick(); });
}

void TQPickNoteSolution::Pick() {
    if (m_hasSolved || !m_puzzleable || !m_puzzleable->CanPlay()) return;
    m_hasSolved = true;
    if (m_persister) m_persister->AddDiaryUnit(DiaryUnitData(m_noteSolutionId));
}

void TQNeedNoteSolution::InitObserver(Puzzle::IPuzzleEntity&, ISceneStarter& sceneStarter) {
    Core::VelEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    m_notePersister = persisters ? persisters->GetPersister<NoteSolutionPersister>() : nullptr;
    if (!m_notePersister)
        Host::Log::Error("TQNeedNoteSolution on " + Object().Path() + ": no note solutions kept");
}

}  // namespace Velmora::Tapquest
