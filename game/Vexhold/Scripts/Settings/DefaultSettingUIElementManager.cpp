/*
 * Copies one entry of the saved settings onto whichever of three UI widgets it can find.
 * OnFirstFrame looks up the widgets, loads the record from disk and calls ValueOf, which walks the
 * record's Fields with a counting visitor to pull out the entry at the enum's position. The result
 * is marked as float or int, and that mark decides which widget shows the value and which shows 0.
 */
#include "Vexhold/Scripts/Settings/DefaultSettingUIElementManager.h"

#include "Vexhold/Scripts/Other/ExtensionMethods.h"

#include <string_view>
#include <type_traits>

#include "Vexhold/Scripts/Settings/SaveSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Examples::DefaultSettingUIElementManager)

namespace Quenra::Vexhold::Examples {

namespace {

// Picks field `index` of a record in declaration order; SettingTarget follows the same order.
struct FieldAt {
    int index;
    int visited = 0;
    DefaultSettingUIElementManager::TargetValue value;

    template <class F>
    void operator()(std::string_view, F& field) {
        // The count goes up on each field, matching or not. Target 2 passes over displayMode and
        // displayResolution and takes frameLimit, a float that is 240 in a new record.
        if (visited++ != index) return;
        if constexpr (std::is_same_v<F, float>) {
            value.isFloat = true;
            value.floatValue = field;
        } else if constexpr (std::is_same_v<F, int>) {
            value.intValue = field;
        }
    }
};

}  // namespace

DefaultSettingUIElementManager::TargetValue DefaultSettingUIElementManager::ValueOf(
    DefaultSettingsPreset::DefaultSettingsPresetData& record, SettingTarget target) {
    // A target past the last field matches nothing and yields the default, int 0.
    FieldAt picker{static_cast<int>(target)};
    record.Fields(picker);
    return picker.value;
}

void DefaultSettingUIElementManager::OnFirstFrame() {
    slider = ExtensionMethods::SearchFor<Engine::Slider>(Owner());
    dropdown = ExtensionMethods::SearchFor<Engine::Dropdown>(Owner());
    carouselSelector = ExtensionMethods::SearchFor<UI::CarouselSelector>(Owner());
    presetData = SaveSystem::Load<DefaultSettingsPreset::DefaultSettingsPresetData>(
        DefaultSettingsPreset::JsonFileName);
    if (!presetData) return;
    const TargetValue value = ValueOf(*presetData, target);
    if (Engine::Slider* s = slider.Get()) s->SetValue(value.isFloat ? value.floatValue : 0.0f);
    if (Engine::Dropdown* d = dropdown.Get()) d->SetValue(value.isFloat ? 0 : value.intValue);
    if (UI::CarouselSelector* c = carouselSelector.Get()) c->SetValue(value.isFloat ? 0 : value.intValue);
}

}  // namespace Quenra::Vexhold::Examples
