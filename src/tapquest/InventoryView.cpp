/*
 * Shows the carried items as pages of slots in a bar that slides in and out. Opening, closing,
 * adding and emptying all go through SetVisible, which starts the slide, drops the selection,
 * returns to the first page and tells the controller whether the bar is showing. The selection is
 * held both here and in the controller's SelectedInventory, and SetSelectedInventory and
 * ClearSelection change the two together. Init has to come first, as it builds the tweens and sets
 * the controller pointer; UpdateInventoryView then moves the slide on.
 */
#include "tapquest/InventoryView.h"

#include <algorithm>

#include "locale/LocaleCode.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "tapquest/InventoryController.h"
#include "tapquest/InventoryParts.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Tapquest {

const std::string InventoryView::ShowBarTweenId = "onshowbar";
const std::string InventoryView::HideBarTweenId = "onhidebar";

InventoryView::InventoryView() = default;
InventoryView::~InventoryView() = default;

void InventoryView::Fields(Host::FieldVisitor& v) {
    v("m_inventoryBars", m_inventoryBars);
    v("m_inventoryTrigger", m_inventoryTrigger);
    v("m_hud", m_hud);
    v("m_inventoryLog", m_inventoryLog);
    v("m_inventoryDiary", m_inventoryDiary);
    v("m_leftIconObjs", m_leftIconObjs);
}

void InventoryView::Init(InventoryController& inventoryController, Locale::LocalizationManager* locManager) {
    Host::LayoutRect& rect = Object().Rect();
    // Put away, the bar goes down by its height as the widest phones may grow it for a finger.
    const auto* grown = Object().GetComponent<Host::FingerWide>();
    // A scale below 1 counts as 1. A bar 100 high with m_most 1.5 gives 150, so the hide tween's
    // target lies 150 below the open position.
    m_height = rect.Size().y * (grown ? std::max(grown->m_most, 1.0f) : 1.0f);
    // The position at this moment becomes the open one, so Init must run while the bar stands
    // there; after a hide it would record the lowered place.
    m_initialInventoryPos = rect.anchoredPosition;
    m_curShownInventoryBar = 0;

    m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
    m_tweener->AddTween(m_leftIconObjs, nullptr);
    using Tween::MoveData;
    const auto move = [&](const std::string& id, Host::Vector2 to) {
        return std::make_unique<Tween::CTweenMove>(Tween::CTweenMove::Params{
            .object = &Object(),
            .id = id,
            .type = Tween::TargetType::LayoutRect,
            .data = {MoveData(to, ShowTweenDuration, Tween::TweenType::To, Tween::Easing::Linear, 0.0f)}});
    };
    m_showTween = move(ShowBarTweenId, m_initialInventoryPos);
    m_hideTween = move(HideBarTweenId, {m_initialInventoryPos.x, m_initialInventoryPos.y - m_height});
    m_tweener->AddTween(m_showTween.get(), nullptr);
    m_tweener->AddTween(m_hideTween.get(), nullptr);

    int index = 0;
    for (InventoryBar* bar : m_inventoryBars) {
        if (!bar) continue;
        bar->Setup(*this, index);
        bar->SetShow(index == 0);
        ++index;
    }
    m_inventoryController = &inventoryController;
    if (m_inventoryTrigger) m_inventoryTrigger->Setup(inventoryController);
    if (m_inventoryDiary) m_inventoryDiary->SetupInventoryItem(*this);
    m_locManager = locManager;
    // Comes last because it needs the tweens, the trigger and the controller pointer set above. It
    // is forced, so the bar starts put away without a visible slide.
    SetVisible(false, true);
}

void InventoryView::UpdateInventoryView(float dt) {
    if (m_tweener) m_tweener->Update(dt);
    if (m_inventoryLog) m_inventoryLog->UpdateInventoryLog(dt);
    for (InventoryBar* bar : m_inventoryBars)
        if (bar) bar->UpdateBar(dt);
    // The diary icon is set up like a slot; it is updated like one when it is not on a page.
    if (m_inventoryDiary) m_inventoryDiary->UpdateInventoryItem(dt);
}

bool InventoryView::IsSliding() const {
    return m_tweener && m_tweener->IsPlaying();
}

void InventoryView::ShowHud(bool flag) {
    if (m_hud) m_hud->SetActive(flag);
}

void InventoryView::SetVisible(bool isVisible, bool force) {
    if (m_tweener) {
        m_tweener->PlayTween(isVisible ? ShowBarTweenId : HideBarTweenId, true);
        if (force) m_tweener->FastForward();
    }
    ClearSelection();
    // Both opening and closing return to page 0, which also undoes the page changes made by
    // AddInventory.
    SwapVisibilityBars(0);
    if (m_inventoryTrigger) m_inventoryTrigger->Toggle(isVisible);
    if (m_inventoryController) m_inventoryController->SetShowing(isVisible);
    if (!isVisible) {
        if (m_inventoryDiary) m_inventoryDiary->AnimateInventoryDiary(false);
        if (m_inventoryLog) m_inventoryLog->SetVisible(false);
    }
}

bool InventoryView::SetSelectedInventory(const std::string& inventoryId, const std::string& textId) {
    if (inventoryId.empty()) return false;
    // Has to come first, because it empties both stored ids and hides the line of text, all of
    // which are set below. The arguments must therefore not refer to m_selectedInventoryId or the
    // controller's SelectedInventory, or they would be empty when read.
    ClearSelection();
    m_selectedInventoryId = inventoryId;
    if (m_inventoryController) m_inventoryController->SelectedInventory = inventoryId;
    std::string name = m_locManager ? m_locManager->GetLocalizedText(textId) : textId;
    // A text that is not found shows its id instead.
    if (name == Locale::LocaleConstant::NotFoundLocaleText) name = textId;
    if (m_inventoryLog) m_inventoryLog->ShowLog(name, false);
    return true;
}

void InventoryView::ClearSelection() {
    for (InventoryBar* bar : m_inventoryBars)
        if (bar) bar->ClearSelection();
    m_selectedInventoryId.clear();
    if (m_inventoryController) m_inventoryController->SelectedInventory.clear();
    if (m_inventoryLog) m_inventoryLog->SetVisible(false);
}

void InventoryView::AddInventory(const Host::Sprite* sprite, const InventoryUnitData& data, bool isNewEntry) {
    bool placed = false;
    for (int i = 0; i < static_cast<int>(m_inventoryBars.size()); ++i) {
        InventoryBar* bar = m_inventoryBars[static_cast<size_t>(i)];
        if (!bar) continue;
        // Pages fill in order. With six slots each, the seventh item finds page 0 full, hides it
        // and goes to page 1; SetVisible below then brings page 0 back.
        if (bar->IsFull()) {
            bar->SetShow(false);
            continue;
        }
        m_curShownInventoryBar = i;
        bar->SetShow(true);
        bar->AddInventory(sprite, data, isNewEntry);
        placed = true;
        break;
    }
    if (!placed)
        Host::Log::Warning("inventory: every page is full; '" + data.m_inventoryId +
                           "' is carried but not shown");
    SetVisible(isNewEntry, false);
}

// Empties only the slots. The controller's list is untouched, and RefreshInventories fills the bar
// from it again.
void InventoryView::RemoveAllInventory() {
    for (InventoryBar* bar : m_inventoryBars)
        if (bar) bar->RemoveAllInventory();
    ClearSelection();
    SetVisible(false, false);
}

void InventoryView::ShowNextInventoryBar() {
    const int next = m_curShownInventoryBar + 1;
    if (next >= static_cast<int>(m_inventoryBars.size())) return;
    InventoryBar* cur = m_inventoryBars[static_cast<size_t>(m_curShownInventoryBar)];
    InventoryBar* nextBar = m_inventoryBars[static_cast<size_t>(next)];
    // Seven items allow the step from page 0 to page 1; six do not, since page 1 is still empty.
    // The bounds test above covers the current index too, as it is one lower.
    if (!cur || !nextBar || !cur->IsFull() || !nextBar->HasAtLeastOneItem()) return;
    SwapVisibilityBars(next);
}

void InventoryView::ShowPrevInventoryBar() {
    if (m_curShownInventoryBar <= 0) return;
    SwapVisibilityBars(m_curShownInventoryBar - 1);
}

void InventoryView::SwapVisibilityBars(int newShownBar) {
    // Also covers a bar without pages, where even the call with 0 from SetVisible has nothing to
    // index.
    if (newShownBar < 0 || newShownBar >= static_cast<int>(m_inventoryBars.size())) return;
    if (newShownBar == m_curShownInventoryBar) {
        // Make sure the page on show is the only one seen (after a rebuild hid the full ones).
        for (int i = 0; i < static_cast<int>(m_inventoryBars.size()); ++i)
            if (auto* bar = m_inventoryBars[static_cast<size_t>(i)]) bar->SetShow(i == newShownBar);
        return;
    }
    // An item must not stay selected on a page that is no longer seen.
    ClearSelection();
    if (auto* cur = m_inventoryBars[static_cast<size_t>(m_curShownInventoryBar)]) cur->SetShow(false);
    m_curShownInventoryBar = newShownBar;
    if (auto* bar = m_inventoryBars[static_cast<size_t>(newShownBar)]) bar->SetShow(true);
}

// Call it once the bar has been opened, since SetVisible hides the line of text. This text is
// asked to hide by itself, unlike an item's name, which stays until the selection ends.
void InventoryView::OnAddNewDiaryEntry() {
    if (m_inventoryDiary) m_inventoryDiary->AnimateInventoryDiary(true);
    std::string text = m_locManager ? m_locManager->GetLocalizedText("inv_new_entry") : "New entry";
    if (text == Locale::LocaleConstant::NotFoundLocaleText) text = "New entry";
    if (m_inventoryLog) m_inventoryLog->ShowLog(text, true);
}

}  // namespace Velmora::Tapquest
