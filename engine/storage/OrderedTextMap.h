#pragma once
// A small map of text to text that keeps its keys in insertion order, written as a JSON object of
// strings (event parameters, for instance, keep the order they were added in).

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/Json.h"

namespace Engine {

class OrderedTextMap {
public:
    using Entry = std::pair<std::string, std::string>;

    // Stores `value` under `key`. A new key goes last; an existing key keeps its place.
    void Set(std::string_view key, std::string_view value);
    // The value under `key`, or nullptr. Linear in the entry count: these maps are small.
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Removes `key`, keeping the order of the others; false when it was not there.
    bool Remove(std::string_view key);
    void Clear() { entries.clear(); }

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }

    // The entries as a JSON object, keys in insertion order, every value a JSON string:
    // {"level":"3","mode":"Arena"}. Deterministic.
    std::string ToJsonObjectText(JsonStyle style = JsonStyle::Compact) const;

private:
    std::vector<Entry> entries;
};

}  // namespace Engine
