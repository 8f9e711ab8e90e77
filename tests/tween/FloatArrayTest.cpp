#include <gtest/gtest.h>

#include <utility>

#include "tween/FloatArray.h"

using Velmora::Tween::FloatArray;

namespace {

// Short arrays live inline, long ones on the heap; copies, moves and resizes must keep the
// values either way (a game's own target may tween any number of values).
TEST(FloatArray, KeepsValuesAcrossCopiesMovesAndResizesInlineOrOnTheHeap) {
    for (std::size_t n : {0u, 1u, 4u, 5u, 9u}) {
        FloatArray a;
        a.Resize(n);
        for (std::size_t i = 0; i < n; ++i) a[i] = static_cast<float>(i) + 0.5f;
        FloatArray copy = a;
        EXPECT_EQ(copy, a) << n;
        FloatArray moved = std::move(copy);
        EXPECT_EQ(moved, a) << n;
        const FloatArray& self = moved;
        moved = self;  // assigning to itself keeps the values
        EXPECT_EQ(moved, a);
        FloatArray shortOne{7};
        shortOne = a;  // grows when needed
        EXPECT_EQ(shortOne, a);
        a = FloatArray{1, 2};  // shrinking keeps the buffer
        EXPECT_EQ(a, (FloatArray{1, 2}));
        a.Resize(6);
        EXPECT_EQ(a, (FloatArray{1, 2, 0, 0, 0, 0}));
    }
}

}  // namespace
