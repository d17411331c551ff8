// The field reader on the two records the game stores, the progress record and the settings file, from
// any text: reading never crashes; on what the whole read accepts, the field-by-field read gives the same
// record with no problems; and whatever is read writes out as text that reads back whole to the same
// record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"

namespace {

template <class Record>
void Check(const Engine::JsonValue& json) {
    Record whole;
    const bool wholeOk = Engine::FromJson(json, whole).ok;
    Record byField;
    const Engine::FieldByFieldResult read = Engine::FromJsonFieldByField(json, byField);
    FUZZ_CHECK(read.ok || read.problems.size() == 1, "a record of the wrong kind has one problem");
    if (wholeOk) {
        FUZZ_CHECK(read.ok && read.problems.empty(), "what the whole read accepts has no problems");
        FUZZ_CHECK(Engine::ToJsonText(byField) == Engine::ToJsonText(whole), "both reads agree");
    }
    const std::string written = Engine::ToJsonText(byField, Engine::JsonStyle::Pretty);
    Record back;
    FUZZ_CHECK(Engine::FromJsonText(written, back).ok, "a read record reads back whole");
    FUZZ_CHECK(Engine::ToJsonText(back, Engine::JsonStyle::Pretty) == written, "and writes the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    const Engine::JsonParseResult parsed =
        Engine::JsonParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok) return 0;
    Check<Morvent::Saves::SavesManager>(parsed.value);
    Check<Quenra::Vexhold::Examples::DefaultSettingsPreset::DefaultSettingsPresetData>(parsed.value);
    return 0;
}
