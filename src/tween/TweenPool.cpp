#include "tween/TweenPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A freed slot is poisoned until it is handed out again, so that the address checker still
// catches a tween used after it was destroyed.
#define DUSKMOOR_POISON(p, n) __asan_poison_memory_region((p), (n))
#define DUSKMOOR_UNPOISON(p, n) __asan_unpoison_memory_region((p), (n))
#else
#define DUSKMOOR_POISON(p, n) ((void)(p), (void)(n))
#define DUSKMOOR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Velmora::Tween {

namespace {

constexpr std::size_t kClasses = TweenPool::kLargest / TweenPool::kAlign;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct AlignedDelete {
    void operator()(std::byte* p) const noexcept {
        ::operator delete[](p, std::align_val_t{TweenPool::kAlign});
    }
};

struct Pools {
    std::mutex mutex;
    std::array<FreeSlot*, kClasses> free{};
    std::vector<std::unique_ptr<std::byte[], AlignedDelete>> blocks;

    // Carves a new block into slots of `slot` bytes and puts them on the free list in address
    // order, so that tweens made one after another sit one after another.
    void Grow(std::size_t index, std::size_t slot) {
        auto* block = new (std::align_val_t{TweenPool::kAlign}) std::byte[kBlockBytes];
        blocks.emplace_back(block);
        const std::size_t count = kBlockBytes / slot;
        FreeSlot* head = free[index];
        for (std::size_t i = count; i-- > 0;) {
            auto* s = reinterpret_cast<FreeSlot*>(block + i * slot);
            s->next = head;
            DUSKMOOR_POISON(s, slot);
            head = s;
        }
        free[index] = head;
    }
};

Pools& ThePools() {
    // Never destroyed: a tween held by a static may be freed after everything else.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    return (size + TweenPool::kAlign - 1) / TweenPool::kAlign - 1;
}

}  // namespace

void* TweenPool::Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new (size, std::align_val_t{kAlign});
    const std::size_t index = ClassOf(size);
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    if (!pools.free[index]) pools.Grow(index, (index + 1) * kAlign);
    FreeSlot* slot = pools.free[index];
    DUSKMOOR_UNPOISON(slot, (index + 1) * kAlign);
    pools.free[index] = slot->next;
    return slot;
}

void TweenPool::Release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > kLargest) {
        ::operator delete (p, std::align_val_t{kAlign});
        return;
    }
    const std::size_t index = ClassOf(size);
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = pools.free[index];
    DUSKMOOR_POISON(slot, (index + 1) * kAlign);
    pools.free[index] = slot;
}

}  // namespace Velmora::Tween
