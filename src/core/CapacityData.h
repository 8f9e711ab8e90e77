#pragma once
#include <cstdint>

namespace Velmora {

// A bounded counter: Cur counts up to Max and down to 0.
class CapacityData {
public:
    explicit CapacityData(int max) : Max(max) {}
    CapacityData(int max, int cur) : Max(max), Cur(cur) {}

    bool IsAny() const { return Cur > 0; }
    bool IsFull() const { return Cur == Max; }
    // False (and no change) when full.
    bool Add() {
        if (IsFull()) return false;
        ++Cur;
        return true;
    }
    // Never below 0; true when there was something to remove.
    bool Remove() {
        const bool had = Cur > 0;
        Cur = Cur - 1 < 0 ? 0 : Cur - 1;
        return had;
    }

    std::int32_t Max = 0;
    std::int32_t Cur = 0;
};

}  // namespace Velmora
