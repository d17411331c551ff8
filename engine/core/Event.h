#pragma once
// Multicast callbacks. Handlers run in subscription order from a snapshot taken when a raise starts: a
// handler added during a raise runs from the next raise; one removed during it still runs unless its owner
// has been marked for destruction. A subscription is identified by (object, operation), so
// Remove(this, &T::OnX) removes exactly what Add(this, &T::OnX) added (every copy of it). A handler whose
// owner is marked or destroyed never runs. Raises may nest; each uses its own snapshot.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    // Subscribes a member operation. When T is an engine object, the handler is skipped once it is marked.
    template <class T>
    void Add(T* object, void (T::*operation)(Args...)) {
        if (!object || !operation) return;
        Handler h;
        h.owner = object;
        h.key = KeyOf(operation);
        h.life = LifeOf(object);
        h.call = [object, operation](Args... args) { (object->*operation)(args...); };
        Push(std::move(h));
    }
    template <class T>
    void Remove(T* object, void (T::*operation)(Args...)) {
        if (!object || !operation) return;
        auto key = KeyOf(operation);
        Erase([&](const Handler& h) { return h.owner == object && h.key == key; });
    }

    // Subscribes a free callable; `owner` (optional) silences it once the owner is marked. Returns the token
    // that removes it. An empty callable is ignored and returns 0.
    Token Add(std::function<void(Args...)> callable, const EngineObject* owner = nullptr) {
        if (!callable) return 0;
        Handler h;
        h.token = nextToken++;
        h.call = std::move(callable);
        if (owner) h.life = owner->Life();
        Token t = h.token;
        Push(std::move(h));
        return t;
    }
    void Remove(Token token) {
        if (token == 0) return;
        Erase([&](const Handler& h) { return h.token == token; });
    }

    // Calls every handler of the snapshot taken now.
    void Invoke(Args... args) const {
        if (!handlers || handlers->empty()) return;
        std::shared_ptr<const std::vector<Handler>> snapshot = handlers;
        for (const Handler& h : *snapshot) {
            if (h.life && (!h.life->object || h.life->marked)) continue;
            h.call(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { handlers.reset(); }
    size_t Count() const { return handlers ? handlers->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    struct Handler {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> key{};
        Token token = 0;
        std::shared_ptr<ObjectLife> life;
        std::function<void(Args...)> call;
    };

    template <class M>
    static std::array<unsigned char, 2 * sizeof(void*)> KeyOf(M operation) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "Unsupported member function pointer size.");
        std::array<unsigned char, 2 * sizeof(void*)> key{};
        std::memcpy(key.data(), &operation, sizeof(M));
        return key;
    }
    template <class T>
    static std::shared_ptr<ObjectLife> LifeOf(T* object) {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return static_cast<const EngineObject*>(object)->Life();
        } else {
            return nullptr;
        }
    }

    // Copy-on-write: a raise in progress keeps its snapshot while the list changes.
    void Push(Handler h) {
        auto next = handlers ? std::make_shared<std::vector<Handler>>(*handlers)
                             : std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(h));
        handlers = std::move(next);
    }
    template <class Pred>
    void Erase(Pred pred) {
        if (!handlers) return;
        auto next = std::make_shared<std::vector<Handler>>(*handlers);
        std::erase_if(*next, pred);
        handlers = std::move(next);
    }

    std::shared_ptr<const std::vector<Handler>> handlers;
    Token nextToken = 1;
};

}  // namespace Engine
