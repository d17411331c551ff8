#pragma once
// The engine's JSON document: a value tree that keeps object keys in the order they were added, a
// parser that reports errors as a result (never by throwing) and a writer with a compact and a pretty
// layout. Authored assets, the settings file, the progress record and the preferences store all go
// through it; game code never sees the third-party parser behind it.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

enum class JsonType : std::uint8_t { Null, Bool, Integer, Floating, String, Array, Object };

// One JSON value. Numbers keep their kind: an integer (64-bit) or a floating number (double). A
// floating value made from a `float` remembers it, so the writer gives the float's shortest form
// (0.12f is written 0.12, not 0.11999999731779099).
class JsonValue {
public:
    JsonValue() = default;  // null
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : type(JsonType::Bool), boolean(value) {}
    // Any integer type that fits in 64 signed bits (64-bit unsigned types do not).
    template <std::integral I>
    requires(!std::same_as<I, bool>) JsonValue(I value)
        : type(JsonType::Integer), integer(static_cast<std::int64_t>(value)) {
        static_assert(std::is_signed_v<I> || sizeof(I) < 8,
                      "64-bit unsigned values do not fit a JSON integer.");
    }
    JsonValue(double value) : type(JsonType::Floating), floating(value) {}
    JsonValue(float value) : type(JsonType::Floating), singlePrecision(true), floating(value) {}
    JsonValue(std::string value) : type(JsonType::String), text(std::move(value)) {}
    JsonValue(std::string_view value) : type(JsonType::String), text(value) {}
    JsonValue(const char* value) : type(JsonType::String), text(value) {}

    static JsonValue MakeArray();
    static JsonValue MakeObject();

    JsonType Type() const { return type; }
    bool IsNull() const { return type == JsonType::Null; }
    bool IsBool() const { return type == JsonType::Bool; }
    bool IsInteger() const { return type == JsonType::Integer; }
    bool IsFloating() const { return type == JsonType::Floating; }
    bool IsNumber() const { return type == JsonType::Integer || type == JsonType::Floating; }
    bool IsString() const { return type == JsonType::String; }
    bool IsArray() const { return type == JsonType::Array; }
    bool IsObject() const { return type == JsonType::Object; }

    // Scalar reads. Each is meant for its own type; any other type gives the fallback named here and
    // never fails. AsBool: false. AsInteger: 0 (a floating value is not converted). AsDouble: integers
    // and floating values, 0 otherwise. AsString: "".
    bool AsBool() const { return type == JsonType::Bool && boolean; }
    std::int64_t AsInteger() const { return type == JsonType::Integer ? integer : 0; }
    double AsDouble() const;
    const std::string& AsString() const;
    // True for a floating value made from a `float` (written in the float's shortest form).
    bool IsSinglePrecision() const { return type == JsonType::Floating && singlePrecision; }

    // Arrays and objects. Size: elements of an array or members of an object, 0 for anything else.
    std::size_t Size() const { return items.size(); }
    // Element `index` of an array, or the value of member `index` of an object; index < Size().
    const JsonValue& At(std::size_t index) const;
    JsonValue& At(std::size_t index);
    // Key of member `index` of an object; index < Size().
    const std::string& KeyAt(std::size_t index) const;
    // The elements of an array, or the member values of an object in key order; empty otherwise.
    const std::vector<JsonValue>& Items() const { return items; }

    // Adds an element at the end. A value that is not an array becomes an empty array first.
    void Append(JsonValue value);
    // The value under `key`, or nullptr when there is none or this is not an object. Linear in the
    // member count: objects here are records and small tables.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Stores `value` under `key` and returns the stored value. An existing key keeps its place; a new
    // key goes last. A value that is not an object becomes an empty object first.
    JsonValue& Set(std::string_view key, JsonValue value);
    // Removes `key`; false when it was not there.
    bool Remove(std::string_view key);

    // Deep comparison: same types, same scalars, same elements, same keys in the same order. An integer
    // never equals a floating value; the float/double origin of a floating value is ignored.
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    JsonType type = JsonType::Null;
    bool boolean = false;
    bool singlePrecision = false;
    std::int64_t integer = 0;
    double floating = 0;
    std::string text;
    std::vector<JsonValue> items;   // array elements, or object member values
    std::vector<std::string> keys;  // object member keys, parallel to items
};

struct JsonParseResult {
    bool ok = false;
    JsonValue value;    // null when !ok
    std::string error;  // empty when ok; otherwise names the line and column
};

// Parses one JSON text (RFC 8259: no comments, no trailing commas, nothing after the value). Never
// throws. `\u` escapes are decoded to UTF-8, surrogate pairs included; a lone surrogate or invalid
// UTF-8 is an error. Duplicate keys: the last value wins, in the first one's place. Nesting deeper
// than 512 levels is an error. Integers beyond 64 signed bits become floating values.
JsonParseResult JsonParse(std::string_view text);

enum class JsonStyle {
    Compact,  // no spaces or line breaks at all
    Pretty,   // four-space indentation, one array element or object member per line, "key": value
};

// Writes `value` as JSON text, with no line break at the end. Deterministic. Floating values are
// written in the shortest form that reads back to the same number (float or double, by origin); a
// non-finite number is logged as an error and written as 0. Strings are escaped: quote, backslash and
// control characters (\b \f \n \r \t, others as \u00XX); other UTF-8 is kept as is, and bytes that are
// not valid UTF-8 are written as U+FFFD so the output always parses.
std::string JsonWrite(const JsonValue& value, JsonStyle style = JsonStyle::Compact);

}  // namespace Engine
