#pragma once
#include <vector>

#include "serialization/CPersister.h"
#include "tapquest/InventoryData.h"

namespace Velmora::Tapquest {

class InventoryPersister final : public Serialization::CPersister<InventoryData> {
public:
    static constexpr Serialization::PersisterFile kFile{"inventorydata", "inventory",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    InventoryPersister() : CPersister(kFile) {}

    // The record itself: the controller changes the carried list in place.
    InventoryData& Inventories() { return m_model; }
};

}  // namespace Velmora::Tapquest
