// Setting appliers: resolving "Section/Option" paths, calling only the preset's own setters with a value of
// the right kind, and the errors of everything else.

#include "Vexhold/Scripts/Settings/SettingApplier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/game/Vexhold/Scripts/Settings/SettingsFixture.h"

using Quenra::Vexhold::SettingApplier;
using Quenra::Vexhold::SettingOption;
using Quenra::Vexhold::SettingSection;
using Quenra::Vexhold::SettingValue;
using Quenra::Vexhold::Examples::DefaultSettingsPreset;

namespace {

// Builds a small preset by hand, gives it to a settings manager and drives one applier through
// paths such as "Graphics/MSAA". The path picks a section and an option, and the option's
// functionName picks the setter on the preset. The test keeps a shared pointer to the same preset,
// so it can read the outcome from the record as well as from the log. An applier looks for its
// manager only around its creation, so the manager has to exist first.
SettingOption Option(std::string name, std::string function) {
    SettingOption option;
    option.name = std::move(name);
    option.functionName = std::move(function);
    return option;
}

}  // namespace

class SettingApplierTest : public SettingsTest {
protected:
    void SetUp() override {
        // The base creates the world and the temporary folder that everything below needs.
        SettingsTest::SetUp();
        preset = std::make_shared<DefaultSettingsPreset>();
        SettingSection graphics("Graphics");
        // Save and Load are real methods of the preset but not setters, and SetFrameLimt matches
        // no method name. All three options are found by path and fail only at the function name.
        graphics.options = {Option("Frame limit", "SetFrameLimit"), Option("MSAA", "SetMSAA"),
                            Option("Save", "Save"), Option("Load", "Load"), Option("Typo", "SetFrameLimt")};
        preset->sections = {graphics};
        CreateManager(preset);
        applier = Engine::SceneObject::Create("Slider")->AddComponent<SettingApplier>();
        Frames(1);  // the manager loads; the applier finds it
        // Drops whatever was logged during setup, so the tests can count their own lines exactly.
        log->Clear();
    }

    std::shared_ptr<DefaultSettingsPreset> preset;
    SettingApplier* applier = nullptr;
};

TEST_F(SettingApplierTest, AppliesAValueOnlyThroughAKnownSetterOfTheRightKind) {
    // frameLimit and msaa are the record values expected afterwards; for a refused call they equal
    // the starting 240 and 8.
    struct Case {
        const char* path;
        SettingValue value;
        const char* error;  // nullptr: applied
        float frameLimit;
        int msaa;
    };
    // Path parts after the second are ignored, so the "extra" row still applies. Kinds are not
    // converted: the int 60 is refused by the float setter and the limit stays at 240. The error
    // names the step that failed: path format, section, option, function name or kind of value.
    const std::vector<Case> cases = {
        {"Graphics/Frame limit", 72.5f, nullptr, 72.5f, 8},
        {"Graphics/MSAA", 1, nullptr, 240.0f, 1},
        {"Graphics/Frame limit/extra", 30.0f, nullptr, 30.0f, 8},
        {"Graphics/Frame limit", 60,
         "Function 'SetFrameLimit' of the preset takes a float value, not a int value.", 240.0f, 8},
        {"Graphics/MSAA", true, "Function 'SetMSAA' of the preset takes a int value, not a bool value.",
         240.0f, 8},
        {"Graphics/Typo", 30.0f, "Function 'SetFrameLimt' not found in preset.", 240.0f, 8},
        {"Graphics/Save", 1.0f, "Function 'Save' not found in preset.", 240.0f, 8},
        {"Graphics/Load", 1.0f, "Function 'Load' not found in preset.", 240.0f, 8},
        {"Graphics", 30.0f, "Invalid path format. Please use 'Section/Option' format.", 240.0f, 8},
        {"Audio/Volume", 30.0f, "Section 'Audio' not found.", 240.0f, 8},
        {"Graphics/Gamma", 30.0f, "Option 'Gamma' not found in section 'Graphics'.", 240.0f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Puts the record back to known values before each row, since the preset is shared by all
        // of them. The log is cleared after these calls, so only the applier's lines count.
        preset->SetFrameLimit(240.0f);
        preset->SetMSAA(8);
        log->Clear();
        applier->SetPath(c.path);
        // Unpacks the variant so that Apply receives a plain float, int or bool, and the kind
        // under test is the one in the table.
        std::visit([&](auto value) { applier->Apply(value); }, c.value);
        EXPECT_FLOAT_EQ(preset->data.frameLimit, c.frameLimit);
        EXPECT_EQ(preset->data.msaa, c.msaa);
        if (c.error) {
            // Must stop the test if the count is wrong, because the next checks index the first
            // line.
            ASSERT_EQ(log->Lines().size(), 1u);
            EXPECT_EQ(log->Lines()[0].level, Engine::LogLevel::Error);
            EXPECT_EQ(log->Lines()[0].text, c.error);
        } else {
            EXPECT_EQ(log->Lines().size(), 0u);
        }
    }
    EXPECT_FALSE(HasSettingsFile()) << "neither Save nor Load was reachable by name";
}

TEST_F(SettingApplierTest, AppliedSettingsTakeEffectAtOnceAndReachTheFileAtTheNextSave) {
    applier->SetPath("Graphics/Frame limit");
    // Reaches the float operation by its name instead of through a direct call.
    applier->CallOperation("ApplyFloat", 90.0f);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 90);
    EXPECT_FALSE(HasSettingsFile());
    // Quitting the world is what triggers the save; until then the new limit lives only in the
    // preset and on the platform.
    world->Quit();
    EXPECT_NE(SettingsText().find("\"frameLimit\": 90"), std::string::npos);
}

TEST_F(SettingApplierTest, AnApplierCreatedWithoutAManagerStaysWithoutOneAndAppliesNothingSilently) {
    // Removes the manager made in SetUp; the frame after it lets the removal finish before the
    // orphan is created.
    Engine::Destroy(applier->Manager()->Owner());
    Frames(1);
    auto* orphan = Engine::SceneObject::Create("Orphan")->AddComponent<SettingApplier>();
    // The orphan makes its search in this frame, while no manager exists.
    Frames(1);
    // The same preset gets a new manager, so a later search would succeed. The checks below show
    // that there is none: Manager() stays null, and the 2 never reaches the record, which still
    // holds 8.
    CreateManager(preset);
    Frames(1);
    log->Clear();
    orphan->SetPath("Graphics/MSAA");
    orphan->Apply(2);
    EXPECT_EQ(orphan->Manager(), nullptr);
    EXPECT_EQ(orphan->GetOption(), nullptr);
    EXPECT_EQ(preset->data.msaa, 8);
    EXPECT_EQ(log->Lines().size(), 0u);
}
