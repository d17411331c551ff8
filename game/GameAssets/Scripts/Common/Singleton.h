#pragma once
// Base of the plain process-wide services: the instance is created with T's constructor without arguments
// on the first read and never released. A service with a private constructor names Singleton<T> a friend.
//
//   class CardsManager : public Singleton<CardsManager> { friend class Singleton<CardsManager>; ... };
//   CardsManager& cards = CardsManager::Instance();
//
// Main thread only: the lazy creation is not guarded against concurrent first reads.

#include <memory>

namespace Morvent {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) instance.reset(new T());
        return *instance;
    }
    // Whether the instance exists (the first read has happened).
    static bool HasInstance() { return instance != nullptr; }
    // Drops the instance so the next read creates a fresh one. The game never calls it; a test fixture
    // of a derived service may, to start each case from a new service.
    static void ReleaseInstance() { instance.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace Morvent
