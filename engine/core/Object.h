#pragma once
// Base of everything that lives in a scene (scene objects and components) and the references that game
// code holds to them. A reference never dangles: once the object is removed at the end of the frame in
// which it was destroyed, every reference to it reads empty.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace Engine {

class EngineObject;

// Shared between an object and every reference to it. `object` is cleared when the object is removed.
struct ObjectLife {
    EngineObject* object = nullptr;
    bool marked = false;  // destruction requested; removal happens at the end of the frame
};

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // Scene objects and components are made and dropped by the thousand: they come from the engine's
    // block pool (BlockPool.h) instead of the general heap.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    // True from the moment destruction was requested until removal.
    bool IsMarked() const { return life->marked; }
    // Unique for the whole process, increasing in creation order (used for deterministic orders).
    uint64_t InstanceId() const { return instanceId; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }

protected:
    void SetMarked() { life->marked = true; }

private:
    std::shared_ptr<ObjectLife> life;
    uint64_t instanceId;
};

// A checked reference. Three states: live (not removed; may be marked), marked (destruction requested,
// still readable until the end of the frame) and empty (removed, or never set).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object) life = static_cast<const EngineObject*>(object)->Life();
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    // The object while it has not been removed, else nullptr.
    T* Get() const { return life && life->object ? ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "Dereferenced an empty Ref: test it before use.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool IsLive() const { return Get() != nullptr; }
    bool IsMarked() const { return life && life->object && life->marked; }
    // Live and not marked for destruction.
    bool IsAlive() const { return life && life->object && !life->marked; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() {
        life.reset();
        ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<ObjectLife> life;
    T* ptr = nullptr;
};

// A reference of another static type to the same object, empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace Engine
