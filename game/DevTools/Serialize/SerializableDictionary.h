#pragma once
// A map that the engine's serializer can store: its stored form is two parallel lists, keyData and
// valueData. Derive a concrete type per key and value type:
//
//   class AmmoByName : public Client::SerializableDictionary<std::string, int> {};
//
// - Before storing (OnBeforeSerialize): both lists are cleared, then every entry, in the map's order
//   (ascending keys), adds its key to keyData and its value to valueData.
// - After loading (OnAfterDeserialize): the map is cleared, then map[key] = value for every index below
//   the shorter list's length; a later duplicate key overwrites an earlier one and the surplus entries
//   of the longer list are ignored.
// As a field it is written {"keyData": [...], "valueData": [...]}; a missing list reads as empty.

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/storage/Fields.h"

namespace Client {

// Common base, so the serializer can recognise every dictionary type.
struct SerializableDictionaryTag {};

template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue>, public SerializableDictionaryTag {
public:
    using KeyType = TKey;
    using ValueType = TValue;

    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        this->clear();
        const std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) this->insert_or_assign(keyData[i], valueData[i]);
    }

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

protected:
    // Abstract in use: only derived types are stored.
    SerializableDictionary() = default;
};

}  // namespace Client

namespace Engine {

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_base_of_v<Client::SerializableDictionaryTag, T>>> {
    static JsonValue Write(const T& value, JsonContext* context) {
        T stored = value;
        stored.OnBeforeSerialize();
        JsonValue object = JsonValue::MakeObject();
        object.Set("keyData", ToJson(stored.keyData, context));
        object.Set("valueData", ToJson(stored.valueData, context));
        return object;
    }
    static bool Read(const JsonValue& json, T& value, JsonContext* context, std::string& error) {
        if (!json.IsObject()) {
            error = "expected an object with keyData and valueData";
            return false;
        }
        std::vector<typename T::KeyType> keys;
        std::vector<typename T::ValueType> values;
        if (const JsonValue* keyJson = json.Find("keyData")) {
            ReadResult read = FromJson(*keyJson, keys, context);
            if (!read.ok) {
                error =
                    "keyData" + (read.error.empty() || read.error[0] == '[' ? read.error : ": " + read.error);
                return false;
            }
        }
        if (const JsonValue* valueJson = json.Find("valueData")) {
            ReadResult read = FromJson(*valueJson, values, context);
            if (!read.ok) {
                error = "valueData" +
                        (read.error.empty() || read.error[0] == '[' ? read.error : ": " + read.error);
                return false;
            }
        }
        value.keyData = std::move(keys);
        value.valueData = std::move(values);
        value.OnAfterDeserialize();
        return true;
    }
};

}  // namespace Engine
