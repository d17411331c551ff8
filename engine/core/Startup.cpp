/*
 * Collects start-up functions and runs a sorted copy of the list once, until the flag is reset.
 */
#include "engine/core/Startup.h"

#include <algorithm>
#include <vector>

namespace Engine::Startup {
namespace {

struct Entry {
    int order;
    std::string name;
    std::function<void()> function;
};

struct State {
    std::vector<Entry> entries;
    bool ran = false;
};

// Built on first use, so static initialisers in any order can register.
State& Get() {
    static State state;
    return state;
}

}  // namespace

bool Register(int order, std::string name, std::function<void()> function) {
    Get().entries.push_back({order, std::move(name), std::move(function)});
    return true;
}

void RunAll() {
    State& s = Get();
    if (s.ran) return;
    s.ran = true;
    // Iterating a copy lets a function call Register safely; its entry is not run in this pass.
    std::vector<Entry> sorted = s.entries;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    for (Entry& e : sorted) {
        if (e.function) e.function();
    }
}

void ResetForTests() {
    Get().ran = false;
}

}  // namespace Engine::Startup
