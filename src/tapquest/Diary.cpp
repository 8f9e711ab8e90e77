/*
 * Collects diary entries and lets the player page through them. A picked-up writing passes its id
 * to DiaryController, which stores it in the persister for its DiaryType. The controller pairs one
 * view with one persister per type. A view's next and previous requests go to the controller,
 * which moves the persister's reading position and hands the resulting entry back to the view.
 * StartSubGameController has to build both maps before any of this has an effect.
 */
#include "tapquest/Diary.h"

#include <algorithm>
#include <set>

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

namespace {

bool HasUnit(const std::vector<DiaryUnitData>& units, const std::string& id) {
    return std::any_of(units.begin(), units.end(), [&](const DiaryUnitData& u) { return u.m_id == id; });
}

}  // namespace

bool NoteDiaryData::Exists(const std::string& id) const {
    return HasUnit(m_units, id);
}

bool NoteSolutionData::Exists(const std::string& id) const {
    return HasUnit(m_units, id);
}

// --- DiaryListPersister ---------------------------------------------------------------

template <class Record>
void DiaryListPersister<Record>::Init(Serialization::IDataSerializer& serializer) {
    // The pass below works on the model as the base Init leaves it, so this call comes first.
    Serialization::CPersister<Record>::Init(serializer);
    // A list that names one id twice (written by hand, or by an older build) would show that
    // page twice and page past the end: the first one stays, each repeat is one error line.
    auto& units = this->m_model.m_units;
    std::set<std::string> seen;
    std::vector<DiaryUnitData> kept;
    kept.reserve(units.size());
    for (DiaryUnitData& unit : units) {
        // The insertion fails for an id seen before, so the list a, b, a is kept as a, b in its
        // original order. The set has its own copies of the ids, so moving units out does not
        // disturb later comparisons.
        if (!seen.insert(unit.m_id).second) {
            const char* kind = this->File().kind ? this->File().kind : "diary";
            Host::Log::Error(std::string(kind) + " data: '" + unit.m_id + "' is listed twice in " +
                             this->File().Path() + "; the first one stays");
            continue;
        }
        kept.push_back(std::move(unit));
    }
    units = std::move(kept);
    // The position is an index into the list that was just rebuilt, so it starts again at the
    // first entry.
    m_curShowingIdx = 0;
}

template <class Record>
void DiaryListPersister<Record>::Reset(Serialization::IDataSerializer& serializer) {
    Serialization::CPersister<Record>::Reset(serializer);
    // An index kept from the old list could point past the end of the new one.
    m_curShowingIdx = 0;
}

template <class Record>
bool DiaryListPersister<Record>::AddDiaryUnit(const DiaryUnitData& unitData) {
    // False tells the caller that the entry was already held; DiaryController::AddDiary then stays
    // silent. A new entry goes to the end and leaves the reading position where it is.
    if (this->m_model.Exists(unitData.m_id)) return false;
    this->m_model.m_units.push_back(unitData);
    return true;
}

template <class Record>
std::optional<DiaryUnitData> DiaryListPersister<Record>::GetNext() {
    const auto& units = this->m_model.m_units;
    // With three entries, position 1 moves on to 2, and at 2 there is no next page. An empty list
    // stops here too, since 0 + 1 >= 0. The cast keeps the comparison signed.
    if (m_curShowingIdx + 1 >= static_cast<int>(units.size())) return std::nullopt;
    return units[static_cast<size_t>(++m_curShowingIdx)];
}

template <class Record>
std::optional<DiaryUnitData> DiaryListPersister<Record>::GetPrev() {
    const auto& units = this->m_model.m_units;
    // The position may equal the size because it is lowered before it is used: 3 with three
    // entries reads index 2.
    if (m_curShowingIdx <= 0 || m_curShowingIdx > static_cast<int>(units.size())) return std::nullopt;
    return units[static_cast<size_t>(--m_curShowingIdx)];
}

template <class Record>
std::optional<DiaryUnitData> DiaryListPersister<Record>::GetLast() {
    const auto& units = this->m_model.m_units;
    const int count = static_cast<int>(units.size());
    if (count == 0 || count == m_curShowingIdx) return std::nullopt;
    // The position moves along with the entry returned, so with four entries it becomes 3 and a
    // following GetPrev gives the third one.
    m_curShowingIdx = count - 1;
    return units.back();
}

// The template bodies live in this .cpp, so other sources can link only against the record types
// instantiated here. A new record type needs its own line.
template class DiaryListPersister<NoteDiaryData>;
template class DiaryListPersister<NoteSolutionData>;

// --- the views ------------------------------------------------------------------------

void WritePageNumber(Host::Text* text, int number, int count) {
    if (!text) return;
    // Gives for example "2 / 5"; with no entries the text is emptied instead of showing a page of
    // zero.
    text->SetText(count > 0 ? std::to_string(number) + " / " + std::to_string(count) : "");
}

void DiaryView::SetupDiary(DiaryController& controller) {
    m_diaryController = &controller;
    Clear();
}

void DiaryView::ShowDiary(const std::string& id) {
    // Without a controller there is nothing to translate with, so the id itself is shown.
    if (m_diaryText) m_diaryText->SetText(m_diaryController ? m_diaryController->GetLocaleText(id) : id);
    m_isShowing = true;
    if (m_emptyText) m_emptyText->SetActive(false);
}

void DiaryView::Clear() {
    if (m_diaryText) m_diaryText->SetText("");
    // ShowLast skips a view that is showing a page, so clearing this flag lets it open the newest
    // entry next time.
    m_isShowing = false;
    if (m_emptyText) m_emptyText->SetActive(true);
}

void DiaryView::ShowNext() {
    // The view does not know the reading position; the controller moves it and calls ShowDiary
    // back if there is another page.
    if (m_diaryController) m_diaryController->ShowNext(DiaryType::Diary);
}

void DiaryView::ShowPrev() {
    if (m_diaryController) m_diaryController->ShowPrev(DiaryType::Diary);
}

// --- NoteSolutionView -----------------------------------------------------------------

void NoteSolutionView::SetupDiary(DiaryController& controller) {
    m_diaryController = &controller;
    m_units.clear();
    if (m_unitGroup)
        for (DiaryUnit* unit : m_unitGroup->GetComponentsInChildren<DiaryUnit>(true)) {
            unit->Setup();
            // Hidden before the check for repeats, so a rejected picture is switched off as well.
            unit->Show(false);
            // One picture per note: a second one could never be shown.
            if (!m_units.emplace(unit->m_id, unit).second)
                Host::Log::Error("diary: a second note picture for '" + unit->m_id + "' on " +
                                 unit->Object().Path() + "; the first one stays");
        }
    Clear();
}

void NoteSolutionView::ShowDiary(const std::string& id) {
    // The old picture goes before the lookup, so two notes never overlap and an unknown id does
    // not leave the previous one on screen.
    if (m_curShowing) m_curShowing->Show(false);
    m_curShowing = nullptr;
    auto it = m_units.find(id);
    if (it != m_units.end()) {
        m_curShowing = it->second;
        m_curShowing->Show(true);
        m_isShowing = true;
    } else {
        Host::Log::Warning("diary: no picture for the note '" + id + "'");
    }
    // The placeholder also appears when the note has no picture, so the page is not left blank.
    if (m_emptyText) m_emptyText->SetActive(m_curShowing == nullptr);
}

void NoteSolutionView::UpdateDiaryView(float dt) {
    if (m_curShowing) m_curShowing->UpdateDiaryUnitView(dt);
}

void NoteSolutionView::Clear() {
    if (m_curShowing) m_curShowing->Show(false);
    m_curShowing = nullptr;
    m_isShowing = false;
    if (m_emptyText) m_emptyText->SetActive(true);
}

void NoteSolutionView::ShowNext() {
    if (m_diaryController) m_diaryController->ShowNext(DiaryType::NoteSolution);
}

void NoteSolutionView::ShowPrev() {
    if (m_diaryController) m_diaryController->ShowPrev(DiaryType::NoteSolution);
}

// --- DiaryController ------------------------------------------------------------------

void DiaryController::StartSubGameController(ISceneStarter& sceneStarter, ITQGameController&) {
    Core::VelEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    // Both maps are rebuilt on every start, so no view or persister from an earlier one remains in
    // them.
    m_diaryCollections.clear();
    for (Host::SceneObject* o : m_diaryViews) {
        auto* view = o ? o->GetComponent<IDiaryView>() : nullptr;
        if (!view) {
            Host::Log::Error("DiaryController on " + Object().Path() + ": " +
                             (o ? o->Path() : "a missing object") + " has no diary view");
            continue;
        }
        view->SetupDiary(*this);
        // A second view of a kind has been set up by now but stays out of the map, so ShowView and
        // the updates pass it by.
        if (!m_diaryCollections.emplace(view->Type(), view).second)
            Host::Log::Error("DiaryController on " + Object().Path() + ": a second view of one kind on " +
                             o->Path() + "; the first one stays");
    }
    m_diaryPersisters.clear();
    if (persisters) {
        // A persister that is not found gets no map entry. GetPersister then returns null for that
        // type, and adding or paging does nothing.
        if (auto* p = persisters->GetPersister<NoteDiaryPersister>()) m_diaryPersisters[DiaryType::Diary] = p;
        if (auto* p = persisters->GetPersister<NoteSolutionPersister>())
            m_diaryPersisters[DiaryType::NoteSolution] = p;
    }
    // Calls ShowView rather than ShowNoteDiary or ShowNoteSolution, which would play the page
    // sound as the scene starts.
    ShowView(m_defaultShowing);
    m_sfxManager = Puzzle::PuzzleSfx::Find(sceneStarter);
    m_localeManager = engine ? engine->GetSystem<Locale::LocalizationManager>() : nullptr;
}

void DiaryController::UpdateSubGameController(float dt) {
    for (auto& [type, view] : m_diaryCollections) view->UpdateDiaryView(dt);
}

IDiaryView* DiaryController::GetView(DiaryType type) const {
    auto it = m_diaryCollections.find(type);
    return it == m_diaryCollections.end() ? nullptr : it->second;
}

IDiaryPersister* DiaryController::GetPersister(DiaryType type) const {
    auto it = m_diaryPersisters.find(type);
    return it == m_diaryPersisters.end() ? nullptr : it->second;
}

bool DiaryController::AddDiary(DiaryType type, const std::string& id) {
    IDiaryPersister* persister = GetPersister(type);
    if (!persister) return false;
    // The sound below is played only for an entry that is really new. The view is not touched
    // here; ShowLast brings it up to date.
    if (!persister->AddDiaryUnit(DiaryUnitData(id))) return false;
    PlayTurnPageSound();
    return true;
}

void DiaryController::ShowView(DiaryType diaryType) {
    m_shownView = diaryType;
    // Views of every other type are switched off in the same pass, so at most one is active.
    for (auto& [type, view] : m_diaryCollections) view->SetActive(type == diaryType);
}

void DiaryController::ShowLast() {
    for (auto& [type, view] : m_diaryCollections) {
        IDiaryPersister* persister = GetPersister(type);
        if (!persister) continue;
        // After a new game the list may be empty: then there is nothing to show, not a stale page.
        if (persister->Count() == 0) {
            view->Clear();
            continue;
        }
        // A view with an open page keeps it, so the reader returns to where they left off.
        if (view->IsDiaryShowing()) continue;
        if (auto unit = persister->GetLast()) view->ShowDiary(unit->m_id);
    }
    // Entries found since the last reading change the count even where the page stays.
    for (auto& [type, view] : m_diaryCollections) UpdatePageNumber(type);
}

void DiaryController::UpdatePageNumber(DiaryType type) {
    IDiaryPersister* persister = GetPersister(type);
    IDiaryView* view = GetView(type);
    // Positions count from 0 and page numbers from 1: position 2 of five entries is passed on as 3
    // and 5.
    if (persister && view)
        view->ShowPageNumber(persister->ReadingPosition() + 1, static_cast<int>(persister->Count()));
}

void DiaryController::ShowNext(DiaryType type) {
    IDiaryPersister* persister = GetPersister(type);
    IDiaryView* view = GetView(type);
    if (!persister || !view) return;
    // On the last page GetNext returns nothing, so page, number and sound all stay as they are.
    if (auto unit = persister->GetNext()) {
        view->ShowDiary(unit->m_id);
        UpdatePageNumber(type);
        PlayTurnPageSound();
    }
}

void DiaryController::ShowPrev(DiaryType type) {
    IDiaryPersister* persister = GetPersister(type);
    IDiaryView* view = GetView(type);
    if (!persister || !view) return;
    // On the first page GetPrev returns nothing, and the call has no effect.
    if (auto unit = persister->GetPrev()) {
        view->ShowDiary(unit->m_id);
        UpdatePageNumber(type);
        PlayTurnPageSound();
    }
}

void DiaryController::ShowNoteDiary() {
    ShowView(DiaryType::Diary);
    PlayTurnPageSound();
}

void DiaryController::ShowNoteSolution() {
    ShowView(DiaryType::NoteSolution);
    PlayTurnPageSound();
}

std::string DiaryController::GetLocaleText(const std::string& id) const {
    // Before the locale manager is found, or without one, the id stands in for its text.
    return m_localeManager ? m_localeManager->GetLocalizedText(id) : id;
}

void DiaryController::PlayTurnPageSound() {
    Puzzle::PuzzleSfx::Play(m_sfxManager, m_turnPageSound, false);
}

// --- TQPickWriting --------------------------------------------------------------------

TQPickWriting::TQPickWriting() = default;
// Defined here because destroying the unique_ptr to CTappable needs the complete type, which this
// source includes.
TQPickWriting::~TQPickWriting() = default;

void TQPickWriting::StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) {
    // Already collected (this puzzle restored as solved): no taps, no timer, nothing plays.
    if (puzzleable.PuzzleData().m_hasSolved) {
        if (HidesOnPick()) Object().SetActive(false);
        return;
    }
    // Set only for a writing that can still be picked. Pick and UpdateVariant take a null pointer
    // to mean there is nothing to do.
    m_puzzleable = &puzzleable;
    m_diaryController = FindSubController<DiaryController>(sceneStarter);
    m_inventoryController = FindSubController<InventoryController>(sceneStarter);
    if (!m_isAutoPick) {
        m_tap = std::make_unique<UI::CTappable>(Object());
        m_tap->AddTapEvent([this](const Host::PointerEventData&) {
            if (TapsWhileBlocked() || (m_puzzleable && m_puzzleable->CanPlay())) Pick();
        });
    }
}

void TQPickWriting::UpdateVariant(float dt) {
    // While the puzzle cannot be played the elapsed time is kept, not reset, so the countdown
    // pauses and then goes on.
    if (!m_isAutoPick || m_hasSolved || !m_puzzleable || !m_puzzleable->CanPlay()) return;
    // The timer starts in the first playable frame and counts from the next one.
    if (!m_pickDelay) {
        // An empty optional means the timer has not started, which 0 could not express.
        m_pickDelay = 0.0f;
        return;
    }
    *m_pickDelay += dt;
    // With a delay time of 0.5 and frames of 0.25, the first frame starts the timer, the third
    // reaches 0.5, which is not yet more, and the fourth picks at 0.75.
    if (*m_pickDelay > m_pickDelayTime) {
        m_pickDelay.reset();
        Pick();
    }
}

void TQPickWriting::Pick() {
    if (m_hasSolved || !m_puzzleable) return;
    // Set before anything else happens, so a further tap or timer tick returns at the check above.
    m_hasSolved = true;
    if (HidesOnPick()) Object().SetActive(false);
    // An entry the diary already holds (a second pick-up of it) is not news: nothing plays.
    const bool added = m_diaryController && m_diaryController->AddDiary(PickType(), PickId());
    // The inventory is told only when the diary accepted the entry; a missing controller counts as
    // not added.
    if (added && m_inventoryController) m_inventoryController->OnAddNewDiary();
}

// --- TQNeedNoteSolution ---------------------------------------------------------------

void TQNeedNoteSolution::InitObserver(Puzzle::IPuzzleEntity&, ISceneStarter& sceneStarter) {
    Core::VelEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    // A missing engine, persister system or note persister all end as null here and share the one
    // error below.
    m_notePersister = persisters ? persisters->GetPersister<NoteSolutionPersister>() : nullptr;
    if (!m_notePersister)
        Host::Log::Error("TQNeedNoteSolution on " + Object().Path() + ": no note solutions kept");
}

}  // namespace Velmora::Tapquest
