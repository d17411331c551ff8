#pragma once
// A static registry of the live objects of one type, in registration order. Bodies add themselves when
// enabled and remove themselves when disabled, so the list holds exactly the enabled bodies. The same
// object stands in it twice when it was added twice.

#include <algorithm>
#include <vector>

namespace Morvent {

template <class T>
class Objects {
public:
    Objects() = delete;

    static void Add(T* item) { pool.push_back(item); }
    // Removes the first occurrence; nothing happens when the item is absent.
    static void Remove(T* item) {
        auto it = std::find(pool.begin(), pool.end(), item);
        if (it != pool.end()) pool.erase(it);
    }
    // A live view: later additions and removals show through it. Do not add or remove while iterating
    // it; copy the list first when the loop body may change it.
    static const std::vector<T*>& GetList() { return pool; }

private:
    static inline std::vector<T*> pool;
};

}  // namespace Morvent
