#pragma once
// Runs a settings preset in a scene: forwards the scene's moments to the preset, which loads its file
// before the manager's first frame and writes it when the manager is disabled, destroyed, or the
// application quits.
//
//   created              OnCreate
//   before first frame   OnStart, then Load
//   every frame          OnUpdate
//   disabled, destroyed  Save (each)
//   quit                 OnQuit, then Save
//   app to the background Save (through SaveLoaded, from the game's background hook)
//
// Without a preset every moment is skipped. A manager saves only once its preset has loaded, so one that
// goes before its first frame never writes the preset's unloaded values over the stored settings.

#include <memory>
#include <string_view>

#include "Vexhold/Scripts/Settings/SettingsPreset.h"
#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class SettingsManager : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("settingsPreset", settingsPreset);
    }

    SettingsPreset* Preset() const { return settingsPreset.get(); }
    void SetPreset(std::shared_ptr<SettingsPreset> preset) { settingsPreset = std::move(preset); }

    // The first section of the preset named `sectionName` (exact comparison), or nullptr (also without a
    // preset).
    const SettingSection* GetSection(std::string_view sectionName) const;

    // Writes the preset's file once the preset has loaded (the moments above, and the app's going to the
    // background, where the system may end it without a quit).
    void SaveLoaded();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnQuit() override;

private:
    // Authored.
    std::shared_ptr<SettingsPreset> settingsPreset;

    // Runtime.
    bool loaded = false;  // the preset's Load has run for this manager
};

}  // namespace Quenra::Vexhold
