/*
 * Supplies the lookup by option name and the base preset's answers to calls by setter name, which
 * turn down every name until a derived preset overrides them.
 */
#include "Vexhold/Scripts/Settings/SettingsPreset.h"

#include "engine/log/Log.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Quenra::Vexhold::SettingsPreset)

namespace Quenra::Vexhold {

// The returned pointer refers to an element of `options`, so adding or removing options can leave
// it dangling.
const SettingOption* SettingSection::GetOption(std::string_view optionName) const {
    for (const SettingOption& option : options) {
        if (option.name == optionName) return &option;
    }
    return nullptr;
}

const char* SettingValueKindName(const SettingValue& value) {
    if (std::holds_alternative<float>(value)) return "float";
    if (std::holds_alternative<int>(value)) return "int";
    return "bool";
}

// Changes nothing, and SettingApplier logs this answer as a function not found.
SetterCall SettingsPreset::CallSetter(std::string_view /*functionName*/, const SettingValue& /*value*/) {
    return SetterCall::UnknownName;
}

const char* SettingsPreset::SetterKind(std::string_view /*functionName*/) const {
    return nullptr;
}

void SettingsPreset::print(std::string_view message) const {
    Engine::Log::Info(message);
}

}  // namespace Quenra::Vexhold
