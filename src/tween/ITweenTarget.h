#pragma once
#include <cstdint>

namespace Velmora::Tween {

// Where an object keeps values a tween writes verbatim, side by side: when the record holds
// at least `count` values, value i is stored at to[i] and nothing else happens; fewer values
// leave the object alone. Lets a playing tween write straight to the object every frame.
struct TargetSlots {
    float* to = nullptr;
    std::uint32_t count = 0;  // 0: the values go through SetTargetData
};

// Reads the live values of a scene object into a record and writes a record back. One class
// may implement it for several kinds; game classes implement it to tween their own values.
template <class T>
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;
    // Fills data.TargetData with the object's current values and returns the same record.
    virtual T& GetTargetData(T& data) = 0;
    virtual void SetTargetData(T& data) = 0;
    // Only for targets whose SetTargetData is exactly the plain store TargetSlots describes;
    // the record says which kind is asked for. Asked once, when the tween is made.
    virtual TargetSlots DirectSlots(const T& data) {
        (void)data;
        return {};
    }
};

}  // namespace Velmora::Tween
