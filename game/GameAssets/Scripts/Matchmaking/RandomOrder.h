#pragma once
// The game's shuffle: every element gets a fresh uniform key from the process-wide random source, drawn
// in list order, and the list is ordered by key with a stable sort (equal keys keep their order). Tests
// script the keys through Engine::Random::SetScript.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace Morvent::Matchmaking {

template <class T>
std::vector<T> OrderByRandomKey(std::vector<T> items) {
    std::vector<std::pair<float, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(Engine::Random::Value01(), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> ordered;
    ordered.reserve(items.size());
    for (const auto& key : keys) ordered.push_back(std::move(items[key.second]));
    return ordered;
}

}  // namespace Morvent::Matchmaking
