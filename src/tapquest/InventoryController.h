#pragma once
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "platform/SceneObject.h"
#include "tapquest/ITQGameController.h"
#include "tapquest/InventoryData.h"

namespace Velmora {
class SfxManager;
}
namespace Velmora::Core {
class VelEngine;
}

namespace Velmora::Tapquest {

class InventoryView;
class InventoryPersister;
class TQPuzzleController;

// The rules of the inventory: what is carried, what is selected, what a use consumes.
class InventoryController final : public Host::Component, public ITQSubGameController {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float dt) override;
    void Fields(Host::FieldVisitor& v) override;

    void ShowHud(bool flag);
    bool ToggleInventory();
    void SetShowing(bool isShowing) { m_isShowing = isShowing; }
    bool IsShowing() const { return m_isShowing; }
    void ShowInventory(bool flag, bool shouldForce);
    void OnAddNewDiary();

    bool AddInventory(const InventoryUnitData* inventoryData, bool isNewInventory);
    bool AddNewInventory(const InventoryUnitData* data, const SfxData& sound);
    void RemoveInventory(const std::string& inventory);
    void RemoveSelectedInventory();
    void RemoveAll();
    void RefreshInventories();
    const std::vector<InventoryUnitData>& Inventories() const;

    std::string GetExceptionalNotifId(const std::vector<ExceptionalNeedInventory>& exceptional) const;
    std::string MatchSelectedInventory(const std::vector<std::string>& candidates,
                                       const std::vector<ExceptionalNeedInventory>& exceptional,
                                       bool dontRemoveInventory);

    void AddInventoryListener(IInventoryListener* l) { m_inventoryListeners.push_back(l); }
    bool RemoveInventoryListener(IInventoryListener* l);

    std::string SelectedInventory;

    // Content.
    InventoryView* m_inventoryView = nullptr;
    SfxData m_showSound;
    SfxData m_addNoteSound;
    // Picking an item up from the bar or putting it back, using it where it fits, and trying
    // it where it does not: every use of the bar answers with a sound.
    SfxData m_selectSound;
    SfxData m_useSound;
    SfxData m_wrongSound;

    void PlaySelectSound() { Play(m_selectSound); }

private:
    void Play(const SfxData& sound);
    std::vector<InventoryUnitData>* List() const;

    Core::VelEngine* m_engine = nullptr;
    TQPuzzleController* m_puzzleController = nullptr;
    InventoryPersister* m_inventoryPersister = nullptr;
    SfxManager* m_sfxManager = nullptr;
    std::vector<IInventoryListener*> m_inventoryListeners;
    bool m_isShowing = false;
};

}  // namespace Velmora::Tapquest
