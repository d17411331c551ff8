// Toggles, the two state switchers and alert marks: what shows, what fires and when.

#include "GameAssets/Scripts/UI/ToggleUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/UI/AlertIndicatorBase.h"
#include "GameAssets/Scripts/UI/ButtonUIStateSwitcher.h"
#include "GameAssets/Scripts/UI/ImageStateSwitcher.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"
#include "tests/support/WorldFixture.h"

namespace ToggleTests {

// Both globals outlive a single test, so a test that reads `condition` sets it first. Changing the
// flag alone alters nothing on screen: a mark looks at it when conditionChanged is invoked while
// the mark listens, or when the mark is enabled.
inline Engine::Event<> conditionChanged;
inline bool condition = false;

// A mark shown while `condition` holds, re-evaluated on conditionChanged.
class TestAlertIndicator : public Morvent::AlertIndicatorBase {
public:
    // Counting the two hook calls lets a test tell listening from visibility: a mark can be
    // invisible while `adds` is already 1.
    int adds = 0;
    int removes = 0;

protected:
    // Add and Remove name the same object and the same method, so the removal matches what was
    // registered here.
    void AddListeners() override {
        ++adds;
        conditionChanged.Add(this, &TestAlertIndicator::OnChanged);
    }
    void RemoveListeners() override {
        ++removes;
        conditionChanged.Remove(this, &TestAlertIndicator::OnChanged);
    }
    bool CheckConditions() override { return condition; }

private:
    // The handler carries no value; the base's UpdateState asks CheckConditions again, so the flag
    // must hold its new value before the event is invoked.
    void OnChanged() { UpdateState(); }
};

}  // namespace ToggleTests

// Registration lets a template create the component by name; the JSON below writes it as
// TestAlertIndicator, without the namespace.
ENGINE_COMPONENT(ToggleTests::TestAlertIndicator)

using Morvent::UI::ButtonUI;

class WidgetTest : public WorldTest {
protected:
    // Builds `node` at the root of the scene.
    Engine::SceneObject* Build(const char* node) {
        std::string error;
        auto tree = Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(node), "widget", error);
        // A fatal ASSERT cannot be used in a function that returns a value, so a template that
        // fails to build is recorded here and null is returned.
        EXPECT_TRUE(tree) << error;
        return tree ? Engine::Instantiate(tree.get()) : nullptr;
    }
    // Sends press, release and click in the order a pointer delivers them, all with the same
    // default event data.
    static void Click(ButtonUI* button) {
        const Engine::PointerEventData data;
        button->OnPointerDown(data);
        button->OnPointerUp(data);
        button->OnPointerClick(data);
    }
};

TEST_F(WidgetTest, AToggleShowsItsStateSetSilentlyAndFlipsAndFiresOnClicks) {
    // The numbers in the component fields are node ids: button 1 is the root itself, which carries
    // the ButtonUI, while states 2 and 3 are its two children.
    Engine::SceneObject* root = Build(R"({"id": 1, "name": "Toggle",
        "components": [{"type": "ButtonUI"}, {"type": "ToggleUI", "button": 1, "activeState": 2, "inactiveState": 3}],
        "children": [{"id": 2, "name": "On"}, {"id": 3, "name": "Off"}]})");
    auto* toggle = root->GetComponent<Morvent::UI::ToggleUI>();
    Engine::SceneObject* on = root->FindChild("On");
    Engine::SceneObject* off = root->FindChild("Off");
    std::vector<bool> fired;
    // Subscribed before the first SetState, so the list that is still empty afterwards proves that
    // SetState was silent.
    toggle->StateChanged.Add([&](bool value) { fired.push_back(value); });
    EXPECT_TRUE(on->IsActive() && off->IsActive()) << "authored visibility until the first state";

    toggle->SetState(true);
    EXPECT_TRUE(toggle->State());
    EXPECT_TRUE(on->IsActive());
    EXPECT_FALSE(off->IsActive());
    EXPECT_TRUE(fired.empty()) << "SetState fires nothing";

    // The toggle is on at this point, so the first click turns it off and the second turns it on
    // again. The listener therefore collects false and then true, the new state each time.
    Click(root->GetComponent<ButtonUI>());
    EXPECT_FALSE(toggle->State());
    EXPECT_FALSE(on->IsActive());
    EXPECT_TRUE(off->IsActive());
    Click(root->GetComponent<ButtonUI>());
    EXPECT_EQ(fired, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, TheButtonStateSwitcherFollowsEveryWriteOfInteractable) {
    Engine::SceneObject* root = Build(R"({"id": 1, "name": "Buy",
        "components": [{"type": "ButtonUI"}, {"type": "ButtonUIStateSwitcher", "button": 1, "activeState": 2,
                                              "inactiveState": 3}],
        "children": [{"id": 2, "name": "Ready"}, {"id": 3, "name": "Locked"}]})");
    Engine::SceneObject* ready = root->FindChild("Ready");
    Engine::SceneObject* locked = root->FindChild("Locked");
    EXPECT_TRUE(ready->IsActive());
    EXPECT_FALSE(locked->IsActive()) << "the button's flag is applied at creation";
    // Only the button is written. No frame runs and the switcher is not called before the checks,
    // so the change has to reach it within this call.
    root->GetComponent<ButtonUI>()->SetInteractable(false);
    EXPECT_FALSE(ready->IsActive());
    EXPECT_TRUE(locked->IsActive());
}

TEST_F(WidgetTest, TheImageStateSwitcherShowsOneOfItsTwoPictures) {
    // Two separate sprite objects are enough, because the checks below compare which object the
    // image holds and not what it looks like.
    auto lit = std::make_shared<Engine::Sprite>();
    auto dim = std::make_shared<Engine::Sprite>();
    Engine::Resources::Put("Tests/Sprites/Lit", lit);
    Engine::Resources::Put("Tests/Sprites/Dim", dim);
    // The destructor runs on every way out, including the early return of ASSERT_TRUE, so the two
    // paths do not keep these sprites for later tests.
    struct Forget {
        ~Forget() {
            Engine::Resources::Put("Tests/Sprites/Lit", nullptr);
            Engine::Resources::Put("Tests/Sprites/Dim", nullptr);
        }
    } forget;
    std::string error;
    auto tree = Engine::ObjectTemplate::FromNode(
        ScreenFixture::Parse(R"({"id": 1, "name": "Star", "transform": {"type": "RectTransform"},
        "components": [{"type": "Image"}, {"type": "ImageStateSwitcher", "image": 1,
                        "activeSprite": "Tests/Sprites/Lit", "inactiveSprite": "Tests/Sprites/Dim"}]})"),
        "star", error);
    ASSERT_TRUE(tree) << error;
    Engine::SceneObject* root = Engine::Instantiate(tree.get());
    auto* image = root->GetComponent<Engine::Image>();
    auto* switcher = root->GetComponent<Morvent::UI::ImageStateSwitcher>();
    switcher->SetActive(true);
    EXPECT_EQ(image->GetSprite(), lit);
    switcher->SetActive(false);
    EXPECT_EQ(image->GetSprite(), dim);
}

TEST_F(WidgetTest, AnAlertMarkListensWhileEnabledAndShowsWhenItsConditionHolds) {
    ToggleTests::condition = false;
    Engine::SceneObject* root = Build(R"({"id": 1, "name": "Alert",
        "components": [{"type": "CanvasGroup"}, {"type": "TestAlertIndicator", "canvasGroup": 1}]})");
    auto* mark = root->GetComponent<ToggleTests::TestAlertIndicator>();
    auto* group = root->GetComponent<Engine::CanvasGroup>();
    // Enabling the mark evaluates the condition as well as adding the listener, which is why the
    // alpha is already 0 before any event.
    EXPECT_EQ(group->Alpha(), 0.0f) << "condition false on enable: invisible";
    EXPECT_EQ(mark->adds, 1) << "but listening";

    // The flag is set before the event because the handler reads it during Invoke.
    ToggleTests::condition = true;
    ToggleTests::conditionChanged.Invoke();
    EXPECT_EQ(group->Alpha(), 1.0f);

    // Deactivating the object takes the listener off, so the next Invoke does not reach the mark
    // and the alpha stays at 1 although the condition is now false.
    root->SetActive(false);
    EXPECT_EQ(mark->removes, 1);
    ToggleTests::condition = false;
    ToggleTests::conditionChanged.Invoke();
    EXPECT_EQ(group->Alpha(), 1.0f) << "a disabled mark does not follow the events";
    // Enabling again adds the listener a second time and reads the current condition without
    // waiting for an event, hence alpha 0 and two adds against one removal.
    root->SetActive(true);
    EXPECT_EQ(group->Alpha(), 0.0f) << "re-evaluated on enable";
    EXPECT_EQ(mark->adds, 2);
}
