#pragma once
// The exchange of two pieces' swap data: the swapping puzzle and the shell game move their
// pieces by handing each the other's data; setting it is where a piece reacts.

namespace Velmora::Generic {

template <class T>
class ISwappable {
public:
    virtual ~ISwappable() = default;
    virtual T SwapData() const = 0;
    virtual void SetSwapData(const T& data) = 0;
};

template <class T>
class CSwapper {
public:
    // Each takes the other's old data; a piece swapped with itself stays as it is.
    void SetSwap(ISwappable<T>& swapUnit1, ISwappable<T>& swapUnit2) const {
        if (&swapUnit1 == &swapUnit2) return;
        const T first = swapUnit1.SwapData();
        const T second = swapUnit2.SwapData();
        swapUnit1.SetSwapData(second);
        swapUnit2.SetSwapData(first);
    }
};

}  // namespace Velmora::Generic
