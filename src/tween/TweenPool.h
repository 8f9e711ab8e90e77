#pragma once
// Where typed tweens live: fixed-size slots carved from large blocks, one free list per size.
// A scene makes its tweens interleaved with everything else it allocates, so from the general
// heap they would end up scattered over many pages; from here thousands of them sit side by
// side, cache-line aligned, and a frame that advances them all walks memory in order.
// Freed slots are reused by the next tween of that size; blocks are kept for the program's
// life. Everything here happens on construction and destruction, never while a tween plays.
#include <cstddef>

namespace Velmora::Tween {

class TweenPool {
public:
    static constexpr std::size_t kAlign = 64;
    // Larger objects come from the general heap.
    static constexpr std::size_t kLargest = 2048;

    static void* Allocate(std::size_t size);
    static void Release(void* p, std::size_t size) noexcept;
};

}  // namespace Velmora::Tween
