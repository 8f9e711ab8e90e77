#pragma once
// The values record a tween owns for its whole life and hands to its target on every write.
// The subclass only says which kind of value the array carries; see the targets for layouts.
#include <cstdint>

#include "tween/FloatArray.h"

namespace Velmora::Tween {

// No virtual destructor: records are owned by value by their tween, never deleted through
// the base, and staying vtable-free keeps them small and hot.
class ITweenTargetData {
public:
    FloatArray TargetData;    // the current values
    std::int32_t CurIdx = 0;  // the segment being played
};

class TweenMoveData : public ITweenTargetData {};      // [x, y] anchored position
class TweenRotationData : public ITweenTargetData {};  // [degrees]
class TweenScaleData : public ITweenTargetData {};     // [sx, sy]
class TweenFadeData : public ITweenTargetData {};      // [alpha]
class TweenColorData : public ITweenTargetData {};     // [r, g, b, a]
class TweenAnimData : public ITweenTargetData {};      // CurIdx is the frame; values unused
class TweenNumberData : public ITweenTargetData {};    // [value]

}  // namespace Velmora::Tween
