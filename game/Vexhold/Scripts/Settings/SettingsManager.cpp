/*
 * Passes component events on to the preset and guards its file with the `loaded` flag. Disabling,
 * destroying and quitting share SaveLoaded, so one run may save more than once.
 */
#include "Vexhold/Scripts/Settings/SettingsManager.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::SettingsManager)

namespace Quenra::Vexhold {

const SettingSection* SettingsManager::GetSection(std::string_view sectionName) const {
    if (!settingsPreset) return nullptr;
    for (const SettingSection& section : settingsPreset->sections) {
        if (section.name == sectionName) return &section;
    }
    return nullptr;
}

void SettingsManager::OnCreate() {
    if (settingsPreset) settingsPreset->OnCreate();
}

void SettingsManager::OnFirstFrame() {
    if (!settingsPreset) return;
    settingsPreset->OnStart();
    settingsPreset->Load();
    // Set only after Load returns and never cleared here, so later saves stay enabled.
    loaded = true;
}

void SettingsManager::OnFrame() {
    if (settingsPreset) settingsPreset->OnUpdate();
}

void SettingsManager::OnDisable() {
    SaveLoaded();
}

void SettingsManager::OnDestroy() {
    SaveLoaded();
}

void SettingsManager::OnQuit() {
    if (!settingsPreset) return;
    // Runs before the save, so values the preset changes in its quit hook still reach the file.
    settingsPreset->OnQuit();
    SaveLoaded();
}

void SettingsManager::SaveLoaded() {
    if (settingsPreset && loaded) settingsPreset->Save();
}

}  // namespace Quenra::Vexhold
