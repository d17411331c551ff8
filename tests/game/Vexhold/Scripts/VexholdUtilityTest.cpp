// The framework statics and display helpers: the highest refresh rate and the filtered resolution list
// for several displays, the resolution dropdown and its preselection, the frame-rate limiter, and the
// initial sensitivities and fields of view.

#include "Vexhold/Scripts/VexholdUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vexhold/Scripts/FrameRateLimiter.h"
#include "Vexhold/Scripts/GetAllScreenResolution.h"
#include "Vexhold/Scripts/UI/CarouselSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Dropdown.h"
#include "tests/support/WorldFixture.h"

using Engine::Resolution;
using Engine::Screen;
using Quenra::Vexhold::GetAllScreenResolution;
using Quenra::Vexhold::VexholdUtility;

namespace {

// The statics as the process starts: read while this file's globals are initialised, before any test
// (or a fixture's reset) writes them.
struct StartValues {
    // The copies are plain floats, so setters called by later tests can't change what kAtStart
    // holds.
    float sensitivity, xSensitivity, ySensitivity, fieldOfView, weaponFieldOfView;
};
// The braces fill the fields in declaration order, so the five reads must stay in the order of the
// struct's members; swapping two of them would compile and compare the wrong values.
const StartValues kAtStart{VexholdUtility::SensitivityMultiplier(), VexholdUtility::XSensitivityMultiplier(),
                           VexholdUtility::YSensitivityMultiplier(), VexholdUtility::FieldOfView(),
                           VexholdUtility::WeaponFieldOfView()};

// The labels come from the same OptionText that the dropdown uses, and they keep the input order,
// so comparing two text lists checks both the filter and the sorting.
std::vector<std::string> Texts(const std::vector<Resolution>& resolutions) {
    std::vector<std::string> texts;
    for (const Resolution& r : resolutions) texts.push_back(GetAllScreenResolution::OptionText(r));
    return texts;
}

}  // namespace

// The screen modes, the sensitivities and the pause test are static state shared by the whole
// process, so the fixture resets them around each test to keep one test's values out of the next.
class VexholdUtilityTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::ResetToHeadless();
        VexholdUtility::ResetToDefaults();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Screen::ResetToHeadless();
        // The installed pause test can capture a local variable of the test body by reference, so
        // it has to be removed here, before anything asks for the pause state again.
        VexholdUtility::SetPauseTest({});
    }
};

// Two filters work together: a mode must be at least 800 wide and 600 high, and its rate must
// reach the highest rate of the display cut to a whole number. The survivors are then listed
// largest first, whatever order the display reported.
TEST_F(VexholdUtilityTest, OffersTheLargeResolutionsAtTheHighestWholeRefreshRateLargestFirst) {
    struct Case {
        const char* display;
        std::vector<Resolution> modes;
        int refreshRate;
        std::vector<std::string> offered;
    };
    // In the fractional case 60000/1001 is about 59.94, which is cut to 59. The exact 59.94 and 59
    // both reach that threshold and stay, while 58 falls below it. The labels show the cut number,
    // so both rates read as 59Hz.
    const std::vector<Case> cases = {
        {"a faster mode at the top",
         {{1280, 720, {60, 1}}, {1920, 1080, {60, 1}}, {1920, 1080, {120, 1}}},
         120,
         {"1920x1080 120Hz"}},
        {"only a small mode", {{640, 480, {60, 1}}}, 60, {}},
        {"no modes at all", {}, 0, {}},
        {"a fractional rate is cut for the threshold, compared exactly for the list",
         {{800, 600, {60000, 1001}}, {1024, 768, {60000, 1001}}, {1280, 720, {59, 1}}, {1280, 800, {58, 1}}},
         59,
         {"1280x720 59Hz", "1024x768 59Hz", "800x600 59Hz"}},
        {"too narrow or too low, whatever the rate",
         {{799, 1200, {60, 1}}, {1600, 599, {60, 1}}, {800, 600, {60, 1}}},
         60,
         {"800x600 60Hz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        Screen::SetResolutions(c.modes);
        EXPECT_EQ(VexholdUtility::GetRefreshRate(), c.refreshRate);
        EXPECT_EQ(Texts(VexholdUtility::GetResolutions()), c.offered);
    }
}

// The two 60 Hz modes drop out because the highest rate is 144, which leaves three modes given
// smallest first. Listing them largest first moves 1280x720 from position 0 in the display's list
// to option 2.
TEST_F(VexholdUtilityTest, TheDropdownListsTheOfferedResolutionsAndSelectsTheCurrentOneByItsOptionIndex) {
    Screen::SetResolutions({{1280, 720, {144, 1}},
                            {1920, 1080, {144, 1}},
                            {2560, 1440, {144, 1}},
                            {2560, 1440, {60, 1}},
                            {3840, 2160, {60, 1}}});
    Screen::SetResolution(1280, 720, Engine::FullScreenMode::ExclusiveFullScreen, {144, 1});
    Engine::SceneObject* object = Engine::SceneObject::Create("Resolutions");
    auto* dropdown = object->AddComponent<Engine::Dropdown>();
    // The old option shows that building the list replaces what the dropdown held instead of
    // adding to it.
    dropdown->AddOption("stale");
    std::vector<int> heard;
    // Both listeners are attached before GetAllScreenResolution is added, so they hear whatever
    // its start raises.
    dropdown->onValueChanged.Add([&](int index) { heard.push_back(index); });
    auto* carousel = object->AddComponent<Quenra::Vexhold::UI::CarouselSelector>();
    std::vector<int> carouselHeard;
    carousel->onValueChanged.Add([&](int index) { carouselHeard.push_back(index); });
    object->AddComponent<GetAllScreenResolution>();
    EXPECT_EQ(dropdown->Options().size(), 1u) << "the list is built before the first frame";
    Frames(1);
    EXPECT_EQ(dropdown->Options(),
              (std::vector<std::string>{"2560x1440 144Hz", "1920x1080 144Hz", "1280x720 144Hz"}));
    EXPECT_EQ(dropdown->Value(), 2) << "the option index, not the position in the display's list (0)";
    // Exactly one event arrives, carrying the final index; replacing the stale option raises no
    // event of its own.
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(carousel->Options(), dropdown->Options()) << "the carousel holds the same options";
    EXPECT_EQ(carousel->Value(), 2);
    EXPECT_TRUE(carouselHeard.empty()) << "its value is set without its change event";
}

TEST_F(VexholdUtilityTest, WithoutAMatchingOptionTheFirstOneIsSelected) {
    const std::vector<Resolution> options = {{1920, 1080, {60, 1}}, {1280, 720, {60, 1}}};
    // 50 Hz differs from the option's 60 Hz although the size is equal, so nothing matches and the
    // fallback is 0.
    EXPECT_EQ(GetAllScreenResolution::PreselectedIndex(options, {1920, 1080, {50, 1}}), 0);
    // 120/2 and 60/1 are the same ratio, so the match is found at index 1 although numerator and
    // denominator differ.
    EXPECT_EQ(GetAllScreenResolution::PreselectedIndex(options, {1280, 720, {120, 2}}), 1)
        << "rates compare as exact ratios";
    // An empty list also gives 0, so a caller can't take the result as proof that an option exists
    // there.
    EXPECT_EQ(GetAllScreenResolution::PreselectedIndex({}, {1280, 720, {60, 1}}), 0);
}

TEST_F(VexholdUtilityTest, TheFrameRateLimiterHoldsTheTargetEveryFrame) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Limiter");
    auto* limiter = object->AddComponent<Quenra::Vexhold::FrameRateLimiter>();
    EXPECT_EQ(limiter->FrameRate(), 60);
    Engine::Time::SetTargetFrameRate(120);
    Frames(1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    Engine::Time::SetTargetFrameRate(240);
    Frames(1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60) << "whatever else set it in between";
    // An inactive object gets no frame update, so the 240 set afterwards is left as it is.
    object->SetActive(false);
    Engine::Time::SetTargetFrameRate(240);
    Frames(1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 240) << "only while its object is active";
}

// The values were captured before the tests ran, so this one needs no world and uses no fixture.
TEST(VexholdUtilityStart, SensitivitiesStartAtOneHundredAndFieldsOfViewAtSixtyAndFifty) {
    EXPECT_FLOAT_EQ(kAtStart.sensitivity, 100.0f);
    EXPECT_FLOAT_EQ(kAtStart.xSensitivity, 100.0f);
    EXPECT_FLOAT_EQ(kAtStart.ySensitivity, 100.0f);
    EXPECT_FLOAT_EQ(kAtStart.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(kAtStart.weaponFieldOfView, 50.0f);
}

// Seven differs from all the start values (100, 60 and 50), so a setting left out of the reset
// would fail its comparison.
TEST_F(VexholdUtilityTest, TheResetOfTestsRestoresTheStartValues) {
    VexholdUtility::SetSensitivityMultiplier(7.0f);
    VexholdUtility::SetXSensitivityMultiplier(7.0f);
    VexholdUtility::SetYSensitivityMultiplier(7.0f);
    VexholdUtility::SetFieldOfView(7.0f);
    VexholdUtility::SetWeaponFieldOfView(7.0f);
    VexholdUtility::ResetToDefaults();
    EXPECT_FLOAT_EQ(VexholdUtility::SensitivityMultiplier(), kAtStart.sensitivity);
    EXPECT_FLOAT_EQ(VexholdUtility::XSensitivityMultiplier(), kAtStart.xSensitivity);
    EXPECT_FLOAT_EQ(VexholdUtility::YSensitivityMultiplier(), kAtStart.ySensitivity);
    EXPECT_FLOAT_EQ(VexholdUtility::FieldOfView(), kAtStart.fieldOfView);
    EXPECT_FLOAT_EQ(VexholdUtility::WeaponFieldOfView(), kAtStart.weaponFieldOfView);
}

TEST_F(VexholdUtilityTest, TheGameIsPausedOnlyWhileTheInstalledPauseTestSaysSo) {
    EXPECT_FALSE(VexholdUtility::IsPaused());
    bool paused = true;
    // The function is asked again at each call instead of being read once: flipping the captured
    // local changes the next answer without another install.
    VexholdUtility::SetPauseTest([&] { return paused; });
    EXPECT_TRUE(VexholdUtility::IsPaused());
    paused = false;
    EXPECT_FALSE(VexholdUtility::IsPaused());
}
