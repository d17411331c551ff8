// The JSON parser on any bytes: it never crashes, and whatever it accepts the writer turns into text that
// parses back to the same value, in both layouts; from then on saving what was loaded gives the same
// text. (A whole floating number is written as an integer, 1.0 as 1, and -0.0 as -0, which reads back
// as the integer 0, so the kind of such a number may change once; its value does not.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/storage/Json.h"

namespace {

bool SameValue(const Engine::JsonValue& a, const Engine::JsonValue& b) {
    if (a.IsNumber() && b.IsNumber()) {
        if (a.IsInteger() && b.IsInteger()) return a.AsInteger() == b.AsInteger();
        return a.IsFloating() && a.AsDouble() == b.AsDouble();
    }
    if (a.Type() != b.Type() || a.Size() != b.Size()) return false;
    switch (a.Type()) {
        case Engine::JsonType::Bool:
            return a.AsBool() == b.AsBool();
        case Engine::JsonType::String:
            return a.AsString() == b.AsString();
        case Engine::JsonType::Array:
        case Engine::JsonType::Object:
            for (std::size_t i = 0; i < a.Size(); ++i) {
                if (a.IsObject() && a.KeyAt(i) != b.KeyAt(i)) return false;
                if (!SameValue(a.At(i), b.At(i))) return false;
            }
            return true;
        default:
            return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::JsonParseResult parsed = Engine::JsonParse(text);
    FUZZ_CHECK(parsed.ok == parsed.error.empty(), "an error is given exactly when the parse fails");
    if (!parsed.ok) return 0;
    for (Engine::JsonStyle style : {Engine::JsonStyle::Compact, Engine::JsonStyle::Pretty}) {
        const std::string written = Engine::JsonWrite(parsed.value, style);
        const Engine::JsonParseResult again = Engine::JsonParse(written);
        FUZZ_CHECK(again.ok, "written JSON parses");
        FUZZ_CHECK(SameValue(parsed.value, again.value), "written JSON reads back to the same value");
        const std::string rewritten = Engine::JsonWrite(again.value, style);
        FUZZ_CHECK(Engine::JsonWrite(Engine::JsonParse(rewritten).value, style) == rewritten,
                   "a loaded and saved text saves again as the same text");
    }
    return 0;
}
