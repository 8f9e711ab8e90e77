/*
 * Keeps the carried items in the save record itself and makes the bar follow them. Adding and
 * removing edit that list in place and then rebuild the view from it through RefreshInventories. A
 * rebuild closes the bar and drops the selection, so whatever must end up open is opened after it.
 * The view writes back into this class: it sets SelectedInventory and the showing flag.
 * StartSubGameController has to run first, since it finds the persister, sets up the view and
 * fills it.
 */
#include "tapquest/InventoryController.h"

#include <algorithm>

#include "audio/SfxManager.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "puzzle/PuzzleSfx.h"
#include "serialization/GamePersisters.h"
#include "tapquest/InventoryPersister.h"
#include "tapquest/InventoryView.h"
#include "tapquest/TQPuzzleController.h"

namespace Velmora::Tapquest {

void InventoryController::Fields(Host::FieldVisitor& v) {
    v("m_inventoryView", m_inventoryView);
    v("m_showSound", m_showSound);
    v("m_addNoteSound", m_addNoteSound);
    v("m_selectSound", m_selectSound);
    v("m_useSound", m_useSound);
    v("m_wrongSound", m_wrongSound);
}

// Null until StartSubGameController has found the persister, and afterwards if there is none;
// callers test for that. The pointer leads into the save record, so a change through it changes
// what is saved.
std::vector<InventoryUnitData>* InventoryController::List() const {
    return m_inventoryPersister ? &m_inventoryPersister->Inventories().m_inventories : nullptr;
}

const std::vector<InventoryUnitData>& InventoryController::Inventories() const {
    static const std::vector<InventoryUnitData> none;
    return List() ? *List() : none;
}

void InventoryController::StartSubGameController(ISceneStarter& sceneStarter,
                                                 ITQGameController& gameController) {
    m_engine = sceneStarter.Engine();
    m_puzzleController = gameController.GetSubController<TQPuzzleController>();
    auto* persisters = m_engine ? m_engine->GetSystem<GamePersisters>() : nullptr;
    m_inventoryPersister = persisters ? persisters->GetPersister<InventoryPersister>() : nullptr;
    if (!m_inventoryPersister)
        Host::Log::Error("InventoryController: no InventoryPersister; items are not kept");
    Locale::LocalizationManager* locale =
        m_engine ? m_engine->GetSystem<Locale::LocalizationManager>() : nullptr;
    if (m_inventoryView) {
        m_inventoryView->Init(*this, locale);
    } else {
        Host::Log::Error("InventoryController on " + Object().Path() + " has no inventory view");
    }
    // One item per id: a save written by hand or by an older game may repeat one.
    if (auto* list = List()) {
        std::vector<std::string> seen;
        // Keeps the first of each id: A, B, A becomes A, B. erase hands back the next element, so
        // the iterator is advanced only when nothing was erased.
        for (auto it = list->begin(); it != list->end();) {
            if (std::find(seen.begin(), seen.end(), it->m_inventoryId) != seen.end()) {
                Host::Log::Error("inventory: the item '" + it->m_inventoryId +
                                 "' is carried twice; the second is dropped");
                it = list->erase(it);
                continue;
            }
            seen.push_back(it->m_inventoryId);
            ++it;
        }
    }
    // Filled only now: Init has set up the pages and the repeats are gone, so none takes a slot.
    if (m_inventoryView)
        for (const InventoryUnitData& item : Inventories())
            m_inventoryView->AddInventory(Host::Sprites::Find(item.m_spriteName), item, false);
    m_sfxManager = Puzzle::PuzzleSfx::Find(sceneStarter);
}

void InventoryController::UpdateSubGameController(float dt) {
    if (m_inventoryView) m_inventoryView->UpdateInventoryView(dt);
}

void InventoryController::Play(const SfxData& sound) {
    Puzzle::PuzzleSfx::Play(m_sfxManager, sound, false);
}

void InventoryController::ShowHud(bool flag) {
    if (m_inventoryView) m_inventoryView->ShowHud(flag);
}

// False means either that the bar is now closed or that the puzzle controller is busy and nothing
// changed. ShowInventory has neither the busy test nor the sound.
bool InventoryController::ToggleInventory() {
    if (m_puzzleController && m_puzzleController->IsBusy()) return false;
    m_isShowing = !m_isShowing;
    if (m_inventoryView) m_inventoryView->SetVisible(m_isShowing, false);
    Play(m_showSound);
    return m_isShowing;
}

void InventoryController::ShowInventory(bool flag, bool shouldForce) {
    m_isShowing = flag;
    if (m_inventoryView) m_inventoryView->SetVisible(flag, shouldForce);
}

void InventoryController::OnAddNewDiary() {
    Play(m_addNoteSound);
    // The bar opens first because the view's SetVisible hides the line of text; the other way
    // round, the new-entry text would be hidden as soon as it was shown.
    ShowInventory(true, false);
    if (m_inventoryView) m_inventoryView->OnAddNewDiaryEntry();
}

bool InventoryController::AddInventory(const InventoryUnitData* data, bool isNew) {
    auto* list = List();
    if (!data || !list) return false;
    // A pick-up adds its item once because it counts itself solved when it does. Records are not
    // told apart by address: a close-up built again may put its pick-up where a freed one was.
    for (const InventoryUnitData& carried : *list)
        if (carried.m_inventoryId == data->m_inventoryId) {
            Host::Log::Error("inventory: the item '" + data->m_inventoryId +
                             "' is already carried; not added twice");
            return false;
        }
    // The record behind data cannot lie in this list, or its id would have matched above, so
    // growing the list leaves data valid for the event below.
    list->push_back(*data);
    RefreshInventories();
    if (isNew) ShowInventory(true, false);
    const AddInventoryEvent ev(data->m_inventoryId, data->m_textId, isNew);
    // Copied: a listener may register or leave while it is told.
    const auto listeners = m_inventoryListeners;
    for (IInventoryListener* l : listeners) l->OnAddInventory(ev);
    return true;
}

bool InventoryController::AddNewInventory(const InventoryUnitData* data, const SfxData& sound) {
    if (!AddInventory(data, true)) return false;
    Play(sound);
    return true;
}

// Spends one use of the item. With m_extraLife 2, the first two calls count it down to 1 and 0,
// and the third erases it. The refresh runs even for an unknown id, so with a view the bar closes
// and the selection is lost in that case too.
void InventoryController::RemoveInventory(const std::string& id) {
    if (auto* list = List()) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const InventoryUnitData& d) { return d.m_inventoryId == id; });
        if (it != list->end()) {
            if (it->m_extraLife <= 0)
                list->erase(it);
            else
                --it->m_extraLife;
        }
    }
    RefreshInventories();
}

void InventoryController::RemoveSelectedInventory() {
    // Copied because the refresh inside RemoveInventory makes the view clear SelectedInventory.
    // Without a view the refresh returns early, and the clear below is what ends the selection.
    const std::string id = SelectedInventory;
    RemoveInventory(id);
    SelectedInventory.clear();
    if (m_inventoryView) m_inventoryView->ClearSelection();
}

void InventoryController::RemoveAll() {
    if (auto* list = List()) list->clear();
    RefreshInventories();
}

void InventoryController::RefreshInventories() {
    if (!m_inventoryView) return;
    // Emptying the view closes the bar, so the bag's next tap must open it, not close it again.
    m_inventoryView->RemoveAllInventory();
    m_isShowing = false;
    for (const InventoryUnitData& item : Inventories())
        m_inventoryView->AddInventory(Host::Sprites::Find(item.m_spriteName), item, false);
}

std::string InventoryController::GetExceptionalNotifId(
    const std::vector<ExceptionalNeedInventory>& exceptional) const {
    std::string id;
    // There is no break, so if an id is listed twice the last entry wins.
    for (const auto& e : exceptional)
        if (e.m_inventoryId == SelectedInventory) id = e.m_incorrectNotifId;
    return id;
}

// Tries the selected item against what a place accepts and returns the matching id, or an empty
// string. With nothing selected it returns at once, with no sound and no call to the listeners. A
// misfit leaves the item selected here, and with dontRemoveInventory a match does too.
std::string InventoryController::MatchSelectedInventory(
    const std::vector<std::string>& candidates, const std::vector<ExceptionalNeedInventory>& exceptional,
    bool dontRemoveInventory) {
    if (SelectedInventory.empty()) return {};
    std::string result;
    for (const std::string& candidate : candidates) {
        if (candidate != SelectedInventory) continue;
        result = candidate;
        if (!dontRemoveInventory) RemoveSelectedInventory();
        break;
    }
    if (!result.empty()) {
        Play(m_useSound);
        return result;
    }
    Play(m_wrongSound);
    const std::string notif = GetExceptionalNotifId(exceptional);
    const auto listeners = m_inventoryListeners;
    for (IInventoryListener* l : listeners) l->OnWrongInventory(notif);
    return {};
}

// Takes out one registration; a listener added twice stays in once.
bool InventoryController::RemoveInventoryListener(IInventoryListener* l) {
    auto it = std::find(m_inventoryListeners.begin(), m_inventoryListeners.end(), l);
    if (it == m_inventoryListeners.end()) return false;
    m_inventoryListeners.erase(it);
    return true;
}

}  // namespace Velmora::Tapquest
