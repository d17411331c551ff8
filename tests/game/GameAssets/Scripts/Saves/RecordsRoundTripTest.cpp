// The game's stored records through their real save and load paths: the progress record in the preferences
// store, the settings file of the persistent-data folder, and a copy of an object template written back as
// an object node. Each fixture (tests/fixtures/game/records/) sets every field away from its default; what
// is saved matches it key by key, and loading and saving what was saved gives the same text again.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "Vexhold/Scripts/Settings/SaveSystem.h"
#include "engine/resources/ObjectNodes.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"
#include "tests/support/JsonRoundTrip.h"
#include "tests/support/WorldFixture.h"

using Morvent::Saves::SavesManager;
using Quenra::Vexhold::SaveSystem;
using SettingsData = Quenra::Vexhold::Examples::DefaultSettingsPreset::DefaultSettingsPresetData;

class RecordsRoundTrip;

namespace {

struct RecordShape {
    const char* name;
    const char* fixture;  // below tests/fixtures/
    // The text saved after loading `text` through the record's own path.
    std::string (*save)(RecordsRoundTrip& test, const std::string& text);
    // The keys of `fixture` that still hold their default value.
    std::vector<std::string> (*defaultKeys)(const Engine::JsonValue& fixture);
};

void PrintTo(const RecordShape& shape, std::ostream* os) {
    *os << shape.name;
}

std::string SaveProgress(RecordsRoundTrip& test, const std::string& text);
std::string SaveSettings(RecordsRoundTrip& test, const std::string& text);
std::string SaveTemplateCopy(RecordsRoundTrip& test, const std::string& text);

template <class Record>
std::vector<std::string> RecordDefaults(const Engine::JsonValue& fixture) {
    std::vector<std::string> out;
    JsonRoundTrip::FindDefaults(Engine::ToJson(Record{}), fixture, "", out);
    return out;
}

// The written form of an object node with nothing set but the given types: its defaults.
Engine::JsonValue DefaultNode(const std::string& transformType,
                              const std::vector<std::string>& componentTypes) {
    std::string text = R"([{"transform": {"type": ")" + transformType + R"("}, "components": [)";
    for (size_t i = 0; i < componentTypes.size(); ++i) {
        text += (i ? ", " : "") + std::string(R"({"type": ")") + componentTypes[i] + R"("})";
    }
    text += "]}]";
    Engine::JsonParseResult parsed = Engine::JsonParse(text);
    std::string error;
    EXPECT_TRUE(Engine::ObjectNodes::Prepare(parsed.value, "defaults", error)) << error;
    std::vector<std::unique_ptr<Engine::SceneObject>> roots =
        Engine::ObjectNodes::Build(parsed.value, "defaults", error);
    EXPECT_EQ(roots.size(), 1u) << error;
    return roots.empty() ? Engine::JsonValue() : Engine::ObjectNodes::Write(*roots[0]);
}

// The fields of `entry` (a transform or component entry) whose whole value is the default's.
void EntryDefaults(const Engine::JsonValue& defaults, const Engine::JsonValue& entry,
                   const std::string& where, std::vector<std::string>& out) {
    for (size_t i = 0; i < defaults.Size(); ++i) {
        const std::string& key = defaults.KeyAt(i);
        if (key == "type") continue;
        const Engine::JsonValue* value = entry.Find(key);
        if (value == nullptr) {
            out.push_back(where + key + " is missing");
        } else if (Engine::JsonWrite(*value) == Engine::JsonWrite(defaults.At(i))) {
            out.push_back(where + key + " has its default value");
        }
    }
}

// Every node's own keys, transform and component entries against those of a default node of its types.
void NodeDefaults(const Engine::JsonValue& node, const std::string& path, std::vector<std::string>& out) {
    const std::string where = path + node.Find("name")->AsString() + ".";
    std::vector<std::string> types;
    for (const Engine::JsonValue& c : node.Find("components")->Items())
        types.push_back(c.Find("type")->AsString());
    const Engine::JsonValue defaults = DefaultNode(node.Find("transform")->Find("type")->AsString(), types);
    for (const char* key : {"name", "active", "layer"}) {
        if (Engine::JsonWrite(*defaults.Find(key)) == Engine::JsonWrite(*node.Find(key)))
            out.push_back(where + key + " has its default value");
    }
    EntryDefaults(*defaults.Find("transform"), *node.Find("transform"), where + "transform.", out);
    const Engine::JsonValue& components = *node.Find("components");
    for (size_t i = 0; i < components.Size(); ++i) {
        const Engine::JsonValue& entry = components.At(i);
        const std::string at = where + entry.Find("type")->AsString() + ".";
        EntryDefaults(defaults.Find("components")->At(i), entry, at, out);
        // "enabled" is written only when false, so the default entry has no key to compare.
        if (entry.Find("enabled") == nullptr) out.push_back(at + "enabled has its default value");
    }
    for (const Engine::JsonValue& child : node.Find("children")->Items()) NodeDefaults(child, where, out);
}

std::vector<std::string> TemplateDefaults(const Engine::JsonValue& fixture) {
    std::vector<std::string> out;
    NodeDefaults(fixture, "", out);
    return out;
}

const RecordShape kRecords[] = {
    {"Progress", "game/records/progress.json", SaveProgress, RecordDefaults<SavesManager>},
    {"Settings", "game/records/settings.json", SaveSettings, RecordDefaults<SettingsData>},
    {"TemplateCopy", "game/records/template.json", SaveTemplateCopy, TemplateDefaults},
};

}  // namespace

// A preferences store and a persistent-data folder of their own in a fresh temporary folder.
class RecordsRoundTrip : public WorldTest, public testing::WithParamInterface<RecordShape> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-records-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        store = std::make_unique<Engine::Preferences>(folder);
        Engine::PersistentData::SetFolder(folder / "data");
    }
    void TearDown() override {
        SavesManager::Unload();
        store.reset();
        Engine::PersistentData::SetFolder({});
        std::filesystem::remove_all(folder);
        WorldTest::TearDown();
    }

public:
    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
};

namespace {

std::string SaveProgress(RecordsRoundTrip& test, const std::string& text) {
    test.store->SetString(SavesManager::kPreferencesKey, text);
    SavesManager::Unload();
    SavesManager::UseStore(*test.store);
    SavesManager::Instance().Save();
    return test.store->GetString(SavesManager::kPreferencesKey);
}

std::string SaveSettings(RecordsRoundTrip&, const std::string& text) {
    const std::string file = SaveSystem::SavePath() + "Settings.json";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
    std::optional<SettingsData> loaded = SaveSystem::Load<SettingsData>("Settings");
    EXPECT_TRUE(loaded.has_value());
    if (!loaded || !SaveSystem::Save(*loaded, "Settings")) return "";
    std::ifstream in(file, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    return saved.str();
}

// The template is loaded as a file would be, built into a detached tree, copied as a live object is when
// instantiated, and the copy written.
std::string SaveTemplateCopy(RecordsRoundTrip&, const std::string& text) {
    Engine::JsonParseResult parsed = Engine::JsonParse(text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    std::string error;
    std::shared_ptr<Engine::ObjectTemplate> made =
        Engine::ObjectTemplate::FromNode(std::move(parsed.value), "template fixture", error);
    EXPECT_TRUE(made) << error;
    if (!made) return "";
    std::vector<std::unique_ptr<Engine::SceneObject>> built =
        Engine::ObjectNodes::Build(made->Nodes(), made->Source(), error);
    EXPECT_EQ(built.size(), 1u) << error;
    if (built.empty()) return "";
    std::unique_ptr<Engine::SceneObject> copy = Engine::ObjectNodes::CopyTree(*built[0], error);
    EXPECT_TRUE(copy) << error;
    if (!copy) return "";
    return Engine::JsonWrite(Engine::ObjectNodes::Write(*copy), Engine::JsonStyle::Pretty);
}

}  // namespace

TEST_P(RecordsRoundTrip, AFixtureOfNoDefaultsSavesKeyByKeyAndSavesAgainByteIdentical) {
    const RecordShape& shape = GetParam();
    const std::string text = JsonRoundTrip::ReadFixture(shape.fixture);
    Engine::JsonParseResult fixture = Engine::JsonParse(text);
    ASSERT_TRUE(fixture.ok) << fixture.error;
    const std::vector<std::string> defaults = shape.defaultKeys(fixture.value);
    EXPECT_TRUE(defaults.empty()) << "the fixture does not set every field: "
                                  << testing::PrintToString(defaults);

    const std::string saved = shape.save(*this, text);
    Engine::JsonParseResult reread = Engine::JsonParse(saved);
    ASSERT_TRUE(reread.ok) << reread.error << "\n" << saved;
    std::vector<std::string> differences;
    JsonRoundTrip::Diff(fixture.value, reread.value, "", differences);
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);

    EXPECT_EQ(shape.save(*this, saved), saved) << "what was saved loads and saves as the same text";
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(GameRecords, RecordsRoundTrip, testing::ValuesIn(kRecords),
                         [](const testing::TestParamInfo<RecordShape>& row) {
                             return std::string(row.param.name);
                         });
