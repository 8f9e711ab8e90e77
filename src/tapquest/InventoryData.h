#pragma once
// The records of the inventory: the items carried, the save file, and what the bar and its
// listeners are told.
#include <string>
#include <utility>
#include <vector>

#include "platform/Fields.h"

namespace Velmora::Tapquest {

class InventoryView;

// One carried item. Pick-ups own their record; the carried list holds copies after a load.
struct InventoryUnitData {
    std::string m_inventoryId;
    std::string m_spriteName;
    std::string m_textId;
    // Uses left before a use consumes the item; 0: the next use consumes it.
    int m_extraLife = 0;

    InventoryUnitData() = default;
    explicit InventoryUnitData(std::string inventoryId) : m_inventoryId(std::move(inventoryId)) {}
    InventoryUnitData(std::string spriteName, std::string inventoryId, std::string textId, int extraLife = 0)
        : m_inventoryId(std::move(inventoryId)),
          m_spriteName(std::move(spriteName)),
          m_textId(std::move(textId)),
          m_extraLife(extraLife) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_inventoryId", m_inventoryId);
        v("m_spriteName", m_spriteName);
        v("m_textId", m_textId);
        v("m_extraLife", m_extraLife);
    }
};

// The save file "inventorydata.txt": the carried items in pick-up order.
struct InventoryData {
    std::vector<InventoryUnitData> m_inventories;
    void Fields(Host::FieldVisitor& v) { v("m_inventories", m_inventories); }
};

struct AddInventoryEvent {
    std::string m_inventoryId;
    std::string m_textId;
    bool m_isNew = false;
    AddInventoryEvent() = default;
    AddInventoryEvent(std::string id, std::string textId, bool isNew)
        : m_inventoryId(std::move(id)), m_textId(std::move(textId)), m_isNew(isNew) {}
};

// A wrong item that earns a message of its own at one place.
struct ExceptionalNeedInventory {
    std::string m_inventoryId;
    std::string m_incorrectNotifId;
    void Fields(Host::FieldVisitor& v) {
        v("m_inventoryId", m_inventoryId);
        v("m_incorrectNotifId", m_incorrectNotifId);
    }
};

class IInventoryListener {
public:
    virtual ~IInventoryListener() = default;
    virtual void OnAddInventory(const AddInventoryEvent& ev) = 0;
    // The key is empty when the place has no special message for the item.
    virtual void OnWrongInventory(const std::string& incorrectNotifId) = 0;
};

// A slot of the bar (or the diary icon, which is set up and updated like one).
class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;
    virtual void SetupInventoryItem(InventoryView& iv) = 0;
    virtual void UpdateInventoryItem(float dt) = 0;
};

}  // namespace Velmora::Tapquest
