#include "engine/core/Object.h"

#include "engine/core/BlockPool.h"

namespace Engine {
namespace {
uint64_t nextInstanceId = 1;

// The shared life records (with their reference counts) come from the same pool as the objects.
template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolRelease(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LifeAllocator<U>&) const {
        return true;
    }
};
}  // namespace

void* EngineObject::operator new(std::size_t size) {
    return PoolAllocate(size);
}

void* EngineObject::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void EngineObject::operator delete(void* block, std::size_t size) noexcept {
    PoolRelease(block, size);
}

void EngineObject::operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
    // The unsized form: compilers without sized deallocation (clang before 19) declare no sized global.
    ::operator delete(block, alignment);
}

EngineObject::EngineObject()
    : life(std::allocate_shared<ObjectLife>(LifeAllocator<ObjectLife>())), instanceId(nextInstanceId++) {
    life->object = this;
}

EngineObject::~EngineObject() {
    life->object = nullptr;
    life->marked = true;
}

}  // namespace Engine
