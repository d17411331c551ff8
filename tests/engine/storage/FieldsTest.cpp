/*
 * Checks the conversion between records and JSON, in which a record's Fields template lists its
 * keys and members once for reading and writing alike. A whole read either applies everything or
 * leaves the record as it was; a field-by-field read skips bad values and lists them. The records
 * at the top cover the supported kinds of value, and FilledProgress() supplies a start that
 * differs from the defaults, so a kept value can be told from a reset one. Most checks write the
 * record back and compare text, which covers all listed fields together. The last tests cover
 * custom codecs and raw JSON members.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/Fields.h"
#include "tests/support/JsonRoundTrip.h"

namespace Engine {
namespace {

// ---- Records under test ---------------------------------------------------------------------------

enum class ERank : std::int32_t { Rookie, Veteran, Elite };
// Enumerations are stored as numbers in their underlying type. The two types here differ in width
// and sign, so -1 is readable as a rank while 256 does not fit a quality.
enum class EQuality : std::uint8_t { Low, Medium, High };

// Nested inside the progress record, so it shows whether an error path and an overlay reach one
// level down.
struct RankData {
    std::int32_t points = 0;
    std::string title;
    ERank rank = ERank::Rookie;

    // The visitor gets a name and a reference to the member, so one function can read or write
    // depending on the visitor passed in. A member left out here would be neither saved nor
    // loaded.
    template <class V>
    void Fields(V& v) {
        v("points", points);
        v("title", title);
        v("rank", rank);
    }
};

struct CardState {
    std::int32_t id = 0;
    // Defaults to true, so a default that was kept can be told from a cleared or zeroed value.
    bool isEnabled = true;
    float shards = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("isEnabled", isEnabled);
        v("shards", shards);
    }
};

// Shaped like the progress record: compact, every supported kind of field.
struct ProgressRecord {
    bool tutorialDone = false;
    std::int32_t coins = 0;
    std::int64_t playTimeMs = 0;
    std::uint32_t seed = 0;
    // A default other than zero shows that a missing key keeps the member's own initial value.
    float sensitivity = 1;
    float tiny = 0;
    double exact = 0;
    std::string playerName;
    ERank bestRank = ERank::Rookie;
    RankData ranksData;
    std::vector<CardState> cards;
    // An empty optional is written as null, and null reads back as empty.
    std::optional<std::int32_t> lastMap;
    // The map is ordered by key, so its JSON comes out the same whatever the order of insertion.
    std::map<std::string, std::int32_t> counters;
    // A fixed-size array accepts exactly its own number of elements, unlike the vectors beside it.
    std::array<float, 3> spawn{};
    // 16-bit elements let a list hold a number that is a valid integer but too large for its type,
    // such as 40000.
    std::vector<std::int16_t> offsets;

    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of the keys in the file, and also the order in
        // which a field-by-field read lists its problems.
        v("tutorialDone", tutorialDone);
        v("coins", coins);
        v("playTimeMs", playTimeMs);
        v("seed", seed);
        v("sensitivity", sensitivity);
        v("tiny", tiny);
        v("exact", exact);
        v("playerName", playerName);
        v("bestRank", bestRank);
        v("ranksData", ranksData);
        v("cards", cards);
        v("lastMap", lastMap);
        v("counters", counters);
        v("spawn", spawn);
        v("offsets", offsets);
    }
};

struct TestColor {
    float r = 1, g = 1, b = 1, a = 1;

    template <class V>
    void Fields(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

// Holds a record of its own, which places the colour two levels below the settings.
struct SightSettings {
    TestColor color;
    std::int32_t size = 8;
    bool dotted = false;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("size", size);
        v("dotted", dotted);
    }
};

// A list inside a list element: the settings hold bindings, and a binding holds key names.
struct Binding {
    std::string action;
    std::vector<std::string> keys;

    template <class V>
    void Fields(V& v) {
        v("action", action);
        v("keys", keys);
    }
};

struct PresetBase {
    std::string preset = "Default";
    std::int32_t resolution = 0;

    template <class V>
    void Fields(V& v) {
        v("preset", preset);
        v("resolution", resolution);
    }
};

// Shaped like the settings file: pretty, a base type's fields first.
struct SettingsRecord : PresetBase {
    float volume = 1;
    SightSettings sight;
    EQuality quality = EQuality::Medium;
    std::vector<Binding> bindings;
    std::map<std::string, std::string> names;
    double gamma = 1;

    template <class V>
    void Fields(V& v) {
        // The derived Fields hides the base one, so without this call preset and resolution would
        // be missing from the JSON. Calling it first puts their keys first.
        PresetBase::Fields(v);
        v("volume", volume);
        v("sight", sight);
        v("quality", quality);
        v("bindings", bindings);
        v("names", names);
        v("gamma", gamma);
    }
};

// ---- Helpers --------------------------------------------------------------------------------------

std::string ReadFixture(const std::string& name) {
    return JsonRoundTrip::ReadFixture("storage/" + name);
}

using JsonRoundTrip::Diff;
using JsonRoundTrip::FindDefaults;

// Hides the record type behind plain function pointers, so one loop can run the same round trip
// over unrelated types.
struct Shape {
    const char* fixture;
    JsonStyle style;
    // Gives the JSON of a newly made record, used to find fixture values that equal a default.
    JsonValue (*defaults)();
    // Reads onto a new record and writes that record back into the second argument, so the caller
    // compares JSON and never needs the type.
    ReadResult (*load)(const JsonValue& json, JsonValue& written);
};

// The lambdas capture nothing, which is what lets them convert to the function pointers in Shape.
// The type is fixed through T alone.
template <class T>
Shape MakeShape(const char* fixture, JsonStyle style) {
    return Shape{fixture, style, [] { return ToJson(T{}); },
                 [](const JsonValue& json, JsonValue& written) {
                     T record;
                     ReadResult result = FromJson(json, record);
                     // Filled even when the read failed, so the result has to be checked before
                     // the written value means anything.
                     written = ToJson(record);
                     return result;
                 }};
}

// A new record type joins the round-trip test with one entry here and a fixture file.
const Shape kShapes[] = {
    MakeShape<ProgressRecord>("progress.json", JsonStyle::Compact),
    MakeShape<SettingsRecord>("settings.json", JsonStyle::Pretty),
};

// ---- Round trip -----------------------------------------------------------------------------------

TEST(FieldsRoundTrip, EveryFixtureSavesKeyByKeyAndSavesAgainByteIdentical) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.fixture);
        const std::string text = ReadFixture(shape.fixture);
        JsonParseResult fixture = JsonParse(text);
        ASSERT_TRUE(fixture.ok) << fixture.error;

        std::vector<std::string> defaults;
        // A fixture value equal to its default would hide a field that is never read, since the
        // record would show the right value anyway. The test therefore demands that none are
        // equal.
        FindDefaults(shape.defaults(), fixture.value, "", defaults);
        EXPECT_TRUE(defaults.empty())
            << "fixture does not set every field: " << testing::PrintToString(defaults);

        JsonValue saved;
        ReadResult loaded = shape.load(fixture.value, saved);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        std::vector<std::string> differences;
        // The comparison by key names what was lost or changed, which the byte comparison further
        // down could not.
        Diff(fixture.value, saved, "", differences);
        EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);

        const std::string first = JsonWrite(saved, shape.style);
        // The writer adds no final line break, while the fixture files end with one.
        EXPECT_EQ(first + "\n", text) << "fixtures are kept in the writer's own layout";

        JsonParseResult reread = JsonParse(first);
        ASSERT_TRUE(reread.ok) << reread.error;
        JsonValue savedAgain;
        ASSERT_TRUE(shape.load(reread.value, savedAgain).ok);
        // The second pass starts from the written text, so a number that loses digits when
        // printed, or a string escaped wrongly, would show up here.
        EXPECT_EQ(JsonWrite(savedAgain, shape.style), first);
    }
}

TEST(FieldsRoundTrip, KeysFollowFieldDeclarationOrderWithBaseFieldsFirst) {
    const JsonValue json = ToJson(SettingsRecord{});
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < json.Size(); ++i) keys.push_back(json.KeyAt(i));
    EXPECT_EQ(keys, (std::vector<std::string>{"preset", "resolution", "volume", "sight", "quality",
                                              "bindings", "names", "gamma"}));
    // An enumeration is written as its number, so the rank appears as 0 and not as a name.
    EXPECT_EQ(ToJsonText(RankData{}), R"({"points":0,"title":"","rank":0})");
    ProgressRecord empty;
    // The key is present with null, so an empty optional is still visible in the file.
    EXPECT_TRUE(ToJson(empty).Find("lastMap")->IsNull());
}

TEST(FieldsRoundTrip, ValuesThatAreNotRecordsWriteAndReadAtTheTopLevel) {
    // A vector of bool hands out proxy objects instead of real references to its elements, so code
    // that works for other vectors need not work for it.
    const std::vector<bool> flags = {true, false, true};
    EXPECT_EQ(ToJsonText(flags), "[true,false,true]");
    std::vector<bool> back;
    ASSERT_TRUE(FromJsonText("[false, true]", back).ok);
    EXPECT_EQ(back, (std::vector<bool>{false, true}));

    std::map<std::string, std::vector<float>> curves = {{"b", {0.5f}}, {"a", {}}};
    // "b" is inserted first but "a" is written first, because the map sorts its keys.
    EXPECT_EQ(ToJsonText(curves), R"({"a":[],"b":[0.5]})");
    std::int32_t number = 4;
    ReadResult r = FromJsonText("\"4\"", number);
    EXPECT_FALSE(r.ok);
    // There is no key at the top level, so the message stands without a path or colon in front.
    EXPECT_EQ(r.error, "expected an integer");
    EXPECT_EQ(number, 4);
}

// ---- Overlay --------------------------------------------------------------------------------------

ProgressRecord FilledProgress() {
    // The values set here differ from a new record's, so text written back shows whether a member
    // was kept, replaced or reset. Changing one also changes the expectations that quote it.
    ProgressRecord p;
    p.coins = 77;
    p.playerName = "Kim";
    p.ranksData.points = 5;
    p.ranksData.title = "Rookie";
    p.cards = {CardState{1, true, 2.5f}};
    p.counters = {{"kills", 1}};
    p.lastMap = 2;
    return p;
}

TEST(FieldsOverlay, MissingKeysKeepTheirValuesAndUnknownKeysAreIgnored) {
    ProgressRecord p = FilledProgress();
    p.sensitivity = 0.25f;
    ReadResult r = FromJsonText(
        R"({"coins": 5, "ranksData": {"title": "Elite", "legacy": [1, 2]}, "removedField": {"x": 1}})", p);
    // Unknown keys are passed over at both levels: "removedField" in the record and "legacy"
    // inside ranksData.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(p.coins, 5);
    EXPECT_EQ(p.ranksData.title, "Elite");
    EXPECT_EQ(p.ranksData.points, 5);  // nested records overlay too
    EXPECT_EQ(p.playerName, "Kim");
    EXPECT_EQ(p.sensitivity, 0.25f);
    EXPECT_EQ(p.lastMap, 2);
}

TEST(FieldsOverlay, ContainersAreReplacedWholeWithElementsReadOntoDefaults) {
    ProgressRecord p = FilledProgress();
    ReadResult r = FromJsonText(R"({"cards": [{"id": 9}, {"shards": 1}], "counters": {"wins": 2}})", p);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(p.cards.size(), 2u);
    EXPECT_EQ(p.cards[0].id, 9);
    EXPECT_TRUE(p.cards[0].isEnabled);
    EXPECT_EQ(p.cards[0].shards, 0.0f);  // not the 2.5 the old first card had
    EXPECT_EQ(p.cards[1].shards, 1.0f);
    // The old "kills" entry is gone. Maps are replaced and not merged, although nested records are
    // merged.
    EXPECT_EQ(p.counters, (std::map<std::string, std::int32_t>{{"wins", 2}}));

    // An explicit null or empty array clears the member, while leaving the key out keeps it, as
    // lastMap did in the test before.
    ASSERT_TRUE(FromJsonText(R"({"lastMap": null, "cards": []})", p).ok);
    EXPECT_FALSE(p.lastMap.has_value());
    EXPECT_TRUE(p.cards.empty());
}

TEST(FieldsOverlay, AWrongValueAnywhereFailsTheWholeReadNamingTheKeyPathAndChangesNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    // In a path, a dot joins keys and brackets hold a position counted from zero. A dot inside a
    // key is not escaped, so the map key "map.deaths" gives "counters.map.deaths". Several rows
    // put a valid coins value before the bad one: coins must still be 77 afterwards, which shows
    // that good values are not applied ahead of the failure. 2147483648 is one past the largest
    // 32-bit signed integer.
    const Case cases[] = {
        {R"({"coins": 5, "ranksData": {"points": "x"}})", "ranksData.points: expected an integer"},
        {R"({"coins": 5, "cards": [{"id": 1}, {"isEnabled": 1}]})", "cards[1].isEnabled: expected a boolean"},
        {R"({"coins": 2147483648})",
         "coins: expected an integer from -2147483648 to 2147483647, got 2147483648"},
        {R"({"coins": 3.5})", "coins: expected an integer"},
        {R"({"coins": null})", "coins: expected an integer"},
        {R"({"seed": -1})", "seed: expected an integer from 0 to 4294967295, got -1"},
        {R"({"offsets": [1, 40000]})", "offsets[1]: expected an integer from -32768 to 32767, got 40000"},
        {R"({"playerName": null})", "playerName: expected a string"},
        {R"({"playerName": 12})", "playerName: expected a string"},
        {R"({"tutorialDone": "true"})", "tutorialDone: expected a boolean"},
        {R"({"sensitivity": "1"})", "sensitivity: expected a number"},
        {R"({"ranksData": []})", "ranksData: expected an object"},
        {R"({"ranksData": {"rank": 1.5}})", "ranksData.rank: expected an integer"},
        {R"({"cards": {}})", "cards: expected an array"},
        {R"({"counters": {"kills": 2, "map.deaths": "b"}})", "counters.map.deaths: expected an integer"},
        {R"({"spawn": [1, 2]})", "spawn: expected an array of 3 elements, got 2"},
        {R"({"lastMap": "north"})", "lastMap: expected an integer"},
        {R"([1, 2])", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ProgressRecord p = FilledProgress();
        // Text taken before the read stands for the whole record, so a change to any listed field
        // is noticed without comparing members one by one.
        const std::string before = ToJsonText(p);
        ReadResult r = FromJsonText(c.json, p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(ToJsonText(p), before);
    }
}

TEST(FieldsOverlay, AParseErrorIsReturnedWithItsPositionAndChangesNothing) {
    ProgressRecord p = FilledProgress();
    const std::string before = ToJsonText(p);
    // The line break puts the missing value on the second line, so a position that ignored line
    // breaks would be caught. The column is left open by the check.
    ReadResult r = FromJsonText("{\"coins\": 5,\n\"playerName\": }", p);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 2, column"), std::string::npos) << r.error;
    EXPECT_EQ(ToJsonText(p), before);
}

// One field for each numeric rule, so a case can name the field it tests and leave the rest at
// their defaults.
struct Numbers {
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    std::uint32_t u32 = 0;
    float f = 0;
    double d = 0;
    ERank rank = ERank::Rookie;
    EQuality quality = EQuality::Low;

    template <class V>
    void Fields(V& v) {
        v("i32", i32);
        v("i64", i64);
        v("u32", u32);
        v("f", f);
        v("d", d);
        v("rank", rank);
        v("quality", quality);
    }
};

TEST(FieldsOverlay, NumbersAreAcceptedByTheRulesOfTheirField) {
    struct Case {
        const char* json;
        const char* key;
        const char* written;  // the field's value written back, or nullptr when the read must fail
    };
    // Integer fields judge the value and not the spelling: 3.0 and -3e2 are read as 3 and -300.
    // Limits are tested from both sides, for example 4294967295 is accepted and 4294967296
    // refused. Float fields behave differently: 1e300 is pulled in to the largest float instead of
    // failing.
    const Case cases[] = {
        {R"({"i32": 3.0})", "i32", "3"},  // an integral float is an integer
        {R"({"i32": -3e2})", "i32", "-300"},
        {R"({"i32": -2147483648})", "i32", "-2147483648"},
        {R"({"i32": 2147483647})", "i32", "2147483647"},
        {R"({"i32": 1e300})", "i32", nullptr},
        {R"({"i32": true})", "i32", nullptr},
        {R"({"i64": -9223372036854775808})", "i64", "-9223372036854775808"},
        {R"({"i64": 9223372036854775808})", "i64", nullptr},
        {R"({"u32": 4294967295})", "u32", "4294967295"},
        {R"({"u32": 4294967296})", "u32", nullptr},
        {R"({"f": 2})", "f", "2"},  // float fields take any number
        {R"({"f": 0.1})", "f", "0.1"},
        {R"({"f": 1e300})", "f", "3.4028235e+38"},  // clamped to the float range
        {R"({"f": -1e300})", "f", "-3.4028235e+38"},
        {R"({"d": 5})", "d", "5"},
        {R"({"d": 1e300})", "d", "1e+300"},
        {R"({"rank": 7})", "rank", "7"},  // not a declared value: kept for the caller to validate
        {R"({"rank": -1})", "rank", "-1"},
        {R"({"quality": 255})", "quality", "255"},
        {R"({"quality": 256})", "quality", nullptr},  // past the enumeration's own integer type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Numbers n;
        ReadResult r = FromJsonText(c.json, n);
        if (c.written == nullptr) {
            EXPECT_FALSE(r.ok);
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for a prefix. Some messages go on to give a range and others do not, and both pass.
            EXPECT_EQ(r.error.rfind(std::string(c.key) + ": expected an integer", 0), 0u) << r.error;
            continue;
        }
        ASSERT_TRUE(r.ok) << r.error;
        // Reads back just the tested key. Find returns a pointer, and the key is present because
        // Fields lists it.
        EXPECT_EQ(JsonWrite(*ToJson(n).Find(c.key)), c.written);
    }
}

// ---- Codec extension point ------------------------------------------------------------------------

// Stands in for an asset reference: written as a resource path, resolved through the context.
struct AssetPath {
    std::string path;
};

// Carries the root folder into the codec and counts the calls, which shows whether the context
// arrives at every nested value.
struct RootContext : JsonContext {
    std::string root;
    int writes = 0;
    int reads = 0;
};

// Uses the same path type directly, in a list and in an optional, so the codec has to be found in
// all three places.
struct Loadout {
    AssetPath weapon;
    std::vector<AssetPath> extras;
    std::optional<AssetPath> skin;
    std::int32_t ammo = 0;

    template <class V>
    void Fields(V& v) {
        v("weapon", weapon);
        v("extras", extras);
        v("skin", skin);
        v("ammo", ammo);
    }
};

}  // namespace

// A specialisation has to be declared in a namespace that encloses the primary template, so the
// unnamed namespace is closed before it and opened again after. It must also come before the first
// conversion of a Loadout, which would otherwise use the general codec.
template <>
struct JsonCodec<AssetPath> {
    static JsonValue Write(const AssetPath& value, JsonContext* ctx) {
        // The cast gives null both for no context and for a context of another type; the path is
        // then written unchanged.
        auto* context = dynamic_cast<RootContext*>(ctx);
        if (context == nullptr) return JsonValue(value.path);
        ++context->writes;
        // With the root "assets/", the first 7 characters are cut and "assets/Guns/Rifle" becomes
        // "Guns/Rifle". Only the root's length is used, so the path must begin with the root.
        return JsonValue(value.path.substr(context->root.size()));
    }
    // Reverses Write by putting the root back in front. On failure it gives only the reason; the
    // caller adds the key path.
    static bool Read(const JsonValue& json, AssetPath& value, JsonContext* ctx, std::string& error) {
        if (!json.IsString()) {
            error = "expected a resource path";
            return false;
        }
        auto* context = dynamic_cast<RootContext*>(ctx);
        // Counted after the type check, so a refused value does not count as a read.
        if (context != nullptr) ++context->reads;
        value.path = (context ? context->root : std::string()) + json.AsString();
        return true;
    }
};

namespace {

TEST(FieldsCodec, ASpecialisedCodecIsUsedAtAnyDepthWithTheContextPassedThrough) {
    RootContext context;
    context.root = "assets/";
    Loadout source;
    source.weapon.path = "assets/Guns/Rifle";
    source.extras = {{"assets/Guns/Knife"}, {"assets/Guns/Grenade"}};
    source.skin = AssetPath{"assets/Skins/Gold"};
    source.ammo = 30;

    const JsonValue json = ToJson(source, &context);
    EXPECT_EQ(
        JsonWrite(json),
        R"({"weapon":"Guns/Rifle","extras":["Guns/Knife","Guns/Grenade"],"skin":"Skins/Gold","ammo":30})");
    // One weapon, two extras and one skin make four calls; ammo does not pass through this codec.
    EXPECT_EQ(context.writes, 4);

    // A copy of a record is a write and a read with the same context.
    Loadout copy;
    ASSERT_TRUE(FromJson(json, copy, &context).ok);
    // Exactly four, so no value is run through the codec twice, for instance once to check and
    // once to apply.
    EXPECT_EQ(context.reads, 4);
    EXPECT_EQ(copy.weapon.path, "assets/Guns/Rifle");
    EXPECT_EQ(copy.extras[1].path, "assets/Guns/Grenade");
    EXPECT_EQ(copy.skin->path, "assets/Skins/Gold");
    EXPECT_EQ(copy.ammo, 30);
}

TEST(FieldsCodec, ACodecFailureGetsTheKeyPathAndFailsTheWholeRead) {
    Loadout loadout;
    loadout.ammo = 3;
    // Both the ammo value and the first extra are good, yet neither may remain, because the second
    // extra fails.
    ReadResult r = FromJsonText(R"({"ammo": 9, "extras": ["Guns/Knife", 4]})", loadout);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "extras[1]: expected a resource path");
    EXPECT_EQ(loadout.ammo, 3);
    // The list stays empty although its first element was readable, so elements are not added to
    // the record while the list is being read.
    EXPECT_TRUE(loadout.extras.empty());
}

// ---- Field by field -------------------------------------------------------------------------------

TEST(FieldsFieldByField, OneBadValueIsLeftOutAndEveryOtherValueIsRead) {
    struct Case {
        const char* json;
        // Listed in the order of the record's fields and not of the JSON: in the last case lastMap
        // comes first in the text, but the problem with seed is named first.
        std::vector<std::string> problems;
        // The record written back after the read, from FilledProgress() with the good values laid over.
        const char* expected;
    };
    // FilledProgress() is coins 77, playerName "Kim", ranksData {5, "Rookie", 0}, one card {1, true, 2.5},
    // lastMap 2, counters {kills: 1}.
    const Case cases[] = {
        {R"({"coins": 3.5, "playerName": "Ash"})",
         {"coins: expected an integer"},
         R"("coins":77,"playerName":"Ash")"},
        {R"({"coins": 5, "ranksData": {"points": "x", "title": "Elite"}})",
         {"ranksData.points: expected an integer"},
         R"("coins":5,"ranksData":{"points":5,"title":"Elite","rank":0})"},
        {R"({"ranksData": [], "coins": 6})",
         {"ranksData: expected an object"},
         R"("coins":6,"ranksData":{"points":5,"title":"Rookie","rank":0})"},
        // A bad field inside a list element keeps that element with the field's default.
        {R"({"cards": [{"id": 4}, {"id": 8, "isEnabled": 1, "shards": 3}]})",
         {"cards[1].isEnabled: expected a boolean"},
         R"("cards":[{"id":4,"isEnabled":true,"shards":0},{"id":8,"isEnabled":true,"shards":3}])"},
        // An element that cannot be read at all is dropped; the others stay, in order.
        {R"({"cards": [{"id": 4}, 7, {"id": 9}], "offsets": [1, "x", 40000, 3]})",
         {"cards[1]: expected an object", "offsets[1]: expected an integer",
          "offsets[2]: expected an integer from -32768 to 32767, got 40000"},
         R"("cards":[{"id":4,"isEnabled":true,"shards":0},{"id":9,"isEnabled":true,"shards":0}],)"
         R"("offsets":[1,3])"},
        {R"({"cards": {}, "coins": 1})",
         {"cards: expected an array"},
         R"("coins":1,"cards":[{"id":1,"isEnabled":true,"shards":2.5}])"},
        {R"({"counters": {"kills": 2, "deaths": "b", "wins": 4}})",
         {"counters.deaths: expected an integer"},
         R"("counters":{"kills":2,"wins":4})"},
        {R"({"spawn": [1, 2]})", {"spawn: expected an array of 3 elements, got 2"}, R"("spawn":[0,0,0])"},
        {R"({"spawn": [1, "y", 3]})", {"spawn[1]: expected a number"}, R"("spawn":[1,0,3])"},
        {R"({"lastMap": "north", "seed": -1, "tutorialDone": true})",
         {"seed: expected an integer from 0 to 4294967295, got -1", "lastMap: expected an integer"},
         R"("tutorialDone":true)"},
    };
    // How much is lost depends on the container. A list drops the unreadable element, so offsets
    // [1, "x", 40000, 3] becomes [1, 3], with positions in the messages counted in the input. A
    // fixed array cannot shrink, so [1, "y", 3] becomes [1, 0, 3]. With the wrong length, or the
    // wrong kind of value, the member keeps what it had.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        JsonParseResult parsed = JsonParse(c.json);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        ProgressRecord p = FilledProgress();
        FieldByFieldResult r = FromJsonFieldByField(parsed.value, p);
        // Stays true in spite of the problems: it tells that the value as a whole was an object,
        // not that all of it was read.
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.problems, c.problems);
        // Every key the expectation names has that value; every other key is FilledProgress()'s.
        JsonValue expected = ToJson(FilledProgress());
        // The expectation is a bare list of members, so braces are added to make it an object that
        // can be parsed.
        JsonParseResult changes = JsonParse(std::string("{") + c.expected + "}");
        ASSERT_TRUE(changes.ok) << changes.error;
        for (std::size_t i = 0; i < changes.value.Size(); ++i)
            expected.Set(changes.value.KeyAt(i), changes.value.At(i));
        // The comparison includes key order, so it relies on Set replacing an existing key in its
        // place.
        EXPECT_EQ(ToJsonText(p), JsonWrite(expected));
    }
}

TEST(FieldsFieldByField, AValueOfTheWrongKindAsAWholeReadsNothing) {
    // Null is among them: it is refused like any other value that is not an object, and is not
    // taken for an empty record.
    for (const char* json : {"[1, 2]", "\"text\"", "4", "null"}) {
        SCOPED_TRACE(json);
        ProgressRecord p = FilledProgress();
        FieldByFieldResult r = FromJsonFieldByField(JsonParse(json).value, p);
        EXPECT_FALSE(r.ok);
        // A single problem without a path, since no field was reached.
        EXPECT_EQ(r.problems, std::vector<std::string>{"expected an object"});
        EXPECT_EQ(ToJsonText(p), ToJsonText(FilledProgress()));
    }
}

TEST(FieldsFieldByField, WhatTheWholeReadAcceptsReadsExactlyAsItDoes) {
    std::vector<std::string> texts = {
        ReadFixture("progress.json"),
        R"({"coins": 5, "ranksData": {"title": "Elite", "legacy": [1, 2]}, "removedField": {"x": 1}})",
        R"({"cards": [{"id": 9}, {"shards": 1}], "counters": {"wins": 2}})",
        R"({"lastMap": null, "cards": [], "spawn": [1, 2.5, 3]})",
        R"({"coins": 3.0, "offsets": [-32768, 32767]})",
    };
    // Both readers start from equal records, so any difference in the result comes from the
    // readers themselves. The inputs include unknown keys, a null optional and numbers at the edge
    // of their range.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const JsonValue json = JsonParse(text).value;
        ProgressRecord whole = FilledProgress();
        ProgressRecord byField = FilledProgress();
        ASSERT_TRUE(FromJson(json, whole).ok);
        FieldByFieldResult r = FromJsonFieldByField(json, byField);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.problems.empty()) << testing::PrintToString(r.problems);
        EXPECT_EQ(ToJsonText(byField), ToJsonText(whole));
    }
    const JsonValue settings = JsonParse(ReadFixture("settings.json")).value;
    // Starts from defaults and covers what the progress record lacks: a base type's fields and
    // lists within list elements.
    SettingsRecord whole, byField;
    ASSERT_TRUE(FromJson(settings, whole).ok);
    EXPECT_TRUE(FromJsonFieldByField(settings, byField).problems.empty());
    EXPECT_EQ(ToJsonText(byField), ToJsonText(whole));
}

// ---- Raw JSON fields ------------------------------------------------------------------------------

struct Envelope {
    std::string kind;
    // Held as parsed JSON, so its contents are not checked against any field type.
    JsonValue payload;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("payload", payload);
    }
};

TEST(FieldsRaw, AJsonValueFieldIsCopiedAsIs) {
    Envelope e;
    ASSERT_TRUE(FromJsonText(R"({"kind": "spawn", "payload": {"z": [1, 2.5, "x"], "a": null}})", e).ok);
    // "z" stays in front of "a" and the null is kept: a raw value preserves the order of its keys,
    // while a map member would sort them.
    EXPECT_EQ(JsonWrite(e.payload), R"({"z":[1,2.5,"x"],"a":null})");
    EXPECT_EQ(ToJsonText(e), R"({"kind":"spawn","payload":{"z":[1,2.5,"x"],"a":null}})");
}

}  // namespace
}  // namespace Engine
