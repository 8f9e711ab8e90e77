#pragma once

namespace Velmora {

// Something with its own on/off state that a ToggleController switches.
class IToggleableUnit {
public:
    virtual ~IToggleableUnit() = default;
    // Flips the unit's state.
    virtual void SetToggle() = 0;
    virtual bool ToggleFlag() = 0;
};

}  // namespace Velmora
