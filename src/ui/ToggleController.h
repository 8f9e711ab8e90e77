#pragma once
#include <vector>

#include "ui/IToggleableUnit.h"

namespace Velmora {

// The units it has switched on, in the order they were switched on.
class ToggleController {
public:
    // A listed unit is taken out again when removeIfExists (false either way); an unlisted
    // unit that is off is switched on and listed (true); one already on is left out (false).
    bool AddToggleable(IToggleableUnit* unit, bool removeIfExists);
    // Switches a unit that is on off and drops it from the list; a unit that is off is left alone.
    void RemoveToggleable(IToggleableUnit* unit);
    // Flips every listed unit and empties the list.
    void Clear();

    bool Contains(const IToggleableUnit* unit) const;
    int Count() const { return static_cast<int>(m_toggleables.size()); }
    const std::vector<IToggleableUnit*>& GetToggleables() const { return m_toggleables; }

private:
    std::vector<IToggleableUnit*> m_toggleables;
};

}  // namespace Velmora
