// The screen framework: showing, reusing, hiding and reordering screens through UIController, the screen
// states, and what a broken template does. The main table replays scripts of show, hide and frame steps
// and compares the trace of callbacks and bus events with the expected one.

#include "GameAssets/Scripts/UI/UIController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"

namespace ScreenTests {

// Screens named "<letter>.<n>": the n-th screen of that type created in the test.
inline std::map<std::string, int> createdCount;

// Each instantiation is a type of its own, so the controller can tell the screens apart by type
// while they share this code. Letter also serves as the key in createdCount.
template <char Letter, bool Front>
class LetterScreen : public Morvent::UI::ScreenUI {
public:
    // Being nested in the template, this is a different type for each screen: the parameters of A
    // are not those of B, although both derive from ScreenParameters.
    struct Parameters : Morvent::UI::ScreenParameters {
        int value = 0;
    };
    bool BringToFront() const override { return Front; }
    void Show(Morvent::UI::ScreenParametersPtr parameters) override {
        ScreenUI::Show(parameters);
        // The cast gives null for null parameters and for a record of another screen's type, so
        // `received` is set only when the type fits.
        received = std::dynamic_pointer_cast<const Parameters>(parameters);
        // Counts the calls that reach this screen, which shows that asking for a screen that is
        // reused does not call Show again.
        ++shows;
    }
    std::shared_ptr<const Parameters> received;
    int shows = 0;

protected:
    // The name is given at creation because the traces already expect "ScreenShow A.1" as the
    // first event. The counter is raised before it is read, so the first A screen is A.1 and the
    // next A.2.
    void OnCreate() override {
        ScreenUI::OnCreate();
        const std::string letter(1, Letter);
        Owner()->SetName(letter + "." + std::to_string(++createdCount[letter]));
    }
};

// These are classes and not aliases, so each has a plain name that can be registered and used in a
// template path such as Screens/AScreenUI.
class AScreenUI : public LetterScreen<'A', false> {};
class BScreenUI : public LetterScreen<'B', false> {};
class FScreenUI : public LetterScreen<'F', true> {};
class GScreenUI : public LetterScreen<'G', true> {};
// SetUp publishes no template for this type or the next one; the tests that use them put a fitting
// or a broken one, or leave it out on purpose.
class NoAnimatorScreenUI : public LetterScreen<'N', false> {};
class UnpublishedScreenUI : public LetterScreen<'U', false> {};

}  // namespace ScreenTests

// A template names its screen component by type, so each screen must be registered before a
// template can create it.
ENGINE_COMPONENT(ScreenTests::AScreenUI)
ENGINE_COMPONENT(ScreenTests::BScreenUI)
ENGINE_COMPONENT(ScreenTests::FScreenUI)
ENGINE_COMPONENT(ScreenTests::GScreenUI)
ENGINE_COMPONENT(ScreenTests::NoAnimatorScreenUI)
ENGINE_COMPONENT(ScreenTests::UnpublishedScreenUI)

using namespace ScreenTests;
using Morvent::UI::ScreenUI;

class UIControllerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The counter is a global that outlives the test, so without this the first A screen of a
        // later test would not be A.1.
        createdCount.clear();
        PutScreen("AScreenUI");
        PutScreen("BScreenUI");
        PutScreen("FScreenUI");
        PutScreen("GScreenUI");
    }

    // Hides the compile-time screen type behind a letter, so that a script read at run time can
    // choose it. The stored functions read `ui` when they are called, not when they are bound.
    template <class T>
    void Bind(char letter) {
        show[letter] = [this](std::function<void()> cb) { ui->ShowScreen<T>(std::move(cb)); };
        hide[letter] = [this](std::function<void()> cb) { ui->HideScreen<T>(std::move(cb)); };
    }

    // Runs one script step: "show A#1", "hide A#2", "frames 4" or "order".
    void Step(const std::string& step) {
        std::istringstream in(step);
        std::string verb, arg;
        in >> verb >> arg;
        // "frames" and "order" must return before the argument is split below: "order" has no
        // argument, and substr(1) on an empty string throws.
        if (verb == "frames") {
            Frames(std::stoi(arg));
            return;
        }
        if (verb == "order") {
            // With no screens the line stays "order:" with nothing after it, which is what the
            // scripts expect once the last screen is gone.
            std::string line = "order:";
            for (const std::string& name : ScreenOrder()) line += " " + name;
            trace.push_back(line);
            return;
        }
        // For "show A#1" the letter is A, the id is "#1" and the label becomes "shown#1"; "hide
        // A#2" gives "hidden#2". The number marks the request, not the screen, so two requests for
        // one screen stay distinguishable in the trace.
        const char letter = arg[0];
        const std::string id = arg.substr(1);  // "#1"
        const std::string label = (verb == "show" ? "shown" : "hidden") + id;
        // The label is captured by value because the callback may run many frames after this step
        // has returned. The fixture outlives it, so `this` may be captured as a pointer.
        std::function<void()> callback = [this, label] { trace.push_back(label); };
        if (verb == "show") {
            // at() throws for a letter that was not bound, so a mistyped script fails instead of
            // calling an empty function.
            show.at(letter)(std::move(callback));
        } else {
            hide.at(letter)(std::move(callback));
        }
    }

    // Filled by Bind and read by Step; the key is the letter of the script, the value a call that
    // takes the completion callback.
    std::map<char, std::function<void(std::function<void()>)>> show, hide;
};

// One row of the table. `expected` is compared with the whole trace, so a surplus or missing entry
// fails just like a wrong order.
struct ScreenScript {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> expected;
};

// GoogleTest finds this function by argument lookup and prints the name in failure messages
// instead of the raw bytes of the row.
void PrintTo(const ScreenScript& script, std::ostream* out) {
    *out << script.name;
}

// Joins the fixture with the parameter interface, so the test body can use both Step and GetParam.
class ScreenScripts : public UIControllerTest, public ::testing::WithParamInterface<ScreenScript> {};

TEST_P(ScreenScripts, TheTraceOfCallbacksAndBusEventsIsAsTheFrameworkPromises) {
    // The letters must be bound before the first step, since Step looks them up in the maps.
    Bind<AScreenUI>('A');
    Bind<BScreenUI>('B');
    Bind<FScreenUI>('F');
    Bind<GScreenUI>('G');
    for (const std::string& step : GetParam().steps) Step(step);
    EXPECT_EQ(trace, GetParam().expected);
    // None of these scripts uses a broken template, so even a row with the right trace fails if
    // anything was logged as an error.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

// In the first row A.1 is still animating when the second show arrives, so shown#2 runs at once
// while shown#1 waits. The four frames then finish the animation, which runs shown#1 and after it
// sends ScreenShown. A single frame, as in the second row, leaves the show unfinished, so the hide
// drops shown#1 for good.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenScripts,
    ::testing::Values(
        ScreenScript{"ShowTwiceCreatesOneScreenAndTheSecondCallbackRunsAtOnce",
                     {"show A#1", "show A#2", "frames 4", "order"},
                     {"ScreenShow A.1", "shown#2", "shown#1", "ScreenShown A.1", "order: A.1"}},
        ScreenScript{"HideDuringShowNeverFiresShown",
                     {"show A#1", "frames 1", "hide A#2", "frames 4", "order"},
                     {"ScreenShow A.1", "ScreenHide A.1", "hidden#2", "ScreenHidden A.1", "order:"}},
        ScreenScript{"HideTwiceRunsBothCallbacksOnceInOrderAtTheEnd",
                     {"show A#1", "frames 4", "hide A#2", "hide A#3", "frames 4"},
                     {"ScreenShow A.1", "shown#1", "ScreenShown A.1", "ScreenHide A.1", "ScreenHide A.1",
                      "hidden#2", "hidden#3", "ScreenHidden A.1"}},
        ScreenScript{
            "ShowWhileHidingCreatesASecondScreen",
            {"show A#1", "frames 4", "hide A#2", "show A#3", "order", "frames 4", "order"},
            {"ScreenShow A.1", "shown#1", "ScreenShown A.1", "ScreenHide A.1", "ScreenShow A.2",
             "order: A.1 A.2", "hidden#2", "ScreenHidden A.1", "shown#3", "ScreenShown A.2", "order: A.2"}},
        // Show and hide act on the same screen: the newer one, while the older one hides in front of it.
        ScreenScript{
            "ShowWhileAnOlderScreenHidesReusesTheNewerOne",
            {"show A#1", "frames 4", "hide A#2", "show A#3", "show A#4", "order", "frames 4", "order"},
            {"ScreenShow A.1", "shown#1", "ScreenShown A.1", "ScreenHide A.1", "ScreenShow A.2", "shown#4",
             "order: A.1 A.2", "hidden#2", "ScreenHidden A.1", "shown#3", "ScreenShown A.2", "order: A.2"}},
        ScreenScript{
            "HideWhileAnOlderScreenHidesHidesTheNewerOne",
            {"show A#1", "frames 4", "hide A#2", "show A#3", "hide A#4", "frames 4", "order"},
            {"ScreenShow A.1", "shown#1", "ScreenShown A.1", "ScreenHide A.1", "ScreenShow A.2",
             "ScreenHide A.2", "hidden#2", "ScreenHidden A.1", "hidden#4", "ScreenHidden A.2", "order:"}},
        ScreenScript{"HideOfATypeWithNoScreenRunsTheCallbackAtOnce",
                     {"hide A#1", "show B#2", "hide A#3", "frames 4"},
                     {"hidden#1", "ScreenShow B.1", "hidden#3", "shown#2", "ScreenShown B.1"}},
        ScreenScript{"ScreensAreNotReusedOnceGone",
                     {"show A#1", "frames 4", "hide A#2", "frames 4", "show A#3", "frames 4"},
                     {"ScreenShow A.1", "shown#1", "ScreenShown A.1", "ScreenHide A.1", "hidden#2",
                      "ScreenHidden A.1", "ScreenShow A.2", "shown#3", "ScreenShown A.2"}},
        ScreenScript{"AScreenShownBehindAFrontScreenIsMovedUnderIt",
                     {"show F#1", "show A#2", "order", "show G#3", "show B#4", "order"},
                     {"ScreenShow F.1", "ScreenShow A.1", "order: A.1 F.1", "ScreenShow G.1",
                      "ScreenShow B.1", "order: A.1 B.1 F.1 G.1"}},
        ScreenScript{
            "AHidingFrontScreenStaysInFrontUntilItIsGone",
            {"show F#1", "frames 4", "hide F#2", "show A#3", "order", "frames 4", "order"},
            {"ScreenShow F.1", "shown#1", "ScreenShown F.1", "ScreenHide F.1", "ScreenShow A.1",
             "order: A.1 F.1", "hidden#2", "ScreenHidden F.1", "shown#3", "ScreenShown A.1", "order: A.1"}}),
    [](const ::testing::TestParamInfo<ScreenScript>& row) { return std::string(row.param.name); });

TEST_F(UIControllerTest, TheStatesOfAScreenSetTouchesAndFlagsAsTheirTableSays) {
    // The three flags are checked together because no single one describes the state: IsShown, for
    // example, is true both for a shown screen and for one that is hiding.
    struct Row {
        const char* state;
        bool touches, shown, hiding;
    };
    auto check = [](ScreenUI* s, const Row& row) {
        EXPECT_EQ(s->IsInputEnabled(), row.touches) << row.state;
        EXPECT_EQ(s->IsShown(), row.shown) << row.state;
        EXPECT_EQ(s->IsHiding(), row.hiding) << row.state;
    };
    AScreenUI* screen = ui->ShowScreen<AScreenUI>();
    ASSERT_NE(screen, nullptr);
    // No frame has run since ShowScreen, so the screen exists but is still animating and takes no
    // touches.
    check(screen, {"showing", false, false, false});
    FinishAnimations();
    check(screen, {"shown", true, true, false});
    ui->HideScreen<AScreenUI>();
    check(screen, {"hiding", false, true, true});
    // The reference is taken while the object still exists. After the hide has finished `screen`
    // points to a destroyed component, so only this reference and the controller may be asked.
    Engine::Ref<Engine::SceneObject> object(screen->Owner());
    FinishAnimations();
    EXPECT_TRUE(object.IsEmpty()) << "gone: the object is destroyed after its hide";
    EXPECT_EQ(ui->GetScreen<AScreenUI>(), nullptr);
}

TEST_F(UIControllerTest, TheParametersOfAShowReachANewScreenAndAreIgnoredByAReusedOne) {
    // The two records carry different values, so the value kept by the screen tells which of the
    // two calls reached it.
    auto first = std::make_shared<AScreenUI::Parameters>();
    first->value = 1;
    auto second = std::make_shared<AScreenUI::Parameters>();
    second->value = 2;
    AScreenUI* screen = ui->ShowScreen<AScreenUI>(first);
    // The first show has not finished, so the second call returns the same screen. Show is not
    // called again: `shows` stays 1 and the value stays 1, not 2.
    EXPECT_EQ(ui->ShowScreen<AScreenUI>(second), screen);
    EXPECT_EQ(screen->shows, 1);
    ASSERT_TRUE(screen->received);
    EXPECT_EQ(screen->received->value, 1);

    // This compiles because the controller accepts any ScreenParameters; the type is only sorted
    // out by the cast inside the screen's Show.
    auto foreign = std::make_shared<AScreenUI::Parameters>();
    BScreenUI* other = ui->ShowScreen<BScreenUI>(foreign);
    EXPECT_EQ(other->received, nullptr) << "a record of another screen's type is not kept";
}

TEST_F(UIControllerTest, GetScreenFindsInactiveScreensAndTheOlderOfTwoFirst) {
    AScreenUI* first = ui->ShowScreen<AScreenUI>();
    FinishAnimations();
    // No frame runs between the hide and the next show, so the first screen is still there,
    // hiding, when the second is created.
    ui->HideScreen<AScreenUI>();
    AScreenUI* second = ui->ShowScreen<AScreenUI>();
    EXPECT_NE(first, second);
    EXPECT_EQ(ui->GetScreen<AScreenUI>(), first);
    // Deactivated directly and not through the controller, so only the lookup is put to the test.
    first->Owner()->SetActive(false);
    EXPECT_EQ(ui->GetScreen<AScreenUI>(), first) << "inactive screens are found too";
}

TEST_F(UIControllerTest, ABrokenOrMissingTemplateLogsAnErrorAndShowsNothing) {
    // A template whose root carries another screen type.
    std::string error;
    // The asset path belongs to UnpublishedScreenUI but the root carries a BScreenUI, so loading
    // succeeds and the failure appears only when the component is looked up on the copy.
    PutAsset("Screens/UnpublishedScreenUI",
             Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(ScreenFixture::ScreenNode("BScreenUI")),
                                              "wrong root", error));
    // Shared by both failing calls below; neither may run its callback, at once or later.
    bool ran = false;
    EXPECT_EQ(ui->ShowScreen<NoAnimatorScreenUI>([&] { ran = true; }), nullptr) << "no template at all";
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Screens/NoAnimatorScreenUI"), 1);
    EXPECT_EQ(ui->ShowScreen<UnpublishedScreenUI>([&] { ran = true; }), nullptr) << "the root lacks the type";
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "has no UnpublishedScreenUI on its root"), 1);
    // Frames are run before the last checks so that a delayed callback would be noticed and the
    // rejected copy has time to go.
    FinishAnimations();
    EXPECT_FALSE(ran);
    EXPECT_EQ(ScreenOrder(), std::vector<std::string>{}) << "the wrong copy was removed again";
}

TEST_F(UIControllerTest, AMalformedTemplateFileIsReportedWithItsParseErrorNotAsMissing) {
    // The process id keeps test processes that run side by side out of each other's directory.
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("morvent-ui-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Screens");
    std::ofstream(assets / "Screens" / "AScreenUI.json")
        << "{\"type\": \"ObjectTemplate\",\n  \"root\": {\"name\": }}";
    // The resource root is shared by the whole process, so it is remembered here and put back
    // right after the one call that needs the temporary directory.
    const std::string previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(assets.string());

    bool ran = false;
    EXPECT_EQ(ui->ShowScreen<AScreenUI>([&] { ran = true; }), nullptr);
    Engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(assets);

    EXPECT_FALSE(ran);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "No screen template"), 0) << "the file is there";
    const int reports = log->Count(Engine::LogLevel::Error, "cannot be used, so the screen is not shown");
    // This count also gives the loop below its force: with no matching line the loop would check
    // nothing and pass.
    EXPECT_EQ(reports, 1);
    for (const Engine::LogLine& line : log->Lines()) {
        // Other log lines are skipped; the path and position are demanded only of the line that
        // reports the unusable template.
        if (line.text.find("is not shown") == std::string::npos) continue;
        EXPECT_NE(line.text.find((assets / "Screens" / "AScreenUI.json").string()), std::string::npos)
            << line.text;
        EXPECT_NE(line.text.find("line 2, column"), std::string::npos) << line.text;
    }
    EXPECT_EQ(ScreenOrder(), std::vector<std::string>{});
}

TEST_F(UIControllerTest, AScreenWithoutAnimatorIsLoggedAndShowsAndHidesAtOnce) {
    std::string error;
    // The root has the screen and a CanvasGroup but no animator, so there is no animation whose
    // end could complete the show or the hide.
    PutAsset("Screens/NoAnimatorScreenUI",
             Engine::ObjectTemplate::FromNode(
                 ScreenFixture::Parse(R"({"name": "N", "components": [{"type": "NoAnimatorScreenUI"},
                                                                      {"type": "CanvasGroup"}]})"),
                 "no animator", error));
    std::vector<std::string> calls;
    // No frame is run anywhere in this test, so both callbacks and the removal from the lookup
    // must happen inside the ShowScreen and HideScreen calls themselves.
    NoAnimatorScreenUI* screen = ui->ShowScreen<NoAnimatorScreenUI>([&] { calls.push_back("shown"); });
    ASSERT_NE(screen, nullptr);
    // The missing animator is reported as an error, yet the screen is still returned and usable,
    // unlike with the broken templates above.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "no animator"), 1);
    EXPECT_TRUE(screen->IsShown());
    ui->HideScreen<NoAnimatorScreenUI>([&] { calls.push_back("hidden"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(ui->GetScreen<NoAnimatorScreenUI>(), nullptr);
}
