#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

struct Block {
    unsigned char* bytes;
    std::size_t size;
};

bool Overlap(const Block& a, const Block& b) {
    return a.bytes < b.bytes + b.size && b.bytes < a.bytes + a.size;
}

}  // namespace

// Blocks of every pooled size, over several slabs of each size class: aligned, wholly writable, never
// sharing a byte with another live block, and each keeps what was written into it.
TEST(BlockPool, LiveBlocksOfAnySizeAreAlignedDisjointAndKeepTheirBytes) {
    Engine::BlockPool pool;
    const std::size_t sizes[] = {1, 8, 16, 17, 48, 100, 168, 240, 376, 1000, 1024};
    std::vector<Block> blocks;
    for (std::size_t size : sizes) {
        const std::size_t count = 3 * Engine::BlockPool::kSlabBytes / size + 1;
        for (std::size_t i = 0; i < count && i < 5000; ++i) {
            auto* p = static_cast<unsigned char*>(pool.Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % Engine::BlockPool::kGranule, 0u) << size;
            std::memset(p, static_cast<int>(blocks.size() & 0xFF), size);
            blocks.push_back({p, size});
        }
    }
    EXPECT_EQ(pool.LiveBlocks(), blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t k = 0; k < blocks[i].size; ++k) {
            ASSERT_EQ(blocks[i].bytes[k], static_cast<unsigned char>(i & 0xFF)) << "block " << i;
        }
    }
    // Sorted by address, neighbours must not overlap.
    std::vector<Block> sorted = blocks;
    std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
    for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_FALSE(Overlap(sorted[i - 1], sorted[i]));
    for (const Block& b : blocks) pool.Release(b.bytes, b.size);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
}

// A freed block goes to the next request of its size class (most recent first) and to no other class;
// requests above the largest pooled size go to the general heap and are not counted.
TEST(BlockPool, FreedBlocksAreReusedWithinTheirSizeClassOnly) {
    Engine::BlockPool pool;
    void* a = pool.Allocate(40);
    void* b = pool.Allocate(48);  // same class as 40 (both round up to 48)
    void* c = pool.Allocate(100);
    pool.Release(a, 40);
    pool.Release(b, 48);
    void* other = pool.Allocate(64);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    EXPECT_EQ(pool.Allocate(33), b) << "the most recently freed block of the class comes back first";
    EXPECT_EQ(pool.Allocate(48), a);
    std::set<void*> fresh;
    for (int i = 0; i < 10; ++i) fresh.insert(pool.Allocate(48));
    EXPECT_FALSE(fresh.count(a) || fresh.count(b) || fresh.count(c));

    const std::size_t live = pool.LiveBlocks();
    void* large = pool.Allocate(Engine::BlockPool::kLargestPooled + 1);
    std::memset(large, 1, Engine::BlockPool::kLargestPooled + 1);
    EXPECT_EQ(pool.LiveBlocks(), live);
    pool.Release(large, Engine::BlockPool::kLargestPooled + 1);
    pool.Release(c, 100);
    pool.Release(other, 64);
}

// Objects freed in a scattered order over several slabs: the blocks asked for next all come from one slab
// until it is full, instead of being spread over every slab the frees touched.
TEST(BlockPool, NewBlocksFillOneSlabBeforeTakingFromAnother) {
    Engine::BlockPool pool;
    constexpr std::size_t kSize = 48;
    const std::size_t perSlab = (Engine::BlockPool::kSlabBytes - 64) / kSize;
    const std::size_t count = 3 * perSlab;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(pool.Allocate(kSize));
    auto slabOf = [](void* p) {
        return reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{Engine::BlockPool::kSlabBytes} - 1);
    };
    EXPECT_EQ(slabOf(blocks.front()), slabOf(blocks[perSlab - 1]));
    EXPECT_NE(slabOf(blocks.front()), slabOf(blocks.back()));
    for (std::size_t i = 0; i < count; ++i) pool.Release(blocks[(i * 7919) % count], kSize);
    std::set<std::uintptr_t> slabs;
    for (std::size_t i = 0; i < perSlab; ++i) slabs.insert(slabOf(pool.Allocate(kSize)));
    EXPECT_EQ(slabs.size(), 1u);
}
