/*
 * Hands out and takes back small memory blocks in constant time, apart from the occasional new
 * slab. A request is rounded up to a size class, and the first slab in that class's open list
 * serves it, from its freed blocks first and then from its uncarved tail. Slabs leave the list
 * when full and return at its front when a block comes back. Requests above the pooled limit
 * bypass all this, so a release must pass the size used to allocate.
 */
#include "engine/core/BlockPool.h"

#include <cstdint>
#include <new>

namespace Engine {
namespace {
// The slab header rounded up to the block alignment: blocks start after it.
constexpr std::size_t kSlabHeader = 64;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif
}  // namespace

BlockPool::~BlockPool() {
    while (slabs) {
        // The link lives inside the slab, so it is read before the memory goes. Slabs are freed
        // even if blocks in them are still in use.
        Slab* next = slabs->next;
        slabs->~Slab();
        ::operator delete(static_cast<void*>(slabs), std::align_val_t(kSlabBytes));
        slabs = next;
    }
}

BlockPool::Slab* BlockPool::SlabOf(void* block) {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    // Works only because slabs are aligned to their 64 KiB size: a block at 0x12345678 belongs to
    // the slab at 0x12340000.
    return reinterpret_cast<Slab*>(address & ~(std::uintptr_t{kSlabBytes} - 1));
}

bool BlockPool::HasRoom(const Slab* slab) const {
    const char* end = reinterpret_cast<const char*>(slab) + kSlabBytes;
    // The tail may be too short for a block: after the 64-byte header, 63 blocks of 1024 bytes fit
    // and 960 bytes stay unused.
    return slab->free || static_cast<std::size_t>(end - slab->carve) >= slab->blockBytes;
}

void BlockPool::Open(std::size_t c, Slab* slab) {
    slab->open = true;
    slab->previousOpen = nullptr;
    slab->nextOpen = open[c];
    if (open[c]) open[c]->previousOpen = slab;
    open[c] = slab;
}

void BlockPool::Close(std::size_t c, Slab* slab) {
    slab->open = false;
    if (slab->previousOpen) {
        slab->previousOpen->nextOpen = slab->nextOpen;
    } else {
        open[c] = slab->nextOpen;
    }
    if (slab->nextOpen) slab->nextOpen->previousOpen = slab->previousOpen;
    slab->nextOpen = slab->previousOpen = nullptr;
}

void* BlockPool::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargestPooled) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    Slab* slab = open[c];
    if (!slab) {
        static_assert(sizeof(Slab) <= kSlabHeader && kSlabHeader % kGranule == 0);
        void* memory = ::operator new(kSlabBytes, std::align_val_t(kSlabBytes));
        slab = new (memory) Slab();
        slab->next = slabs;
        slabs = slab;
        slab->carve = static_cast<char*>(memory) + kSlabHeader;
        // Inverse of ClassOf: a 40-byte request gives class 2, hence 48-byte blocks.
        slab->blockBytes = static_cast<std::uint32_t>((c + 1) * kGranule);
        Open(c, slab);
    }
    void* block;
    if (FreeBlock* free = slab->free) {
        slab->free = free->next;
        block = free;
    } else {
        block = slab->carve;
        slab->carve += slab->blockBytes;
    }
    ++slab->used;
    ++live;
    // Closing a full slab at once keeps the list free of slabs without room, which is why the code
    // above takes a block unchecked.
    if (!HasRoom(slab)) Close(c, slab);
    return block;
}

void BlockPool::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Slab* slab = SlabOf(block);
    auto* free = static_cast<FreeBlock*>(block);
    // The link overwrites the block's first bytes, so the object in it must already be destroyed.
    free->next = slab->free;
    slab->free = free;
    --slab->used;
    --live;
    // A full slab that gets room again serves the next requests of its class.
    if (!slab->open) Open(ClassOf(size), slab);
}

BlockPool& BlockPool::Shared() {
    // Never destroyed: objects held in statics may be freed after this translation unit's statics are.
    static BlockPool* pool = new BlockPool();
    return *pool;
}

void* PoolAllocate(std::size_t size) {
    return kPooled ? BlockPool::Shared().Allocate(size) : ::operator new(size);
}

void PoolRelease(void* block, std::size_t size) noexcept {
    if (kPooled) {
        BlockPool::Shared().Release(block, size);
    } else {
        // The unsized form: compilers without sized deallocation (clang before 19) declare no sized global.
        ::operator delete(block);
    }
}

}  // namespace Engine
