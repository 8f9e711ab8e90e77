/*
 * Keeps a list of switched-on units and flips each unit's own flag as it enters or leaves. The
 * list holds plain pointers and never deletes a unit, so a listed unit must outlive its entry.
 */
#include "ui/ToggleController.h"

#include <algorithm>

namespace Velmora {

bool ToggleController::AddToggleable(IToggleableUnit* unit, bool removeIfExists) {
    if (!unit) return false;
    if (Contains(unit)) {
        if (removeIfExists) RemoveToggleable(unit);
        return false;
    }
    // SetToggle takes no target state, so the flag is read first; flipping a unit that is already
    // on would turn it off.
    if (unit->ToggleFlag()) return false;
    unit->SetToggle();
    m_toggleables.push_back(unit);
    return true;
}

void ToggleController::RemoveToggleable(IToggleableUnit* unit) {
    if (!unit || !unit->ToggleFlag()) return;
    unit->SetToggle();
    auto it = std::find(m_toggleables.begin(), m_toggleables.end(), unit);
    if (it != m_toggleables.end()) m_toggleables.erase(it);
}

void ToggleController::Clear() {
    for (IToggleableUnit* unit : m_toggleables) unit->SetToggle();
    m_toggleables.clear();
}

bool ToggleController::Contains(const IToggleableUnit* unit) const {
    return std::find(m_toggleables.begin(), m_toggleables.end(), unit) != m_toggleables.end();
}

}  // namespace Velmora
