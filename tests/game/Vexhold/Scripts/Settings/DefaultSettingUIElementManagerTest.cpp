// The settings element display: a float setting on the slider, an int setting on the dropdown, each
// read from the file itself, and nothing shown without a file.

#include "Vexhold/Scripts/Settings/DefaultSettingUIElementManager.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "tests/game/Vexhold/Scripts/Settings/SettingsFixture.h"

using Quenra::Vexhold::Examples::DefaultSettingUIElementManager;
using Quenra::Vexhold::Examples::SettingTarget;

// Builds one settings row per target, lets a frame run so that the manager reads the file and
// fills the widgets, then compares slider, dropdown and carousel. The widgets start at 7, 3 and 1,
// values that no case with a file expects, so a widget that was left alone can be told from one
// that was set to zero. The widget fields point at the row created last.
class DefaultSettingUIElementManagerTest : public SettingsTest {
protected:
    // An element with a slider on its parent and a dropdown on its child.
    DefaultSettingUIElementManager* CreateElement(SettingTarget target) {
        Engine::SceneObject* parent = Engine::SceneObject::Create("Row");
        slider = parent->AddComponent<Engine::Slider>();
        slider->SetMaxValue(500.0f);
        slider->SetValueWithoutNotify(7.0f);
        Engine::SceneObject* element = Engine::SceneObject::Create("Element", parent);
        dropdown = Engine::SceneObject::Create("Choice", element)->AddComponent<Engine::Dropdown>();
        for (const char* option : {"a", "b", "c", "d", "e"}) dropdown->AddOption(option);
        dropdown->SetValueWithoutNotify(3);
        carousel = Engine::SceneObject::Create("Carousel", element)
                       ->AddComponent<Quenra::Vexhold::UI::CarouselSelector>();
        carousel->SetValue(1);
        // Added after SetValue(1), so the setup's own change is not counted and the counter holds
        // only what the manager causes.
        carousel->onValueChanged.Add([this](int) { ++carouselEvents; });
        // The manager comes last, once the widgets it looks for exist, and gets its target before
        // the first frame runs.
        auto* manager = element->AddComponent<DefaultSettingUIElementManager>();
        manager->SetTarget(target);
        return manager;
    }

    Engine::Slider* slider = nullptr;
    Engine::Dropdown* dropdown = nullptr;
    Quenra::Vexhold::UI::CarouselSelector* carousel = nullptr;
    int carouselEvents = 0;
};

TEST_F(DefaultSettingUIElementManagerTest, AFloatSettingGoesToTheSliderAndAnIntSettingToTheDropdown) {
    WriteSettings(R"({"frameLimit": 144, "shadowCascade": 2, "weaponFieldOfView": 45})");
    struct Case {
        SettingTarget target;
        float slider;
        int dropdown;
    };
    // The widget that does not fit the setting's kind goes to zero: frameLimit 144 gives slider
    // 144 and dropdown 0. MSAA is not in the file, so its default of 8 is used, and with five
    // options the dropdown stops at index 4.
    for (const Case& c :
         {Case{SettingTarget::FrameLimit, 144.0f, 0}, Case{SettingTarget::ShadowCascade, 0.0f, 2},
          Case{SettingTarget::WeaponFieldOfView, 45.0f, 0}, Case{SettingTarget::MSAA, 0.0f, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.target));
        // Each pass adds a fresh row and repoints the fields; carouselEvents is not reset, so its
        // zero covers the earlier rows as well.
        CreateElement(c.target);
        Frames(1);
        EXPECT_FLOAT_EQ(slider->Value(), c.slider);
        EXPECT_EQ(dropdown->Value(), c.dropdown) << "msaa's 8 is clamped to the last option";
        EXPECT_EQ(carousel->Value(), c.target == SettingTarget::MSAA ? 8 : c.dropdown)
            << "the carousel takes the stored index as it is";
        EXPECT_EQ(carouselEvents, 0) << "set without its change event";
    }
}

TEST_F(DefaultSettingUIElementManagerTest, WithoutAFileNothingIsShown) {
    DefaultSettingUIElementManager* manager = CreateElement(SettingTarget::FrameLimit);
    Frames(1);
    EXPECT_FALSE(manager->PresetData().has_value());
    // These are still the setup values, so a missing file leaves the widgets untouched instead of
    // showing the defaults of a new record.
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    EXPECT_EQ(dropdown->Value(), 3);
    EXPECT_EQ(carousel->Value(), 1);
}
