/*
 * Keeps text pairs in a plain vector and finds keys by scanning from the front, so insertion order
 * is simply vector order and Set keeps keys unique by overwriting in place.
 */
#include "engine/storage/OrderedTextMap.h"

namespace Engine {

void OrderedTextMap::Set(std::string_view key, std::string_view value) {
    for (Entry& entry : entries) {
        if (entry.first == key) {
            entry.second.assign(value);
            return;
        }
    }
    entries.emplace_back(std::string(key), std::string(value));
}

const std::string* OrderedTextMap::Find(std::string_view key) const {
    for (const Entry& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

bool OrderedTextMap::Remove(std::string_view key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first == key) {
            // Erasing invalidates the iterator, so the loop must end here; keys are unique, so no
            // second match can remain.
            entries.erase(it);
            return true;
        }
    }
    return false;
}

std::string OrderedTextMap::ToJsonObjectText(JsonStyle style) const {
    JsonValue object = JsonValue::MakeObject();
    for (const Entry& entry : entries) object.Set(entry.first, JsonValue(entry.second));
    return JsonWrite(object, style);
}

}  // namespace Engine
