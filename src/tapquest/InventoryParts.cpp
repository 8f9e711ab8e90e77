/*
 * Turns carried items into tappable slots and shows their state. A bar collects its slots, creates
 * those it lacks from a template, and puts an item in the first slot without a picture. A tap on a
 * slot goes to the view, which clears the old selection and passes the id to the controller; only
 * then does the slot light its border. The trigger's tap goes the other way, calling the
 * controller, which moves the view. The diary icon and the log advance their tweens only through
 * the view's update calls. Taps work once the setup methods have run.
 */
#include "tapquest/InventoryParts.h"

#include <algorithm>

#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "tapquest/InventoryController.h"
#include "tapquest/InventoryView.h"
#include "tapquest/TQConstants.h"
#include "tween/CTweenChainer.h"
#include "ui/ImageExtensions.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Tapquest {

// --- InventoryBar ---------------------------------------------------------------------

void InventoryBar::Fields(Host::FieldVisitor& v) {
    v("m_slotTemplate", m_slotTemplate);
    v("m_alphaGroup", m_alphaGroup);
}

void InventoryBar::Setup(InventoryView& iv, int) {
    m_inventoryView = &iv;
    m_inventoryItems = Object().GetComponentsInChildren<IInventoryItem>(true);
    // Anything that is an IInventoryItem counts here, a diary icon on the page included. Four
    // found children leave 6 - 4 = 2 slots to create; six or more leave none.
    int missing = MaxInventoryItem - static_cast<int>(m_inventoryItems.size());
    for (; missing > 0 && !m_slotTemplate.path.empty(); --missing) {
        Host::SceneObject* slot = Host::Content::Instantiate(m_slotTemplate.path, &Object());
        auto* item = slot ? slot->GetComponentInChildren<IInventoryItem>(true) : nullptr;
        if (!item) {
            Host::Log::Error("inventory bar " + Object().Path() + ": the slot template '" +
                             m_slotTemplate.path + "' has no slot");
            break;
        }
        m_inventoryItems.push_back(item);
    }
    for (IInventoryItem* item : m_inventoryItems) item->SetupInventoryItem(iv);
}

void InventoryBar::UpdateBar(float dt) {
    for (IInventoryItem* item : m_inventoryItems) item->UpdateInventoryItem(dt);
}

// Only InventoryItem slots count, so a diary icon neither fills nor frees a page. A page without
// slots counts as full, which makes the view pass over it.
bool InventoryBar::IsFull() const {
    for (IInventoryItem* i : m_inventoryItems)
        if (auto* slot = dynamic_cast<InventoryItem*>(i); slot && slot->IsAvailable()) return false;
    return true;
}

bool InventoryBar::HasAtLeastOneItem() const {
    for (IInventoryItem* i : m_inventoryItems)
        if (auto* slot = dynamic_cast<InventoryItem*>(i); slot && !slot->IsAvailable()) return true;
    return false;
}

InventoryItem* InventoryBar::GetAvailableInventoryItem() {
    for (IInventoryItem* i : m_inventoryItems)
        if (auto* slot = dynamic_cast<InventoryItem*>(i); slot && slot->IsAvailable()) {
            if (slot->m_content) slot->m_content->Rect().localScale = {1, 1, 1};
            return slot;
        }
    return nullptr;
}

// Does nothing when no slot is free; the view checks IsFull first.
void InventoryBar::AddInventory(const Host::Sprite* sprite, const InventoryUnitData& data, bool isNewEntry) {
    if (InventoryItem* slot = GetAvailableInventoryItem()) slot->SetContent(sprite, data, isNewEntry);
}

InventoryItem* InventoryBar::GetInventoryItemByIndex(int index) const {
    int n = 0;
    for (IInventoryItem* i : m_inventoryItems)
        if (auto* slot = dynamic_cast<InventoryItem*>(i)) {
            if (n == index) return slot;
            ++n;
        }
    return nullptr;
}

InventoryItem* InventoryBar::GetInventoryItemById(const std::string& id) const {
    for (IInventoryItem* i : m_inventoryItems)
        if (auto* slot = dynamic_cast<InventoryItem*>(i);
            slot && !slot->IsAvailable() && slot->InventoryId == id)
            return slot;
    return nullptr;
}

void InventoryBar::RemoveInventory(const std::string& inventoryId) {
    InventoryItem* slot = GetInventoryItemById(inventoryId);
    if (!slot) return;
    // The emptied slot goes to the end, so the later items move one place forward.
    slot->Object().SetAsLastSibling();
    // The list follows the sibling order, since index lookups and the search for a free slot walk
    // the list. Removing A from A, B, C leaves B, C and the empty slot.
    auto it = std::find(m_inventoryItems.begin(), m_inventoryItems.end(), static_cast<IInventoryItem*>(slot));
    if (it != m_inventoryItems.end()) {
        m_inventoryItems.erase(it);
        m_inventoryItems.push_back(slot);
    }
    slot->Empty();
}

void InventoryBar::RemoveFirstIndexInventory() {
    // The id passed is the slot's own string; RemoveInventory reads it for the lookup before Empty
    // clears it.
    if (InventoryItem* first = GetInventoryItemByIndex(0); first && !first->IsAvailable())
        RemoveInventory(first->InventoryId);
}

void InventoryBar::RemoveAllInventory() {
    for (IInventoryItem* i : m_inventoryItems)
        if (auto* slot = dynamic_cast<InventoryItem*>(i)) slot->Empty();
}

// A hidden page stays active and keeps its items; it turns transparent and stops taking input. The
// group is looked up on the same object when the content names none.
void InventoryBar::SetShow(bool flag) {
    if (!m_alphaGroup) m_alphaGroup = Object().GetComponent<Host::AlphaGroup>();
    if (!m_alphaGroup) return;
    m_alphaGroup->alpha = flag ? 1.0f : 0.0f;
    m_alphaGroup->interactable = flag;
    m_alphaGroup->blocksRaycasts = flag;
}

void InventoryBar::ClearSelection() {
    for (IInventoryItem* i : m_inventoryItems)
        if (auto* slot = dynamic_cast<InventoryItem*>(i)) slot->ClearSelection();
}

// --- InventoryItem --------------------------------------------------------------------

InventoryItem::InventoryItem() = default;
// Defined here because unique_ptr needs the complete CTappable to destroy it, and the header only
// declares that type.
InventoryItem::~InventoryItem() = default;

void InventoryItem::Fields(Host::FieldVisitor& v) {
    v("m_border", m_border);
    v("m_content", m_content);
}

void InventoryItem::SetupInventoryItem(InventoryView& iv) {
    m_inventoryView = &iv;
    // One handler per slot however often this runs; a second one would undo the selection within
    // the same tap.
    if (!m_tap) {
        m_tap = std::make_unique<UI::CTappable>(Object());
        m_tap->AddTapEvent([this](const Host::PointerEventData&) { OnSelect(); });
    }
    Empty();
}

void InventoryItem::Empty() {
    ClearSelection();
    InventoryId.clear();
    TextId.clear();
    if (m_content) {
        m_content->SetSprite(nullptr);
        m_content->enabled = false;
    }
}

// The picture decides, not the id, so SetContent and Empty are what take and free a slot.
bool InventoryItem::IsAvailable() const {
    return !m_content || !m_content->sprite;
}

// The border's active flag is the slot's only record of being selected.
bool InventoryItem::IsSelected() const {
    return m_border && m_border->Object().ActiveSelf();
}

// A tap on the selected slot deselects it; a tap on another one moves the selection. An empty slot
// makes no sound.
void InventoryItem::OnSelect() {
    if (IsAvailable() || !m_inventoryView) return;
    if (InventoryController* controller = m_inventoryView->Controller()) controller->PlaySelectSound();
    if (IsSelected()) {
        ClearSelection();
        m_inventoryView->ClearSelection();
        return;
    }
    // The view clears the borders on its pages before it answers, so this border is lit
    // afterwards; the other way round it would go dark at once.
    if (m_inventoryView->SetSelectedInventory(InventoryId, TextId) && m_border)
        m_border->Object().SetActive(true);
}

void InventoryItem::ClearSelection() {
    if (m_border) m_border->Object().SetActive(false);
}

void InventoryItem::SetContent(const Host::Sprite* sprite, const InventoryUnitData& data, bool) {
    if (m_content) {
        m_content->SetSprite(sprite);
        if (sprite) ImageExtensions::SetMaxSize(*m_content, TQConstants::MaxInventorySize);
        m_content->enabled = sprite != nullptr;
    }
    if (!sprite)
        Host::Log::Error("inventory: no picture '" + data.m_spriteName + "' for the item '" +
                         data.m_inventoryId + "'");
    SetData(data);
}

void InventoryItem::SetData(const InventoryUnitData& data) {
    InventoryId = data.m_inventoryId;
    TextId = data.m_textId;
}

// --- InventoryDiary -------------------------------------------------------------------

const std::string InventoryDiary::OpenDiaryTweenId = "onopen";
const std::string InventoryDiary::CloseDiaryTweenId = "onclose";

InventoryDiary::InventoryDiary() = default;
InventoryDiary::~InventoryDiary() = default;

void InventoryDiary::SetupInventoryItem(InventoryView&) {
    m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
    m_tweener->AddTween(&Object(), nullptr, true);
}

void InventoryDiary::UpdateInventoryItem(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void InventoryDiary::AnimateInventoryDiary(bool isPlay) {
    if (!m_tweener) return;
    // Stopped first so that opening and closing do not run side by side in the simultaneous
    // chainer.
    m_tweener->Stop();
    m_tweener->PlayTween(isPlay ? OpenDiaryTweenId : CloseDiaryTweenId, false);
}

// --- InventoryTrigger -----------------------------------------------------------------

InventoryTrigger::InventoryTrigger() = default;
InventoryTrigger::~InventoryTrigger() = default;

void InventoryTrigger::Fields(Host::FieldVisitor& v) {
    v("m_image", m_image);
    v("m_sprites", m_sprites);
}

void InventoryTrigger::Setup(InventoryController& inventCont) {
    m_inventoryController = &inventCont;
    // Created once, as two handlers would toggle the bar twice per tap and leave it unchanged. The
    // controller is read at tap time, so a later Setup can replace it.
    if (!m_tap) {
        m_tap = std::make_unique<UI::CTappable>(Object());
        m_tap->AddTapEvent([this](const Host::PointerEventData&) {
            if (m_inventoryController) ChangeSprite(m_inventoryController->ToggleInventory() ? 1 : 0);
        });
    }
}

// An index outside m_sprites leaves the picture as it is, so a button without sprites still
// toggles the bar.
void InventoryTrigger::ChangeSprite(int spriteIdx) {
    if (!m_image || spriteIdx < 0 || spriteIdx >= static_cast<int>(m_sprites.size())) return;
    m_image->SetSpriteByName(m_sprites[static_cast<size_t>(spriteIdx)]);
    if (m_image->sprite) ImageExtensions::SetMaxSize(*m_image, 160.0f);
}

// --- InventoryLog ---------------------------------------------------------------------

InventoryLog::InventoryLog() = default;
InventoryLog::~InventoryLog() = default;

void InventoryLog::Fields(Host::FieldVisitor& v) {
    v("m_text", m_text);
    v("m_alphaGroup", m_alphaGroup);
    v("FadeDuration", FadeDuration);
}

// Each text fades in from nothing. With FadeDuration 0.2 the step to full alpha takes 0.2, and
// shouldAutoHide adds a step back to 0 that takes 4 * 0.2 = 0.8. Without an alpha group just the
// text is set.
void InventoryLog::ShowLog(const std::string& text, bool shouldAutoHide) {
    if (m_text) m_text->SetText(text);
    if (!m_alphaGroup) return;
    m_alphaGroup->alpha = 0.0f;
    std::vector<Tween::FadeData> steps{Tween::FadeData(1.0f, FadeDuration, Tween::Easing::Linear, 0.0f)};
    if (shouldAutoHide) steps.emplace_back(0.0f, 4.0f * FadeDuration, Tween::Easing::Linear, 1.0f);
    m_fadingTween =
        std::make_unique<Tween::CTweenFade>(Tween::CTweenFade::Params{.object = &m_alphaGroup->Object(),
                                                                      .id = std::string("inventorylog"),
                                                                      .type = Tween::TargetType::AlphaGroup,
                                                                      .data = std::move(steps)});
    m_fadingTween->Play();
    m_fading = true;
}

void InventoryLog::SetVisible(bool flag) {
    // Dropping the tween keeps a running fade from overwriting the alpha set below.
    m_fadingTween.reset();
    m_fading = false;
    if (m_alphaGroup) m_alphaGroup->alpha = flag ? 1.0f : 0.0f;
}

void InventoryLog::UpdateInventoryLog(float dt) {
    if (!m_fading || !m_fadingTween) return;
    if (!m_fadingTween->UpdateTween(dt)) m_fading = false;
}

}  // namespace Velmora::Tapquest
