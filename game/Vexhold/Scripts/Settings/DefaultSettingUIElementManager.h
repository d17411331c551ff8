#pragma once
// Shows one setting of the settings file on a UI element. Before its first frame it finds a slider, a
// dropdown and a carousel selector (each on its own object, else in its children, else in its parents),
// reads the settings file itself (not through the preset) and puts the targeted value on them: a float
// setting goes to the slider and 0 to the dropdown and the carousel; an int setting goes to the dropdown
// and the carousel and 0 to the slider. The slider and dropdown writes notify their listeners; the
// carousel's value is set without its change event. Without a settings file nothing is shown.

#include <optional>

#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "Vexhold/Scripts/UI/CarouselSelector.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

namespace Quenra::Vexhold::Examples {

// The settings of the file, in record order.
enum class SettingTarget {
    DisplayMode = 0,
    DisplayResolution = 1,
    FrameLimit = 2,
    VerticalSync = 3,
    RenderScale = 4,
    MSAA = 5,
    TextureQuality = 6,
    TextureFiltering = 7,
    ShadowResolution = 8,
    ShadowDistance = 9,
    ShadowCascade = 10,
    SoftShadow = 11,
    HDR = 12,
    ColorGradingMode = 13,
    PostProcessing = 14,
    Sensitivity = 15,
    XSensitivity = 16,
    YSensitivity = 17,
    FieldOfView = 18,
    WeaponFieldOfView = 19,
};

class DefaultSettingUIElementManager : public Engine::Component {
public:
    // The value of `target` in `record`: a float setting or an int setting.
    struct TargetValue {
        bool isFloat = false;
        float floatValue = 0.0f;
        int intValue = 0;
    };
    static TargetValue ValueOf(DefaultSettingsPreset::DefaultSettingsPresetData& record,
                               SettingTarget target);

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

    SettingTarget Target() const { return target; }
    void SetTarget(SettingTarget value) { target = value; }
    // The record read before the first frame; empty when there was no file.
    const std::optional<DefaultSettingsPreset::DefaultSettingsPresetData>& PresetData() const {
        return presetData;
    }

protected:
    void OnFirstFrame() override;

private:
    // Authored.
    SettingTarget target = SettingTarget::DisplayMode;

    // Runtime.
    std::optional<DefaultSettingsPreset::DefaultSettingsPresetData> presetData;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Dropdown> dropdown;
    Engine::Ref<UI::CarouselSelector> carouselSelector;
};

}  // namespace Quenra::Vexhold::Examples
