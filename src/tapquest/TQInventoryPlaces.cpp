/*
 * Lets a tap on a scene object spend an item or collect one, and reports the outcome to the puzzle
 * through HasSolved. StartVariant hides the object if its puzzle was solved before; otherwise it
 * finds the inventory and sets up the tap. A later tap acts only while the puzzle can be played
 * and this place is not yet solved.
 */
#include "tapquest/TQInventoryPlaces.h"

#include "platform/Log.h"
#include "tapquest/InventoryController.h"
#include "tapquest/TQGameController.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Tapquest {

// --- TQNeedInventory ------------------------------------------------------------------

TQNeedInventory::TQNeedInventory() = default;
// Defined here because unique_ptr needs the complete CTappable to delete it, and the header only
// declares that class.
TQNeedInventory::~TQNeedInventory() = default;

void TQNeedInventory::Fields(Host::FieldVisitor& v) {
    v("m_inventoryIds", m_inventoryIds);
    v("m_exceptionalInventories", m_exceptionalInventories);
}

void TQNeedInventory::StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) {
    if (puzzleable.PuzzleData().m_hasSolved) {
        Object().SetActive(false);
        return;
    }
    // Left null for a puzzle already solved, which makes OnTap return at once.
    m_puzzleable = &puzzleable;
    m_inventoryController = FindSubController<InventoryController>(sceneStarter);
    m_tap = std::make_unique<UI::CTappable>(Object());
    m_tap->AddTapEvent([this](const Host::PointerEventData&) { OnTap(); });
}

void TQNeedInventory::OnTap() {
    if (!m_puzzleable || m_hasSolved || !m_puzzleable->CanPlay()) return;
    const std::string used = m_inventoryController ? m_inventoryController->MatchSelectedInventory(
                                                         m_inventoryIds, m_exceptionalInventories, false)
                                                   : std::string();
    if (!used.empty()) {
        // The string returned by the match is kept as a tag in the puzzle's data, recording which
        // item was used.
        m_puzzleable->PuzzleData().tags.push_back(used);
        m_hasSolved = true;
        Object().SetActive(false);
        return;
    }
    // Reached when nothing was accepted. Only a tap with no item selected, or without an
    // inventory, is broadcast as unsolved; a refused item causes no broadcast here.
    if (!m_inventoryController || m_inventoryController->SelectedInventory.empty())
        m_puzzleable->BroadcastUnsolved();
}

// --- TQPickInventory ------------------------------------------------------------------

TQPickInventory::TQPickInventory() = default;
TQPickInventory::~TQPickInventory() = default;

void TQPickInventory::Fields(Host::FieldVisitor& v) {
    v("m_inventoryData", m_inventoryData);
    v("m_isAutoPick", m_isAutoPick);
    v("m_useCustomPickSound", m_useCustomPickSound);
    v("m_pickSound", m_pickSound);
}

void TQPickInventory::StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) {
    m_puzzleable = &puzzleable;
    if (puzzleable.PuzzleData().m_hasSolved) {
        Object().SetActive(false);
        return;
    }
    m_inventoryController = FindSubController<InventoryController>(sceneStarter);
    if (!m_inventoryController)
        Host::Log::Error("TQPickInventory on " + Object().Path() + ": no InventoryController in the scene");
    if (!m_isAutoPick) {
        m_tap = std::make_unique<UI::CTappable>(Object());
        m_tap->AddTapEvent([this](const Host::PointerEventData&) { Pick(); });
    }
    // Replaces the name alone; the other settings of m_pickSound stay as the content gave them.
    if (!m_useCustomPickSound) m_pickSound.m_sfxName = m_defaultSoundId;
}

void TQPickInventory::UpdateVariant(float) {
    // Tried on each update, because Pick does nothing until the puzzle can be played.
    if (m_isAutoPick && !m_hasSolved) Pick();
}

void TQPickInventory::Pick() {
    if (!m_puzzleable || m_hasSolved || !m_puzzleable->CanPlay()) return;
    // Set before the item is handed over, so another tap, update or ForceSolve cannot add it
    // twice.
    m_hasSolved = true;
    Object().SetActive(false);
    if (m_inventoryController) m_inventoryController->AddNewInventory(&m_inventoryData, m_pickSound);
}

}  // namespace Velmora::Tapquest
