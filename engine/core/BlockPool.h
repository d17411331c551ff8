#pragma once
// Memory for scene objects, components and their life records: blocks of a few sizes that are created and
// dropped by the thousand (a map loading, a wave of effects, a scene unloading). Blocks of one size class
// are cut from slabs of kSlabBytes; a freed block goes back to its own slab's list, so freeing costs a push
// (no merging with neighbouring blocks, no walk over the C library's bins). New blocks come from one slab
// with room until it is full (the one that got room last): objects made together share a slab however
// scattered the order the ones before them went in, so a later pass over them stays within a few pages.
// Slabs are kept for the life of the pool: it holds its high-water mark.
//
// Not thread-safe: scene objects and components live on the main thread.

#include <cstddef>
#include <cstdint>

namespace Engine {

class BlockPool {
public:
    // Sizes up to kLargestPooled are pooled, rounded up to kGranule; larger requests go to the global
    // allocator. Slabs are aligned to their size, so a block finds its slab from its address.
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestPooled = 1024;
    static constexpr std::size_t kSlabBytes = 64 * 1024;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes aligned to kGranule. Throws std::bad_alloc as operator new does.
    void* Allocate(std::size_t size);
    // Gives back a block from Allocate with the same `size`.
    void Release(void* block, std::size_t size) noexcept;

    // Blocks handed out and not given back, over all size classes (for tests).
    std::size_t LiveBlocks() const { return live; }

    // The pool behind PoolAllocate.
    static BlockPool& Shared();

private:
    static constexpr std::size_t kClasses = kLargestPooled / kGranule;
    struct FreeBlock {
        FreeBlock* next;
    };
    // At the start of every slab.
    struct Slab {
        Slab* next = nullptr;  // all slabs, for the destructor
        Slab* nextOpen = nullptr;
        Slab* previousOpen = nullptr;
        FreeBlock* free = nullptr;  // given back blocks of this slab
        char* carve = nullptr;      // the part never handed out
        std::uint32_t used = 0;
        std::uint32_t blockBytes = 0;
        bool open = false;  // in its class's list of slabs with room
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    static Slab* SlabOf(void* block);
    bool HasRoom(const Slab* slab) const;
    void Open(std::size_t c, Slab* slab);
    void Close(std::size_t c, Slab* slab);

    // Per size class: the slabs with room, the one that got room last first.
    Slab* open[kClasses] = {};
    Slab* slabs = nullptr;
    std::size_t live = 0;
};

// Blocks of the shared pool. Builds with the address sanitizer take them from the general heap instead:
// the pool hands a freed block to the next object of its size at once, so a stale pointer to a destroyed
// object would read a live one there instead of being reported.
void* PoolAllocate(std::size_t size);
void PoolRelease(void* block, std::size_t size) noexcept;

// T allocated from the shared pool (for library types made and dropped in numbers: collision objects,
// shapes). Deleting it through a pointer to T needs T's destructor to be virtual.
template <class T>
class Pooled final : public T {
public:
    using T::T;
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PoolRelease(block, size); }
};

}  // namespace Engine
