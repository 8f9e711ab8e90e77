#pragma once
// The pieces of the inventory bar: a page of slots, a slot, the diary icon, the open/close
// button and the line of text above the bar.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "tapquest/InventoryData.h"
#include "tween/CTypedTween.h"

namespace Host {
struct Sprite;
class Image;
class Text;
class AlphaGroup;
}  // namespace Host
namespace Velmora::Tween {
class CTweenChainer;
}
namespace Velmora::UI {
class CTappable;
}

namespace Velmora::Tapquest {

class InventoryController;
class InventoryItem;

// One page of the bar: six slots, shown or hidden as a whole.
class InventoryBar final : public Host::Component {
public:
    static constexpr int MaxInventoryItem = 6;

    void Setup(InventoryView& iv, int idx);
    void UpdateBar(float dt);
    bool IsFull() const;
    bool HasAtLeastOneItem() const;
    void AddInventory(const Host::Sprite* sprite, const InventoryUnitData& data, bool isNewEntry);
    InventoryItem* GetAvailableInventoryItem();
    void RemoveInventory(const std::string& inventoryId);
    void RemoveFirstIndexInventory();
    void RemoveAllInventory();
    InventoryItem* GetInventoryItemByIndex(int index) const;
    InventoryItem* GetInventoryItemById(const std::string& id) const;
    bool IsInventoryItemInBar(const std::string& id) const { return GetInventoryItemById(id) != nullptr; }
    void SetShow(bool flag);
    void ClearSelection();
    const std::vector<IInventoryItem*>& Items() const { return m_inventoryItems; }
    void Fields(Host::FieldVisitor& v) override;

    // Content.
    Host::TemplateRef m_slotTemplate;
    Host::AlphaGroup* m_alphaGroup = nullptr;

private:
    InventoryView* m_inventoryView = nullptr;
    std::vector<IInventoryItem*> m_inventoryItems;
};

// A slot: the item's picture, and the frame shown while it is the selection.
class InventoryItem final : public Host::Component, public IInventoryItem {
public:
    InventoryItem();
    ~InventoryItem() override;
    void SetupInventoryItem(InventoryView& iv) override;
    void UpdateInventoryItem(float) override {}
    bool IsAvailable() const;
    void OnSelect();
    void ClearSelection();
    bool IsSelected() const;
    void SetContent(const Host::Sprite* sprite, const InventoryUnitData& data, bool isNewEntry);
    void SetData(const InventoryUnitData& data);
    void Empty();
    void Fields(Host::FieldVisitor& v) override;

    std::string InventoryId;
    std::string TextId;
    // Content.
    Host::Image* m_border = nullptr;
    Host::Image* m_content = nullptr;

private:
    InventoryView* m_inventoryView = nullptr;
    std::unique_ptr<UI::CTappable> m_tap;
};

// The diary icon at the end of the bar; it plays "onopen" when a new entry comes in.
class InventoryDiary final : public Host::Component, public IInventoryItem {
public:
    static const std::string OpenDiaryTweenId;
    static const std::string CloseDiaryTweenId;
    InventoryDiary();
    ~InventoryDiary() override;
    void SetupInventoryItem(InventoryView& iv) override;
    void UpdateInventoryItem(float dt) override;
    void AnimateInventoryDiary(bool isPlay);

private:
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
};

// The button that opens and closes the bar; its picture follows the state.
class InventoryTrigger final : public Host::Component {
public:
    InventoryTrigger();
    ~InventoryTrigger() override;
    void Setup(InventoryController& inventCont);
    void ChangeSprite(int spriteIdx);
    void Toggle(bool flag) { ChangeSprite(flag ? 1 : 0); }
    void Fields(Host::FieldVisitor& v) override;

    Host::Image* m_image = nullptr;
    std::vector<std::string> m_sprites;  // 0: closed, 1: open

private:
    InventoryController* m_inventoryController = nullptr;
    std::unique_ptr<UI::CTappable> m_tap;
};

// The line above the bar: the selected item's name, or "New entry" for a moment.
class InventoryLog final : public Host::Component {
public:
    InventoryLog();
    ~InventoryLog() override;
    void ShowLog(const std::string& text, bool shouldAutoHide);
    void SetVisible(bool flag);
    void UpdateInventoryLog(float dt);
    bool IsFading() const { return m_fading; }
    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_text = nullptr;
    Host::AlphaGroup* m_alphaGroup = nullptr;
    float FadeDuration = 0.2f;

private:
    std::unique_ptr<Tween::CTweenFade> m_fadingTween;
    bool m_fading = false;
};

}  // namespace Velmora::Tapquest
