/*
 * Holds JSON documents as a tree of tagged values, reads them from text and writes them back as
 * text. An object is two parallel vectors, keys and items, so insertion order survives and lookup
 * is a linear scan. JsonParse hands the text to nlohmann's SAX parser, whose events drive
 * TreeBuilder; that fills one root value in place and moves it into the result only on success.
 * JsonWrite runs the other way: Writer walks the tree recursively and appends to a single string.
 * Malformed input is reported in the result's error string, while values that JSON cannot express
 * are replaced during writing.
 */
#include "engine/storage/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/log/Log.h"

namespace Engine {

// ---- JsonValue ------------------------------------------------------------------------------------

JsonValue JsonValue::MakeArray() {
    JsonValue v;
    v.type = JsonType::Array;
    return v;
}

JsonValue JsonValue::MakeObject() {
    JsonValue v;
    v.type = JsonType::Object;
    return v;
}

// Integer is accepted too, because the parser stores number text such as 2 as Integer even where
// the caller expects a fraction. Magnitudes above 2^53 may round: 9007199254740993 comes back as
// 9007199254740992.
double JsonValue::AsDouble() const {
    if (type == JsonType::Floating) return floating;
    if (type == JsonType::Integer) return static_cast<double>(integer);
    return 0;
}

const std::string& JsonValue::AsString() const {
    // The result is a reference, so the fallback needs static storage to outlive the call.
    static const std::string empty;
    return type == JsonType::String ? text : empty;
}

const JsonValue& JsonValue::At(std::size_t index) const {
    assert(index < items.size() && "JsonValue::At: index past the end; check Size() first.");
    static const JsonValue null;
    return index < items.size() ? items[index] : null;
}

JsonValue& JsonValue::At(std::size_t index) {
    assert(index < items.size() && "JsonValue::At: index past the end; check Size() first.");
    // Out-of-range access with asserts compiled out lands on this shared value. It is reset before
    // being handed out, so a write through one bad index is not seen by the next, and nothing
    // written here reaches the tree.
    static JsonValue scratch;
    if (index < items.size()) return items[index];
    scratch = JsonValue();
    return scratch;
}

const std::string& JsonValue::KeyAt(std::size_t index) const {
    assert(index < keys.size() && "JsonValue::KeyAt: index past the end or not an object.");
    static const std::string empty;
    return index < keys.size() ? keys[index] : empty;
}

void JsonValue::Append(JsonValue value) {
    // Any other type is discarded and replaced by an empty array, so appending to a Null value
    // yields a one-element array. The parameter is its own object and is unaffected by this reset.
    if (type != JsonType::Array) *this = MakeArray();
    items.push_back(std::move(value));
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (type != JsonType::Object) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Relies on keys[i] naming items[i]. The pointer aims into the items vector, so a later
        // insertion or removal on this value can invalidate it.
        if (keys[i] == key) return &items[i];
    }
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
    // Shares the const search; dropping const again is sound because this overload is only reached
    // through a non-const object.
    return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->Find(key));
}

// Inserts or overwrites. An existing key keeps its position and only its value changes; a new key
// goes to the end. A value that is not an object loses its content first. The returned reference
// lasts until items next grows or shrinks.
JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
    if (type != JsonType::Object) *this = MakeObject();
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    keys.emplace_back(key);
    items.push_back(std::move(value));
    return items.back();
}

bool JsonValue::Remove(std::string_view key) {
    if (type != JsonType::Object) return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            // Both vectors must lose the same index, or every later key would name the wrong item.
            // Erasing shifts the rest down and so keeps their order.
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

// Strict structural equality: Integer 1 differs from Floating 1.0, and a NaN is unequal even to
// itself. Objects compare in insertion order, so {"a":1,"b":2} and {"b":2,"a":1} are not equal.
bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case JsonType::Null:
            return true;
        case JsonType::Bool:
            return a.boolean == b.boolean;
        case JsonType::Integer:
            return a.integer == b.integer;
        case JsonType::Floating:
            return a.floating == b.floating;
        case JsonType::String:
            return a.text == b.text;
        case JsonType::Array:
            return a.items == b.items;
        case JsonType::Object:
            return a.keys == b.keys && a.items == b.items;
    }
    return false;
}

// ---- Parser ---------------------------------------------------------------------------------------
// nlohmann's SAX interface builds our tree directly: no intermediate DOM, and errors arrive as a
// callback with the line and column instead of an exception.

namespace {

// Deepest container nesting the parser accepts: the 512th level opens, the 513th is refused. This
// bounds the recursion of Writer and operator== on parsed trees, but not on trees built by hand.
// The message in Open spells the number out and must change with it.
constexpr std::size_t kMaxDepth = 512;

// Receives the parser's events. A handler that returns false stops the parse, and error then holds
// the reason. The object must stay where it is during a parse, since open holds pointers to root
// and into its descendants.
class TreeBuilder {
public:
    using Json = nlohmann::json;

    explicit TreeBuilder(std::string_view text) : text(text) {}

    JsonValue root;
    std::string error;

    bool null() { return Add(JsonValue()); }
    bool boolean(bool v) { return Add(JsonValue(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(JsonValue(static_cast<std::int64_t>(v))); }
    bool number_unsigned(Json::number_unsigned_t v) {
        // Non-negative integers arrive here rather than in number_integer. 9223372036854775807
        // still fits and stays an Integer; 9223372036854775808 does not and becomes a Floating,
        // giving up exactness instead of wrapping to a negative number.
        if (v <= static_cast<Json::number_unsigned_t>(INT64_MAX)) {
            return Add(JsonValue(static_cast<std::int64_t>(v)));
        }
        return Add(JsonValue(static_cast<double>(v)));
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(JsonValue(v)); }
    bool string(Json::string_t& v) { return Add(JsonValue(std::move(v))); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
    bool key(Json::string_t& k) {
        // Held only until the member's value arrives. Place uses it as soon as that value begins,
        // so keys inside a nested object can overwrite it freely.
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 0: <reason>". Its
        // position is just past the last byte read, which after a line break names the next line; we
        // name the line and column (1-based, in bytes) of the last byte read instead.
        std::string_view reason = e.what();
        // Keeps only the text after the position. Messages without a "column " part, such as
        // number overflow, are kept whole.
        if (std::size_t column = reason.find("column "); column != reason.npos) {
            if (std::size_t colon = reason.find(": ", column); colon != reason.npos)
                reason.remove_prefix(colon + 2);
        }
        const std::size_t last = std::min(position > 0 ? position - 1 : 0, text.size());
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < last; ++i) {
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        error = "parse error at line " + std::to_string(line) + ", column " +
                std::to_string(last - lineStart + 1) + ": " + std::string(reason);
        return false;
    }

private:
    std::string_view text;
    std::vector<JsonValue*> open;  // containers being filled, innermost last
    std::string pendingKey;

    bool Fail(std::string_view message) {
        error.assign(message);
        return false;
    }

    // Stores a value in the innermost open container, or as the root when none is open, and
    // returns its final address so that Open can go on filling it there. With a repeated key Set
    // overwrites, so the last value wins: {"a":1,"a":3} yields a single member holding 3.
    JsonValue* Place(JsonValue v) {
        if (open.empty()) {
            root = std::move(v);
            return &root;
        }
        JsonValue* parent = open.back();
        if (parent->IsArray()) {
            parent->Append(std::move(v));
            return &parent->At(parent->Size() - 1);
        }
        return &parent->Set(pendingKey, std::move(v));
    }

    bool Add(JsonValue v) {
        Place(std::move(v));
        return true;
    }

    bool Open(JsonValue container) {
        if (open.size() >= kMaxDepth) return Fail("parse error: nesting deeper than 512 levels");
        // A child is only ever appended to the innermost open container, so pointers to the outer
        // ones stay valid.
        open.push_back(Place(std::move(container)));
        return true;
    }

    bool Close() {
        // Needs no emptiness check: the parser sends an end event only after the matching start
        // event.
        open.pop_back();
        return true;
    }
};

}  // namespace

JsonParseResult JsonParse(std::string_view text) {
    JsonParseResult result;
    try {
        TreeBuilder builder(text);
        // The last two arguments make the parse strict, so text after the first value is an error,
        // and reject comments.
        const bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder,
                                                  nlohmann::json::input_format_t::json, true, false);
        if (!ok) {
            result.error = builder.error.empty() ? std::string("parse error") : std::move(builder.error);
            return result;
        }
        result.ok = true;
        result.value = std::move(builder.root);
    } catch (const std::exception& e) {
        // Drops whatever was filled in before the exception, so a failed result never carries ok
        // or a partial value.
        result = JsonParseResult();
        result.error = std::string("parse error: ") + e.what();
    }
    return result;
}

// ---- Writer ---------------------------------------------------------------------------------------

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF are invalid).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out since they could only begin overlong forms, and bytes from F5 up
    // would exceed U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // The narrowed second byte rejects what the lead byte alone cannot: E0 80 is overlong, ED
        // A0 would begin a surrogate, F0 80 is overlong, and F4 90 would be U+110000.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads below, which would otherwise run past the end on a sequence cut
    // short.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// Appends s as a quoted JSON string that is always valid UTF-8. Valid multi-byte sequences are
// copied unescaped; quotes, backslashes and control characters are escaped.
void WriteString(std::string_view s, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(s, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD replacement character
                // Advances a single byte, so decoding resumes at the next possible lead byte. The
                // three bytes ED A0 80 therefore produce three replacement characters.
                ++i;
            } else {
                out.append(s.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

class Writer {
public:
    explicit Writer(JsonStyle style) : pretty(style == JsonStyle::Pretty) {}

    std::string out;

    // Recurses through WriteContainer for nested values; depth is the nesting level of v and
    // matters only for indentation.
    void Write(const JsonValue& v, int depth) {
        switch (v.Type()) {
            case JsonType::Null:
                out += "null";
                return;
            case JsonType::Bool:
                out += v.AsBool() ? "true" : "false";
                return;
            case JsonType::Integer: {
                char buffer[32];
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.AsInteger());
                out.append(buffer, r.ptr);
                return;
            }
            case JsonType::Floating:
                WriteFloating(v);
                return;
            case JsonType::String:
                WriteString(v.AsString(), out);
                return;
            case JsonType::Array:
            case JsonType::Object:
                WriteContainer(v, depth);
                return;
        }
    }

private:
    bool pretty;
    std::vector<std::string_view> path;  // keys and indices down to the value being written, for errors

    void WriteFloating(const JsonValue& v) {
        const double d = v.AsDouble();
        if (!std::isfinite(d)) {
            std::string where;
            for (std::string_view part : path) {
                // Indices attach without a dot, so the parts a, [0], b read as a[0].b. The
                // emptiness test comes first because an empty key has no part[0].
                if (!where.empty() && (part.empty() || part[0] != '[')) where += '.';
                where += part;
            }
            Log::Error("JSON writer: a non-finite number (" +
                       std::string(std::isnan(d) ? "NaN" : "infinity") + ") at '" + where +
                       "' cannot be written; wrote 0 instead.");
            out += '0';
            return;
        }
        // Without a precision argument to_chars emits the shortest text that reads back to the
        // same value. Single-precision values are narrowed first, so 0.1f is written as 0.1 and
        // not as 0.10000000149011612.
        char buffer[64];
        const auto r = v.IsSinglePrecision()
                           ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(d))
                           : std::to_chars(buffer, buffer + sizeof buffer, d);
        out.append(buffer, r.ptr);
    }

    void Indent(int depth) {
        out += '\n';
        out.append(static_cast<std::size_t>(depth) * 4, ' ');
    }

    void WriteContainer(const JsonValue& v, int depth) {
        const bool object = v.IsObject();
        out += object ? '{' : '[';
        // Backs the view pushed onto path, so it must outlive the nested Write call. It is
        // reassigned only after that view has been popped.
        std::string indexText;
        for (std::size_t i = 0; i < v.Size(); ++i) {
            if (i > 0) out += ',';
            if (pretty) Indent(depth + 1);
            if (object) {
                WriteString(v.KeyAt(i), out);
                out += pretty ? ": " : ":";
                path.push_back(v.KeyAt(i));
            } else {
                indexText.assign(1, '[');
                indexText += std::to_string(i);
                indexText += ']';
                path.push_back(indexText);
            }
            Write(v.At(i), depth + 1);
            path.pop_back();
        }
        // Skipped for empty containers, which stay [] or {} on one line in either style.
        if (pretty && v.Size() > 0) Indent(depth);
        out += object ? '}' : ']';
    }
};

}  // namespace

std::string JsonWrite(const JsonValue& value, JsonStyle style) {
    Writer writer(style);
    writer.Write(value, 0);
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return; without it the whole text would be copied.
    return std::move(writer.out);
}

}  // namespace Engine
