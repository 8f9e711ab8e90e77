/*
 * Checks the allocator behind the tweens by looking at addresses: alignment, neighbouring slots
 * and reuse after release. Release is given the size that was passed to Allocate, as the pool
 * sorts requests by size. Typed tweens are then created and destroyed through ITween to show that
 * they use the same path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/World.h"
#include "tween/CTypedTween.h"
#include "tween/TweenPool.h"

using namespace Velmora;
using namespace Velmora::Tween;

namespace {

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

TEST(TweenPool, SlotsOfAFreshSizeSitSideBySideAlignedAndFreedOnesAreReused) {
    // A size no tween of this program has, so its slots come from a fresh block.
    constexpr std::size_t kSize = TweenPool::kLargest - 100;
    // Rounds the size up to a multiple of the alignment. With a size of 100 and an alignment of
    // 16, (100 + 15) / 16 * 16 gives 112.
    constexpr std::size_t kSlot = (kSize + TweenPool::kAlign - 1) / TweenPool::kAlign * TweenPool::kAlign;
    std::vector<void*> slots;
    for (int i = 0; i < 8; ++i) {
        slots.push_back(TweenPool::Allocate(kSize));
        auto noise = std::make_unique<std::vector<int>>(7);  // other allocations do not come between
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(Address(slots[i]) % TweenPool::kAlign, 0u);
        if (i > 0) {
            EXPECT_EQ(Address(slots[i]), Address(slots[i - 1]) + kSlot) << i;
        }
        std::memset(slots[i], 0xAB, kSize);
    }
    TweenPool::Release(slots[2], kSize);
    // The slot just released is handed out again. The pointer stays in the list, so the loop below
    // still releases each slot once.
    EXPECT_EQ(TweenPool::Allocate(kSize), slots[2]);
    for (void* p : slots) TweenPool::Release(p, kSize);
}

TEST(TweenPool, TypedTweensComeFromThePoolAndGoBackThroughTheInterface) {
    Host::World world;
    Host::SceneObject* object = world.CreateObject("o");
    std::unique_ptr<ITween> tween = std::make_unique<CTweenMove>(
        CTweenMove::Params{.object = object, .id = "m", .type = TargetType::LayoutRect});
    const void* first = tween.get();
    EXPECT_EQ(Address(first) % TweenPool::kAlign, 0u);
    tween.reset();
    auto again = std::make_unique<CTweenMove>(
        CTweenMove::Params{.object = object, .id = "m", .type = TargetType::LayoutRect});
    // The second tween has the same type, hence the same size, and so gets the slot that was freed
    // through the interface pointer.
    EXPECT_EQ(static_cast<const void*>(again.get()), first);
}

TEST(TweenPool, LargeObjectsComeFromTheHeap) {
    for (std::size_t size : {std::size_t{0}, TweenPool::kLargest + 1, std::size_t{10000}}) {
        void* p = TweenPool::Allocate(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Address(p) % TweenPool::kAlign, 0u) << size;
        std::memset(p, 0xAB, size);
        TweenPool::Release(p, size);
    }
    TweenPool::Release(nullptr, 64);
}
