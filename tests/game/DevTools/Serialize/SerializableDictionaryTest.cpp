// The serialisable dictionary: its two-list stored form, loading with lists of unequal length and
// duplicate keys, and use as a field of a record.

#include "DevTools/Serialize/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"

namespace {

// Checks how a map that is stored as two parallel lists behaves when it is written to JSON text
// and read back. Writing copies the map's entries into the key list and the value list in key
// order; reading takes the lists from the text and rebuilds the map from them. The cases run on a
// dictionary with string keys, on one with enumeration keys and on a record that holds the first
// as a field.
class AmmoByName : public Client::SerializableDictionary<std::string, int> {};
enum class Slot : int { Primary = 0, Secondary = 1, Melee = 2 };
class NamesBySlot : public Client::SerializableDictionary<Slot, std::string> {};

struct Loadout {
    std::string owner;
    AmmoByName ammo;
    // One member serves both writing and reading: the visitor gets the fields by reference, so it
    // can take a value out or put one in.
    template <class V>
    void Fields(V& v) {
        v("owner", owner);
        v("ammo", ammo);
    }
};

}  // namespace

TEST(SerializableDictionary, StoringWritesKeysAndValuesInMapOrder) {
    AmmoByName ammo;
    ammo["rifle"] = 30;
    ammo["pistol"] = 12;
    ammo["shotgun"] = 8;
    EXPECT_EQ(Engine::ToJsonText(ammo), R"({"keyData":["pistol","rifle","shotgun"],"valueData":[12,30,8]})");
    ammo.OnBeforeSerialize();
    EXPECT_EQ(ammo.keyData, (std::vector<std::string>{"pistol", "rifle", "shotgun"}));
    EXPECT_EQ(ammo.valueData, (std::vector<int>{12, 30, 8}));
}

TEST(SerializableDictionary, LoadingPairsTheListsUpToTheShorterOne) {
    struct Case {
        const char* text;
        std::map<std::string, int> expected;
    };
    // A missing list counts as an empty one, so the shorter length is 0 and the read still
    // succeeds with an empty map.
    const Case cases[] = {
        // Stored with three entries, one value lost: two entries.
        {R"({"keyData":["pistol","rifle","shotgun"],"valueData":[12,30]})", {{"pistol", 12}, {"rifle", 30}}},
        {R"({"keyData":["pistol"],"valueData":[12,30,8]})", {{"pistol", 12}}},
        {R"({"keyData":["a","b","a"],"valueData":[1,2,3]})", {{"a", 3}, {"b", 2}}},  // later duplicate wins
        {R"({"keyData":["a"]})", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        AmmoByName ammo;
        ammo["stale"] = 99;  // loading replaces what the map held
        ASSERT_TRUE(Engine::FromJsonText(c.text, ammo).ok) << c.text;
        // Viewed as the plain map it derives from, so the comparison covers the entries and not
        // the two lists.
        const std::map<std::string, int>& loaded = ammo;
        EXPECT_EQ(loaded, c.expected) << c.text;
    }
}

TEST(SerializableDictionary, EnumerationKeysAndNestedFieldsRoundTrip) {
    NamesBySlot names;
    names[Slot::Melee] = "Knife";
    names[Slot::Primary] = "Rifle";
    const std::string text = Engine::ToJsonText(names);
    // Melee is inserted first, yet Primary is written first, because the map orders its keys by
    // enumeration value: 0 before 2.
    EXPECT_EQ(text, R"({"keyData":[0,2],"valueData":["Rifle","Knife"]})");
    NamesBySlot loaded;
    ASSERT_TRUE(Engine::FromJsonText(text, loaded).ok);
    EXPECT_EQ(loaded.at(Slot::Melee), "Knife");
    EXPECT_EQ(loaded.size(), 2u);

    Loadout loadout;
    loadout.owner = "Player";
    loadout.ammo["rifle"] = 30;
    const std::string record = Engine::ToJsonText(loadout);
    Loadout again;
    ASSERT_TRUE(Engine::FromJsonText(record, again).ok);
    EXPECT_EQ(again.ammo.at("rifle"), 30);
    EXPECT_EQ(Engine::ToJsonText(again), record);
}

TEST(SerializableDictionary, AValueOfTheWrongKindFailsTheReadWithItsPath) {
    Loadout loadout;
    loadout.ammo["kept"] = 1;
    const Engine::ReadResult bad =
        Engine::FromJsonText(R"({"ammo":{"keyData":["a"],"valueData":["many"]}})", loadout);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("ammo"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("valueData[0]"), std::string::npos) << bad.error;
    EXPECT_EQ(loadout.ammo.at("kept"), 1) << "a failed read leaves the record as it was";
    // A list where the dictionary's object belongs also fails the read.
    EXPECT_FALSE(Engine::FromJsonText(R"({"ammo":[1,2]})", loadout).ok);
}
