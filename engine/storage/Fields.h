#pragma once
// Field reflection for serialised types. A type lists its serialised fields once, in a member
// template, and that one list drives JSON writing, JSON reading and copies:
//
//     struct RankData {
//         int points = 0; std::string title; ERank rank{};
//         template <class V> void Fields(V& v) { v("points", points); v("title", title); v("rank", rank); }
//     };
//
// A visitor is called as v(name, field) with a string literal and a mutable reference to the field.
// Supported field types: bool, integers up to 64 bits (64-bit unsigned excepted), float, double,
// std::string, enumerations (as their underlying integer), records (types with Fields, as objects),
// std::vector<T> and std::array<T, N> (arrays), std::optional<T> (null when empty),
// std::map<std::string, T> (objects), JsonValue (copied as is), and any type with a JsonCodec.
//
// Sections: 1. context, codec extension point and read result; 2. type traits; 3. write path;
// 4. read path; 4b. the field-by-field read path for stored records; 5. the public ToJson / FromJson
// calls.

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/storage/Json.h"

namespace Engine {

// ---- 1. Extension point ---------------------------------------------------------------------------

// Passed unchanged through every write and read to the codecs below, which downcast it to what they
// need (for instance the table of object ids of the file being loaded). Empty on purpose.
class JsonContext {
public:
    virtual ~JsonContext() = default;
};

// Specialise for a type defined elsewhere in the engine (object and asset references) to give it a
// JSON form:
//     template <> struct JsonCodec<AssetRef> {
//         static JsonValue Write(const AssetRef& value, JsonContext* ctx);
//         // On failure return false and set `error` to a short reason ("expected a resource path"); the
//         // caller adds the key path.
//         static bool Read(const JsonValue& json, AssetRef& value, JsonContext* ctx, std::string& error);
//     };
// A codec is chosen before every built-in rule. Declare it next to its type, so every file that
// serialises the type sees it. The second parameter is free for enable_if-style partial specialisations.
template <class T, class = void>
struct JsonCodec;

struct ReadResult {
    bool ok = false;
    std::string error;  // empty when ok; otherwise "key.path: reason"
};

struct FieldByFieldResult {
    bool ok = false;                    // false: the value as a whole has the wrong kind; nothing was read
    std::vector<std::string> problems;  // "key.path: reason", one per value left out, in field order
};

// ---- 2. Traits ------------------------------------------------------------------------------------

namespace JsonDetail {

struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class T, class C, class A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace JsonDetail

// A record: a type that declares `template <class V> void Fields(V& v)`.
template <class T>
concept JsonRecord = requires(T& record, JsonDetail::FieldProbe& probe) {
    record.Fields(probe);
};

// A type with a JsonCodec specialisation.
template <class T>
concept HasJsonCodec = requires(const T& in, T& out, const JsonValue& json, JsonContext* ctx,
                                std::string& error) {
    { JsonCodec<T>::Write(in, ctx) } -> std::convertible_to<JsonValue>;
    { JsonCodec<T>::Read(json, out, ctx, error) } -> std::convertible_to<bool>;
};

namespace JsonDetail {

template <class T>
JsonValue Write(const T& value, JsonContext* ctx);
template <class T>
bool Read(const JsonValue& json, T& value, JsonContext* ctx, std::string& path, std::string& error);

// ---- 3. Write path --------------------------------------------------------------------------------

struct RecordWriter {
    JsonValue& object;
    JsonContext* ctx;

    template <class F>
    void operator()(std::string_view name, const F& field) {
        object.Set(name, Write(field, ctx));
    }
};

template <class T>
JsonValue Write(const T& value, JsonContext* ctx) {
    if constexpr (HasJsonCodec<T>) {
        return JsonCodec<T>::Write(value, ctx);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Write(static_cast<std::underlying_type_t<T>>(value), ctx);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::is_signed_v<T> || sizeof(T) < 8,
                      "64-bit unsigned fields do not fit a JSON integer: store them as int64_t.");
        return JsonValue(value);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return JsonValue(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (IsOptional<T>::value) {
        return value.has_value() ? Write(*value, ctx) : JsonValue();
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        JsonValue array = JsonValue::MakeArray();
        for (const auto& element : value) array.Append(Write(element, ctx));
        return array;
    } else if constexpr (IsTextMap<T>::value) {
        JsonValue object = JsonValue::MakeObject();
        for (const auto& [key, element] : value) object.Set(key, Write(element, ctx));
        return object;
    } else if constexpr (JsonRecord<T>) {
        JsonValue object = JsonValue::MakeObject();
        RecordWriter writer{object, ctx};
        // Fields is declared non-const so the same list serves reading; writing only reads the fields.
        const_cast<T&>(value).Fields(writer);
        return object;
    } else {
        static_assert(
            kAlwaysFalse<T>,
            "This field type has no JSON form: give it a Fields member or specialise Engine::JsonCodec.");
    }
}

// ---- 4. Read path ---------------------------------------------------------------------------------
// `path` is the key path of the value being read ("ranks[2].points"); a failure sets `error` to
// "path: reason" and returns false, and the callers above stop at once.

inline bool Fail(const std::string& path, std::string& error, std::string_view reason) {
    error = path.empty() ? std::string(reason) : path + ": " + std::string(reason);
    return false;
}

template <class I>
bool ReadIntegral(const JsonValue& json, I& out, const std::string& path, std::string& error) {
    std::int64_t value = 0;
    if (json.IsInteger()) {
        value = json.AsInteger();
    } else if (json.IsFloating()) {
        // A float that holds an integer (3.0) counts; 3.5, NaN and values past 64 bits do not.
        const double d = json.AsDouble();
        if (!(d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
            return Fail(path, error, "expected an integer");
        }
        value = static_cast<std::int64_t>(d);
    } else {
        return Fail(path, error, "expected an integer");
    }
    if (!std::in_range<I>(value)) {
        return Fail(path, error,
                    "expected an integer from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                        std::to_string(std::numeric_limits<I>::max()) + ", got " + std::to_string(value));
    }
    out = static_cast<I>(value);
    return true;
}

struct RecordReader {
    const JsonValue& object;
    JsonContext* ctx;
    std::string& path;
    std::string& error;
    bool ok = true;

    template <class F>
    void operator()(std::string_view name, F& field) {
        if (!ok) return;
        const JsonValue* json = object.Find(name);
        if (json == nullptr) return;  // a missing key keeps the field's current value
        const std::size_t mark = path.size();
        if (!path.empty()) path += '.';
        path += name;
        ok = Read(*json, field, ctx, path, error);
        path.resize(mark);
    }
};

template <class T>
bool Read(const JsonValue& json, T& value, JsonContext* ctx, std::string& path, std::string& error) {
    if constexpr (HasJsonCodec<T>) {
        std::string reason;
        if (!JsonCodec<T>::Read(json, value, ctx, reason)) {
            return Fail(path, error, reason.empty() ? std::string_view("invalid value") : reason);
        }
        return true;
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        value = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.IsBool()) return Fail(path, error, "expected a boolean");
        value = json.AsBool();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // An integer outside the declared enumerators is kept as read; the caller validates it.
        std::underlying_type_t<T> raw{};
        if (!ReadIntegral(json, raw, path, error)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadIntegral(json, value, path, error);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!json.IsNumber()) return Fail(path, error, "expected a number");
        // Any number is accepted; one beyond the float range is clamped to it rather than overflowing.
        const double d = json.AsDouble();
        constexpr double kMax = std::numeric_limits<float>::max();
        value = static_cast<float>(d > kMax ? kMax : (d < -kMax ? -kMax : d));
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        if (!json.IsNumber()) return Fail(path, error, "expected a number");
        value = json.AsDouble();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.IsString()) return Fail(path, error, "expected a string");
        value = json.AsString();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        typename T::value_type element{};
        if (!Read(json, element, ctx, path, error)) return false;
        value = std::move(element);
        return true;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        if (!json.IsArray()) return Fail(path, error, "expected an array");
        if constexpr (IsStdArray<T>::value) {
            if (json.Size() != std::tuple_size_v<T>) {
                return Fail(path, error,
                            "expected an array of " + std::to_string(std::tuple_size_v<T>) +
                                " elements, got " + std::to_string(json.Size()));
            }
        }
        // Elements are read onto default-constructed values, whatever the container held before.
        T result{};
        const std::size_t mark = path.size();
        for (std::size_t i = 0; i < json.Size(); ++i) {
            path += '[';
            path += std::to_string(i);
            path += ']';
            typename T::value_type element{};
            const bool ok = Read(json.At(i), element, ctx, path, error);
            path.resize(mark);
            if (!ok) return false;
            if constexpr (IsStdArray<T>::value) {
                result[i] = std::move(element);
            } else {
                result.push_back(std::move(element));
            }
        }
        value = std::move(result);
        return true;
    } else if constexpr (IsTextMap<T>::value) {
        if (!json.IsObject()) return Fail(path, error, "expected an object");
        T result;
        const std::size_t mark = path.size();
        for (std::size_t i = 0; i < json.Size(); ++i) {
            if (!path.empty()) path += '.';
            path += json.KeyAt(i);
            typename T::mapped_type element{};
            const bool ok = Read(json.At(i), element, ctx, path, error);
            path.resize(mark);
            if (!ok) return false;
            result.insert_or_assign(json.KeyAt(i), std::move(element));
        }
        value = std::move(result);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!json.IsObject()) return Fail(path, error, "expected an object");
        RecordReader reader{json, ctx, path, error};
        value.Fields(reader);
        return reader.ok;
    } else {
        static_assert(
            kAlwaysFalse<T>,
            "This field type has no JSON form: give it a Fields member or specialise Engine::JsonCodec.");
    }
}

// ---- 4b. Field-by-field read path --------------------------------------------------------------------
// For records stored by the game, which must survive one bad value: every field that can be read is
// taken, and a value that cannot be read is left out and reported in `problems`. A record field left out
// keeps its current value; a list element or map entry left out is dropped (a fixed-size array element
// keeps its current value), while the elements that can be read are kept. Records nested anywhere are
// read field by field too. Any other value (scalars, codec types, JsonValue) is read whole as Read does.
// On input that Read accepts the result is exactly Read's.

template <class T>
inline constexpr bool kReadsFieldByField = JsonRecord<T> && !HasJsonCodec<T>;

inline std::string ProblemAt(const std::string& path, std::string_view reason) {
    return path.empty() ? std::string(reason) : path + ": " + std::string(reason);
}

// Read into a copy, so a value that fails is left exactly as it was.
template <class T>
bool ReadWhole(const JsonValue& json, T& value, JsonContext* ctx, std::string& path,
               std::vector<std::string>& problems) {
    std::string error;
    T copy = value;
    if (!Read(json, copy, ctx, path, error)) {
        problems.push_back(std::move(error));
        return false;
    }
    value = std::move(copy);
    return true;
}

template <class T>
void ReadFieldByField(const JsonValue& json, T& value, JsonContext* ctx, std::string& path,
                      std::vector<std::string>& problems);

// The JSON kind a container or record needs; false (reported) for anything else.
template <class T>
bool HasContainerKind(const JsonValue& json, const std::string& path, std::vector<std::string>& problems) {
    if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        if (json.IsArray()) return true;
        problems.push_back(ProblemAt(path, "expected an array"));
    } else {
        if (json.IsObject()) return true;
        problems.push_back(ProblemAt(path, "expected an object"));
    }
    return false;
}

// Reads one list element or map entry onto a default `element`; false (reported) when it is left out.
template <class E>
bool ReadElement(const JsonValue& json, E& element, JsonContext* ctx, std::string& path,
                 std::vector<std::string>& problems) {
    if constexpr (IsOptional<E>::value) {
        if (json.IsNull()) return true;
        typename E::value_type inner{};
        if (!ReadElement(json, inner, ctx, path, problems)) return false;
        element = std::move(inner);
        return true;
    } else if constexpr (IsStdArray<E>::value) {
        if (!json.IsArray() || json.Size() != std::tuple_size_v<E>)
            return ReadWhole(json, element, ctx, path, problems);
        ReadFieldByField(json, element, ctx, path, problems);
        return true;
    } else if constexpr (kReadsFieldByField<E> || IsVector<E>::value || IsTextMap<E>::value) {
        if (!HasContainerKind<E>(json, path, problems)) return false;
        ReadFieldByField(json, element, ctx, path, problems);
        return true;
    } else {
        return ReadWhole(json, element, ctx, path, problems);
    }
}

struct FieldByFieldReader {
    const JsonValue& object;
    JsonContext* ctx;
    std::string& path;
    std::vector<std::string>& problems;

    template <class F>
    void operator()(std::string_view name, F& field) {
        const JsonValue* json = object.Find(name);
        if (json == nullptr) return;  // a missing key keeps the field's current value
        const std::size_t mark = path.size();
        if (!path.empty()) path += '.';
        path += name;
        ReadFieldByField(*json, field, ctx, path, problems);
        path.resize(mark);
    }
};

template <class T>
void ReadFieldByField(const JsonValue& json, T& value, JsonContext* ctx, std::string& path,
                      std::vector<std::string>& problems) {
    if constexpr (kReadsFieldByField<T>) {
        if (!HasContainerKind<T>(json, path, problems)) return;
        FieldByFieldReader reader{json, ctx, path, problems};
        value.Fields(reader);
    } else if constexpr (IsVector<T>::value || IsTextMap<T>::value) {
        if (!HasContainerKind<T>(json, path, problems)) return;
        T result{};
        const std::size_t mark = path.size();
        for (std::size_t i = 0; i < json.Size(); ++i) {
            if constexpr (IsVector<T>::value) {
                path += '[' + std::to_string(i) + ']';
                typename T::value_type element{};
                if (ReadElement(json.At(i), element, ctx, path, problems))
                    result.push_back(std::move(element));
            } else {
                if (!path.empty()) path += '.';
                path += json.KeyAt(i);
                typename T::mapped_type element{};
                if (ReadElement(json.At(i), element, ctx, path, problems)) {
                    result.insert_or_assign(json.KeyAt(i), std::move(element));
                }
            }
            path.resize(mark);
        }
        value = std::move(result);
    } else if constexpr (IsStdArray<T>::value) {
        // Of the wrong kind or size: Read gives the exact reason and the field keeps its value.
        if (!json.IsArray() || json.Size() != std::tuple_size_v<T>) {
            ReadWhole(json, value, ctx, path, problems);
            return;
        }
        T result{};
        const std::size_t mark = path.size();
        for (std::size_t i = 0; i < json.Size(); ++i) {
            path += '[' + std::to_string(i) + ']';
            if (!ReadElement(json.At(i), result[i], ctx, path, problems)) result[i] = value[i];
            path.resize(mark);
        }
        value = std::move(result);
    } else if constexpr (IsOptional<T>::value) {
        if (json.IsNull()) {
            value.reset();
            return;
        }
        typename T::value_type element{};
        if (ReadElement(json, element, ctx, path, problems)) value = std::move(element);
    } else {
        ReadWhole(json, value, ctx, path, problems);
    }
}

}  // namespace JsonDetail

// ---- 5. Public calls ------------------------------------------------------------------------------

// The JSON form of `value`: a record becomes an object with its keys in field declaration order.
// Deterministic; never fails (a non-finite float is logged when the tree is written as text).
template <class T>
JsonValue ToJson(const T& value, JsonContext* ctx = nullptr) {
    return JsonDetail::Write(value, ctx);
}

// ToJson written as text (see JsonWrite for the layouts).
template <class T>
std::string ToJsonText(const T& value, JsonStyle style = JsonStyle::Compact, JsonContext* ctx = nullptr) {
    return JsonWrite(JsonDetail::Write(value, ctx), style);
}

// Overlays `json` onto `value`: present keys overwrite, missing keys keep the current values, unknown
// keys are ignored. A value of the wrong JSON type anywhere fails the whole read; the error names the
// key path ("ranksData.points: expected an integer") and `value` is left exactly as it was, so the
// caller can take its fallback. (A type that cannot be copied is read in place and may be partly
// overwritten on failure.) Containers are replaced as a whole, their elements read onto
// default-constructed values.
template <class T>
ReadResult FromJson(const JsonValue& json, T& value, JsonContext* ctx = nullptr) {
    ReadResult result;
    std::string path;
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T copy = value;
        result.ok = JsonDetail::Read(json, copy, ctx, path, result.error);
        if (result.ok) value = std::move(copy);
    } else {
        result.ok = JsonDetail::Read(json, value, ctx, path, result.error);
    }
    return result;
}

// Overlays `json` onto `value` field by field (section 4b): what can be read is taken, what cannot is
// left out and listed in `problems`. ok is false, with one problem and `value` unchanged, only when the
// value as a whole has the wrong kind (a record given anything but an object). On input FromJson accepts
// the result is exactly FromJson's, with no problems. For stored records that must not be lost to one
// bad value (the progress record, the settings file).
template <class T>
FieldByFieldResult FromJsonFieldByField(const JsonValue& json, T& value, JsonContext* ctx = nullptr) {
    FieldByFieldResult result;
    std::string path;
    JsonDetail::ReadFieldByField(json, value, ctx, path, result.problems);
    if constexpr (JsonDetail::kReadsFieldByField<T>) {
        result.ok = json.IsObject();
    } else {
        result.ok = result.problems.empty();
    }
    return result;
}

// Parses `text` and overlays it as FromJson does. A parse error fails the read with the parser's
// message (line and column) and leaves `value` unchanged.
template <class T>
ReadResult FromJsonText(std::string_view text, T& value, JsonContext* ctx = nullptr) {
    JsonParseResult parsed = JsonParse(text);
    if (!parsed.ok) return ReadResult{false, std::move(parsed.error)};
    return FromJson(parsed.value, value, ctx);
}

}  // namespace Engine
