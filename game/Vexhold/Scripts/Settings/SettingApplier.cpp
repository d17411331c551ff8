/*
 * Turns a value from the UI into a setter call by looking the authored path up afresh on every
 * call. ApplyValue asks GetOption for the option, GetOption cuts the path with Split and walks
 * section then option, and the option's functionName goes to the preset's CallSetter. The manager
 * reference is filled in OnFirstFrame, so a value applied earlier is dropped without a message.
 */
#include "Vexhold/Scripts/Settings/SettingApplier.h"

#include <string_view>
#include <vector>

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Quenra::Vexhold::SettingApplier)

namespace Quenra::Vexhold {

namespace {

// The parts are views into `text`, so they hold only while the string behind it is unchanged.
// Empty parts are kept: "A/B" gives "A" and "B", "A/" gives "A" and "", and an empty text gives
// one empty part, so the result has at least one entry.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

void SettingApplier::OnFirstFrame() {
    settingsManager = Engine::World::Get().FindFirst<SettingsManager>();
}

const SettingOption* SettingApplier::GetOption() const {
    const SettingsManager* manager = settingsManager.Get();
    if (!manager) return nullptr;
    const std::vector<std::string_view> parts = Split(path, '/');
    if (parts.size() < 2) {
        Engine::Log::Error("Invalid path format. Please use 'Section/Option' format.");
        return nullptr;
    }
    const SettingSection* section = manager->GetSection(parts[0]);
    if (!section) {
        Engine::Log::Error("Section '" + std::string(parts[0]) + "' not found.");
        return nullptr;
    }
    const SettingOption* option = section->GetOption(parts[1]);
    if (!option) {
        Engine::Log::Error("Option '" + std::string(parts[1]) + "' not found in section '" +
                           std::string(parts[0]) + "'.");
        return nullptr;
    }
    return option;
}

void SettingApplier::ApplyValue(const SettingValue& value) {
    SettingsManager* manager = settingsManager.Get();
    // A missing manager or preset ends the call silently, before GetOption could log a section as
    // not found.
    if (!manager || !manager->Preset()) return;
    const SettingOption* option = GetOption();
    if (!option) return;
    SettingsPreset& preset = *manager->Preset();
    switch (preset.CallSetter(option->functionName, value)) {
        case SetterCall::Applied:
            return;
        case SetterCall::UnknownName:
            Engine::Log::Error("Function '" + option->functionName + "' not found in preset.");
            return;
        case SetterCall::WrongKind: {
            // SetterKind may return nullptr, which must not reach the string concatenation, hence
            // the fallback word.
            const char* expected = preset.SetterKind(option->functionName);
            Engine::Log::Error("Function '" + option->functionName + "' of the preset takes a " +
                               (expected ? expected : "different") + " value, not a " +
                               SettingValueKindName(value) + " value.");
            return;
        }
    }
}

}  // namespace Quenra::Vexhold
