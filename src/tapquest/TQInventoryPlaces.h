#pragma once
// The places of a scene that deal in items: one that needs an item, and one to pick up.
#include <memory>
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "platform/SceneObject.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tapquest/InventoryData.h"

namespace Velmora::UI {
class CTappable;
}

namespace Velmora::Tapquest {

class InventoryController;

// A place that takes one of some items: the selected item, when accepted, is used up (or
// loses an extra use), tags the puzzle and solves it.
class TQNeedInventory final : public Host::Component,
                              public Puzzle::IPuzzleableVariant,
                              public Puzzle::IPuzzleableSolveCondition {
public:
    TQNeedInventory();
    ~TQNeedInventory() override;
    void StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float) override {}
    bool HasSolved() const override { return m_hasSolved; }
    void ForceSolve() override {}
    void OnTap();
    void Fields(Host::FieldVisitor& v) override;

    std::vector<std::string> m_inventoryIds;
    std::vector<ExceptionalNeedInventory> m_exceptionalInventories;

private:
    Puzzle::IPuzzleableCore* m_puzzleable = nullptr;
    InventoryController* m_inventoryController = nullptr;
    std::unique_ptr<UI::CTappable> m_tap;
    bool m_hasSolved = false;
};

// An item lying in a scene: a tap (or, automatically, the first frame it may) puts it in
// the bar.
class TQPickInventory final : public Host::Component,
                              public Puzzle::IPuzzleableVariant,
                              public Puzzle::IPuzzleableSolveCondition {
public:
    static constexpr const char* m_defaultSoundId = "pick_inventory";
    TQPickInventory();
    ~TQPickInventory() override;
    void StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float) override;
    bool HasSolved() const override { return m_hasSolved; }
    void ForceSolve() override { Pick(); }
    void Pick();
    void Fields(Host::FieldVisitor& v) override;

    InventoryUnitData m_inventoryData;
    bool m_isAutoPick = false;
    bool m_useCustomPickSound = false;
    SfxData m_pickSound;

private:
    Puzzle::IPuzzleableCore* m_puzzleable = nullptr;
    InventoryController* m_inventoryController = nullptr;
    std::unique_ptr<UI::CTappable> m_tap;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Tapquest
