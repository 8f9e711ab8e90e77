/*
 * Declares the inventory bar's view, which keeps the selected item's id, the number of the bar on
 * show and the tweens that slide it. A controller and a localization manager are handed over
 * through Init, and until then both pointers are null. Item changes, selection, paging and
 * visibility come in as separate calls, while UpdateInventoryView takes the frame time.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "tapquest/InventoryData.h"
#include "tween/CTypedTween.h"

namespace Velmora::Locale {
class LocalizationManager;
}
namespace Velmora::Tween {
class CTweenChainer;
}
namespace Host {
struct Sprite;
}

namespace Velmora::Tapquest {

class InventoryController;
class InventoryBar;
class InventoryTrigger;
class InventoryLog;
class InventoryDiary;

// The bar at the bottom of the game screen: slides up to open and down to close, pages
// through bars of six slots, shows the selected item's name above itself.
class InventoryView final : public Host::Component {
public:
    static const std::string ShowBarTweenId;
    static const std::string HideBarTweenId;
    static constexpr float ShowTweenDuration = 0.3f;

    // Both are defined out of line because CTweenChainer is only forward-declared here, and a
    // unique_ptr cannot destroy an incomplete type.
    InventoryView();
    ~InventoryView() override;

    void Init(InventoryController& inventoryController, Locale::LocalizationManager* locManager);
    void UpdateInventoryView(float dt);
    void ShowHud(bool flag);
    void SetVisible(bool isVisible, bool force);
    bool SetSelectedInventory(const std::string& inventoryId, const std::string& textId);
    void ClearSelection();
    void AddInventory(const Host::Sprite* sprite, const InventoryUnitData& data, bool isNewEntry);
    // Empties the remembered id and nothing else, so neither the bars nor the items in them are
    // touched by this call.
    void RemoveCurrentSelectedInventory() { m_selectedInventoryId.clear(); }
    void RemoveAllInventory();
    void ShowNextInventoryBar();
    void ShowPrevInventoryBar();
    void SwapVisibilityBars(int newShownBar);
    void OnAddNewDiaryEntry();

    int CurrentBar() const { return m_curShownInventoryBar; }
    // Returns a reference to the member, so a caller that needs the id after the selection changes
    // must copy it first.
    const std::string& SelectedInventoryId() const { return m_selectedInventoryId; }
    bool IsSliding() const;
    void Fields(Host::FieldVisitor& v) override;

    // Content.
    std::vector<InventoryBar*> m_inventoryBars;
    InventoryTrigger* m_inventoryTrigger = nullptr;
    Host::SceneObject* m_hud = nullptr;
    InventoryLog* m_inventoryLog = nullptr;
    InventoryDiary* m_inventoryDiary = nullptr;
    std::vector<Host::SceneObject*> m_leftIconObjs;

    InventoryController* Controller() const { return m_inventoryController; }

private:
    InventoryController* m_inventoryController = nullptr;
    Locale::LocalizationManager* m_locManager = nullptr;
    int m_curShownInventoryBar = 0;
    std::string m_selectedInventoryId;
    Host::Vector2 m_initialInventoryPos{};
    float m_height = 0.0f;
    // Owned by the view, so the chainer and both slides are destroyed together with it.
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    std::unique_ptr<Tween::CTweenMove> m_showTween;
    std::unique_ptr<Tween::CTweenMove> m_hideTween;
};

}  // namespace Velmora::Tapquest
