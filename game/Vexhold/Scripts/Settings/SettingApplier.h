#pragma once
// Connects one UI element to a setting: a slider, dropdown or toggle calls Apply with its new value, and the
// applier resolves its "Section/Option" path in the scene's settings manager and calls the setter the
// option names on the manager's preset. Authored callback lists reach it as ApplyFloat, ApplyInt and
// ApplyBool.
//
// The manager is the first one in the loaded scenes before the applier's first frame; an applier created
// where none exists applies nothing. Failures are logged as errors and change nothing:
//   "Invalid path format. Please use 'Section/Option' format."  (fewer than two parts; more are ignored)
//   "Section '<name>' not found."
//   "Option '<name>' not found in section '<name>'."
//   "Function '<name>' not found in preset."
//   "Function '<name>' of the preset takes a <kind> value, not a <kind> value."

#include <string>

#include "Vexhold/Scripts/Settings/SettingsManager.h"
#include "Vexhold/Scripts/Settings/SettingsPreset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

class SettingApplier : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("selectedPathIndex", selectedPathIndex);
    }
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("ApplyFloat", &SettingApplier::ApplyFloat);
        t.Add("ApplyInt", &SettingApplier::ApplyInt);
        t.Add("ApplyBool", &SettingApplier::ApplyBool);
    }

    void Apply(float value) { ApplyValue(SettingValue(value)); }
    void Apply(int value) { ApplyValue(SettingValue(value)); }
    void Apply(bool value) { ApplyValue(SettingValue(value)); }
    void ApplyFloat(float value) { Apply(value); }
    void ApplyInt(int value) { Apply(value); }
    void ApplyBool(bool value) { Apply(value); }

    // The option `path` names in the manager's preset; nullptr (logged) when it names none, nullptr without
    // a message when there is no manager.
    const SettingOption* GetOption() const;

    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }
    SettingsManager* Manager() const { return settingsManager.Get(); }

protected:
    void OnFirstFrame() override;

private:
    void ApplyValue(const SettingValue& value);

    // Authored.
    std::string path = "Section/Option";
    int selectedPathIndex = 0;  // editor only

    // Runtime.
    Engine::Ref<SettingsManager> settingsManager;
};

}  // namespace Quenra::Vexhold
