/*
 * Pins the behaviour of the JSON parser, the value tree, the writer and the ordered text map built
 * on the same output. Most tests are tables: a loop feeds each case to JsonParse or JsonWrite, and
 * SCOPED_TRACE names the failing one where it is used. The parser tests fix what text becomes
 * which value, and several writer tests parse the written text again, so the two halves are held
 * to each other. SampleTree is the shared input of three writer tests. The tests keep no state
 * between them and may run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/OrderedTextMap.h"

namespace Engine {
namespace {

// ---- Parser ---------------------------------------------------------------------------------------

TEST(JsonParse, NumbersKeepTheirKind) {
    // Just one of integer and floating is compared, chosen by type; the other is filler.
    struct Case {
        const char* text;
        JsonType type;
        std::int64_t integer;
        double floating;
    };
    // A number is Integer when it has no fraction or exponent and fits int64. So 3.0 and 1e2 stay
    // Floating although they are whole, and 9223372036854775808, one more than INT64_MAX, becomes
    // Floating instead of failing or wrapping.
    const Case cases[] = {
        {"0", JsonType::Integer, 0, 0},
        {"-17", JsonType::Integer, -17, 0},
        {"9223372036854775807", JsonType::Integer, INT64_MAX, 0},
        {"-9223372036854775808", JsonType::Integer, INT64_MIN, 0},
        {"9007199254740993", JsonType::Integer, 9007199254740993, 0},  // not representable as a double
        {"3.0", JsonType::Floating, 0, 3.0},
        {"1e2", JsonType::Floating, 0, 100.0},
        {"-0.125", JsonType::Floating, 0, -0.125},
        {"18446744073709551616", JsonType::Floating, 0, 18446744073709551616.0},  // past 64 bits
        {"9223372036854775808", JsonType::Floating, 0, 9223372036854775808.0},    // past int64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonParseResult r = JsonParse(c.text);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.value.Type(), c.type);
        if (c.type == JsonType::Integer) {
            EXPECT_EQ(r.value.AsInteger(), c.integer);
        } else {
            // Exact comparison works because the expected values, such as -0.125 and 2^64, have
            // exact double forms.
            EXPECT_EQ(r.value.AsDouble(), c.floating);
        }
    }
}

TEST(JsonParse, StringEscapesAreDecodedIncludingSurrogatePairs) {
    struct Case {
        const char* text;
        std::string decoded;
    };
    // For the surrogate pair, D83D gives 0x3D as the high ten bits and DE00 gives 0x200 as the low
    // ten: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four UTF-8 bytes.
    const Case cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u00e9\u00C9")", "\xC3\xA9\xC3\x89"},
        {R"("\u706b")", "\xE7\x81\xAB"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // U+1F600 from a surrogate pair
        {R"("\u0000x")", std::string("\0x", 2)},
        {"\"Zo\xC3\xAB \xE7\x81\xAB\"", "Zo\xC3\xAB \xE7\x81\xAB"},  // raw UTF-8 passes through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonParseResult r = JsonParse(c.text);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(r.value.IsString());
        EXPECT_EQ(r.value.AsString(), c.decoded);
    }
}

TEST(JsonParse, MalformedTextFailsWithLineAndColumnAndNeverThrows) {
    struct Case {
        const char* text;
        // The closing colon is part of the match; without it "column 1" would also be found in
        // "column 13".
        const char* position;  // expected in the message
    };
    // Lines and columns count from 1 and point to where the parser gives up, not where the mistake
    // began. The trailing comma is in column 8, but the error is at the brace in column 9. A lone
    // high surrogate fails at the closing quote, where its partner should start, while a lone low
    // one fails on its own last digit.
    const Case cases[] = {
        {"", "line 1, column 1:"},
        {"{\"a\": 1,}", "line 1, column 9:"},            // trailing comma
        {"{\n    \"a\": tru\n}", "line 2, column 13:"},  // bad literal, found at the line break after it
        {"[1, 2] 3", "line 1, column 8:"},               // text after the value
        {"// note\n{}", "line 1, column 1:"},            // comments are not JSON
        {R"("\ud800")", "line 1, column 8:"},            // lone high surrogate
        {R"("\ude00")", "line 1, column 7:"},            // lone low surrogate
        {"\"\xFF\"", "line 1, column 2:"},               // invalid UTF-8
        {"\"a\nb\"", "line 1, column 3:"},               // raw control character in a string
        {"{\"a\" 1}", "line 1, column 6:"},
        {"01", "line 1, column 2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonParseResult r;
        EXPECT_NO_THROW(r = JsonParse(c.text));
        EXPECT_FALSE(r.ok);
        // A failed parse leaves a null value, not the part read so far.
        EXPECT_TRUE(r.value.IsNull());
        EXPECT_NE(r.error.find(c.position), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("json.exception"), std::string::npos) << r.error;
    }
}

TEST(JsonParse, NestingPastTheLimitIsAnErrorNotAStackOverflow) {
    // The brackets balance, so depth is the one reason to fail. The limit lies somewhere from 500
    // levels, which must still parse, to below 100000; its exact value is not fixed here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    JsonParseResult r = JsonParse(deep);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nesting"), std::string::npos) << r.error;

    const std::string fine = std::string(500, '[') + std::string(500, ']');
    EXPECT_TRUE(JsonParse(fine).ok);
}

TEST(JsonParse, ObjectsKeepKeyOrderAndTheLastDuplicateWinsInTheFirstPlace) {
    JsonParseResult r = JsonParse(R"({"zeta": 1, "alpha": [true, null], "mid": {"x": 2}, "zeta": 3})");
    ASSERT_TRUE(r.ok) << r.error;
    const JsonValue& v = r.value;
    // The duplicate zeta is merged, so four written members give three. It stays at index 0 but
    // holds 3, the later value.
    ASSERT_EQ(v.Size(), 3u);
    EXPECT_EQ(v.KeyAt(0), "zeta");
    EXPECT_EQ(v.KeyAt(1), "alpha");
    EXPECT_EQ(v.KeyAt(2), "mid");
    EXPECT_EQ(v.Find("zeta")->AsInteger(), 3);
    EXPECT_TRUE(v.Find("alpha")->At(0).AsBool());
    EXPECT_TRUE(v.Find("alpha")->At(1).IsNull());
    EXPECT_EQ(v.Find("mid")->Find("x")->AsInteger(), 2);
    EXPECT_EQ(v.Find("absent"), nullptr);
}

// ---- Value ----------------------------------------------------------------------------------------

TEST(JsonValue, SetKeepsAnExistingKeysPlaceAndRemoveKeepsTheOthersOrder) {
    JsonValue v = JsonValue::MakeObject();
    v.Set("a", 1);
    v.Set("b", 2);
    v.Set("c", 3);
    v.Set("a", "again");
    EXPECT_EQ(JsonWrite(v), R"({"a":"again","b":2,"c":3})");
    // Remove reports whether the key was there, so the second call gives false.
    EXPECT_TRUE(v.Remove("b"));
    EXPECT_FALSE(v.Remove("b"));
    // Removal forgets the key's old place: b was between a and c and now goes to the end.
    v.Set("b", false);
    EXPECT_EQ(JsonWrite(v), R"({"a":"again","c":3,"b":false})");
}

// Reads do not convert between types, so the string "7" is not the integer 7 and 7.5 is not cut to
// 7. The one exception is widening: AsDouble accepts an Integer.
TEST(JsonValue, ReadsOfTheWrongTypeGiveTheirFallbacks) {
    const JsonValue text("7");
    const JsonValue number(7);
    const JsonValue real(7.5);
    EXPECT_EQ(text.AsInteger(), 0);
    EXPECT_EQ(text.AsDouble(), 0);
    EXPECT_FALSE(number.AsBool());
    EXPECT_EQ(number.AsString(), "");
    EXPECT_EQ(number.AsDouble(), 7.0);
    EXPECT_EQ(real.AsInteger(), 0);
    EXPECT_EQ(number.Size(), 0u);
    EXPECT_EQ(number.Find("x"), nullptr);
    // Equality includes the kind of number, so Integer 3 differs from Floating 3.0. A float and a
    // double are both Floating and compare by value; 0.5 is exact in both.
    EXPECT_FALSE(JsonValue(3) == JsonValue(3.0));
    EXPECT_TRUE(JsonValue(0.5f) == JsonValue(0.5));
}

TEST(JsonValue, SetAndAppendTurnAScalarIntoAContainer) {
    JsonValue v = 5;
    // The old content is dropped, not wrapped: 5 does not become the first element. Set does the
    // same to the array, and "x" is gone afterwards.
    v.Append("x");
    EXPECT_EQ(JsonWrite(v), R"(["x"])");
    v.Set("k", nullptr);
    EXPECT_EQ(JsonWrite(v), R"({"k":null})");
}

// ---- Writer ---------------------------------------------------------------------------------------

JsonValue SampleTree() {
    JsonValue inner = JsonValue::MakeObject();
    inner.Set("on", true);
    inner.Set("none", nullptr);
    JsonValue list = JsonValue::MakeArray();
    list.Append(1);
    list.Append(inner);
    list.Append(JsonValue::MakeArray());
    JsonValue root = JsonValue::MakeObject();
    root.Set("name", "x");
    root.Set("list", list);
    root.Set("empty", JsonValue::MakeObject());
    root.Set("ratio", 0.5f);
    return root;
}

TEST(JsonWrite, CompactHasNoWhitespaceAtAll) {
    EXPECT_EQ(JsonWrite(SampleTree(), JsonStyle::Compact),
              R"({"name":"x","list":[1,{"on":true,"none":null},[]],"empty":{},"ratio":0.5})");
}

TEST(JsonWrite, PrettyIndentsFourSpacesWithOneMemberPerLine) {
    // Empty containers stay closed on one line as [] and {}, and no line break follows the last
    // brace.
    const char* expected =
        "{\n"
        "    \"name\": \"x\",\n"
        "    \"list\": [\n"
        "        1,\n"
        "        {\n"
        "            \"on\": true,\n"
        "            \"none\": null\n"
        "        },\n"
        "        []\n"
        "    ],\n"
        "    \"empty\": {},\n"
        "    \"ratio\": 0.5\n"
        "}";
    EXPECT_EQ(JsonWrite(SampleTree(), JsonStyle::Pretty), expected);
}

TEST(JsonWrite, WrittenTextParsesBackToTheSameTree) {
    for (JsonStyle style : {JsonStyle::Compact, JsonStyle::Pretty}) {
        JsonParseResult r = JsonParse(JsonWrite(SampleTree(), style));
        ASSERT_TRUE(r.ok) << r.error;
        // This holds because 0.5 is written with a fraction. A whole float such as 100.0f is
        // written as 100, would come back as Integer and so would not compare equal.
        EXPECT_TRUE(r.value == SampleTree());
    }
}

TEST(JsonWrite, NumbersUseTheShortestFormOfTheirOwnPrecision) {
    struct Case {
        JsonValue value;
        const char* text;
    };
    // A value remembers whether it came from a float or a double, and the writer picks the fewest
    // digits that identify it in that precision. Hence 0.12f gives 0.12, but the same number
    // widened first needs 17 digits.
    const Case cases[] = {
        {0.12f, "0.12"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {-2.5f, "-2.5"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {0.1, "0.1"},
        {0.30000000000000004, "0.30000000000000004"},
        {static_cast<double>(0.12f), "0.11999999731779099"},  // a float widened to double keeps its error
        {std::int64_t{-9007199254740993}, "-9007199254740993"},
        {std::uint32_t{4000000000u}, "4000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonWrite(c.value), c.text);
    }
}

TEST(JsonWrite, EveryFiniteFloatReadsBackToTheSameFloat) {
    // A deterministic sweep over bit patterns spread across all exponents.
    std::uint32_t state = 12345;
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on each run.
        state = state * 1664525u + 1013904223u;
        const float f = std::bit_cast<float>(state);
        // Infinities and NaNs are written as 0 and cannot round-trip.
        if (!std::isfinite(f)) continue;
        JsonParseResult r = JsonParse(JsonWrite(JsonValue(f)));
        ASSERT_TRUE(r.ok) << r.error;
        // AsDouble also covers whole floats, whose text has no fraction and parses as Integer.
        const float back = static_cast<float>(r.value.AsDouble());
        if (f == 0) {
            EXPECT_EQ(back, 0.0f);  // "-0" reads back as the integer 0
        } else {
            // The bits of f are those of state, so this is a bit-for-bit comparison.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(back), state) << JsonWrite(JsonValue(f));
        }
        ++checked;
    }
    // About one pattern in 256 has the exponent of a non-finite number, so roughly 80 of 20000 are
    // skipped. The bound catches a sweep that tests almost nothing.
    EXPECT_GT(checked, 19000);
}

TEST(JsonWrite, NonFiniteNumbersAreLoggedWithTheirPathAndWrittenAsZero) {
    JsonValue list = JsonValue::MakeArray();
    list.Append(1);
    list.Append(std::numeric_limits<float>::infinity());
    JsonValue inner = JsonValue::MakeObject();
    inner.Set("speeds", list);
    JsonValue root = JsonValue::MakeObject();
    root.Set("gun", inner);
    root.Set("nan", std::nan(""));

    // The capture must exist before the write to see its messages. Paths join keys with dots and
    // put array indexes in brackets, and each bad number logs once. The zero keeps the element's
    // place, so the array still has two entries.
    LogCapture log;
    EXPECT_EQ(JsonWrite(root), R"({"gun":{"speeds":[1,0]},"nan":0})");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "gun.speeds[1]"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "'nan'"), 1);
}

TEST(JsonWrite, StringsEscapeQuotesBackslashesAndControlCharactersOnly) {
    struct Case {
        std::string text;
        const char* written;
    };
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir", R"("C:\\dir")"},
        {"a/b", R"("a/b")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"Zo\xC3\xAB \xE7\x81\xAB \xF0\x9F\x98\x80", "\"Zo\xC3\xAB \xE7\x81\xAB \xF0\x9F\x98\x80\""},
        {"<b>bold</b>", R"("<b>bold</b>")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string written = JsonWrite(JsonValue(c.text));
        EXPECT_EQ(written, c.written);
        JsonParseResult back = JsonParse(written);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.value.AsString(), c.text);
    }
}

TEST(JsonWrite, InvalidUtf8IsReplacedSoTheOutputAlwaysParses) {
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string kReplacement = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string written;
    };
    // Each rejected byte gets its own replacement, so a character cut after two of its three bytes
    // gives two. The first literal is split because b is a hex digit and would be read into the
    // \xFF escape.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a" + kReplacement + "b"},
        {"\xC0\xAF", kReplacement + kReplacement},                                        // overlong '/'
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},                     // encoded surrogate
        {"end\xE7\x81", "end" + kReplacement + kReplacement},                             // cut short
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        const std::string written = JsonWrite(JsonValue(c.text));
        EXPECT_EQ(written, "\"" + c.written + "\"");
        EXPECT_TRUE(JsonParse(written).ok);
    }
    // Object keys go through the same path.
    JsonValue object = JsonValue::MakeObject();
    object.Set("k\xFF", 1);
    EXPECT_TRUE(JsonParse(JsonWrite(object)).ok);
}

// ---- Ordered text map -----------------------------------------------------------------------------

TEST(OrderedTextMap, WritesStringValuesInInsertionOrderAndSettingAgainKeepsThePlace) {
    OrderedTextMap map;
    EXPECT_EQ(map.ToJsonObjectText(), "{}");
    map.Set("zone", "north");
    // Values are text, so "3" is written in quotes and not as a number.
    map.Set("level", "3");
    map.Set("quote", "say \"hi\"\n");
    map.Set("zone", "south");
    EXPECT_EQ(map.ToJsonObjectText(), R"({"zone":"south","level":"3","quote":"say \"hi\"\n"})");
    EXPECT_EQ(map.ToJsonObjectText(JsonStyle::Pretty),
              "{\n    \"zone\": \"south\",\n    \"level\": \"3\",\n    \"quote\": \"say \\\"hi\\\"\\n\"\n}");
    // Find gives a pointer, so this must stop the test before the next line dereferences it.
    ASSERT_NE(map.Find("level"), nullptr);
    EXPECT_EQ(*map.Find("level"), "3");
    EXPECT_TRUE(map.Remove("zone"));
    EXPECT_FALSE(map.Contains("zone"));
    map.Set("zone", "east");
    EXPECT_EQ(map.ToJsonObjectText(), R"({"level":"3","quote":"say \"hi\"\n","zone":"east"})");
}

}  // namespace
}  // namespace Engine
