/*
 * Gathers the tapping units of a puzzle, binds them to one gate for taps, and saves their state
 * with a delay. An admitted tap raises m_tapped; each update then looks for units that are still
 * settling, and the save happens on the first update that finds none.
 */
#include "puzzle/kinds/PuzzleTapping.h"

#include "platform/ComponentRegistry.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/TapAnimUnit.h"
#include "puzzle/kinds/TapDialUnit.h"
#include "puzzle/kinds/TapDialUnitTapArea.h"
#include "puzzle/kinds/TapNumberUnit.h"
#include "puzzle/kinds/TapRotateUnit.h"
#include "puzzle/kinds/TapToggleUnit.h"

namespace Velmora::Puzzle {

void PuzzleTapping::StartProcessor(ISceneStarter&) {
    m_units = FindUnits();
    // Each unit is bound before the restore, so a restored state is not overwritten by a unit's
    // own setup.
    for (TappingUnit* unit : m_units) unit->SetupTappingUnit(*this);
    RestoreUnits();
}

bool PuzzleTapping::Process(ITappingUnit&) {
    if (!Admit(m_tapSound)) return false;
    m_tapped = true;
    return true;
}

void PuzzleTapping::UpdateVariant(float dt) {
    PuzzleProcessor::UpdateVariant(dt);
    SaveWhenSettled();
}

void PuzzleTapping::SaveWhenSettled() {
    if (!m_tapped) return;
    // A further tap during the wait only sets m_tapped again, so several quick taps end in one
    // save.
    for (const TappingUnit* unit : m_units)
        if (unit->IsSettling()) return;
    m_tapped = false;
    SaveUnits();
}

void RegisterTapping(Host::ComponentRegistry& r) {
    r.Register<PuzzleTapping>("PuzzleTapping");
    r.Register<TapAnimUnit>("TapAnimUnit");
    r.Register<TapDialUnit>("TapDialUnit");
    r.Register<TapDialUnitTapArea>("TapDialUnitTapArea");
    r.Register<TapNumberUnit>("TapNumberUnit");
    r.Register<TapRotateUnit>("TapRotateUnit");
    r.Register<TapToggleUnit>("TapToggleUnit");
}

}  // namespace Velmora::Puzzle
