// Sliders, dropdowns, input fields and the on-screen joystick, driven by code and by touches.

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::TouchPhase;
using Engine::Vector2;

class Widgets : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas", 0);
    }
    Engine::Canvas* canvas = nullptr;
};

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnlyRealChanges) {
    Engine::RectTransform* area = MakeRect("Slider", canvas->Owner(), {960, 540}, {400, 40});
    area->Owner()->AddComponent<Engine::Image>();
    auto* slider = area->Owner()->AddComponent<Engine::Slider>();
    Engine::RectTransform* fill = MakeRect("Fill", area->Owner(), {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    slider->SetValue(3.2f);  // rounds to the same value: no event
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValueWithoutNotify(4);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    EXPECT_EQ(changes, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.4f);  // the fill follows silent writes too
    EXPECT_FLOAT_EQ(fill->Size().x, 160);

    // A press at a quarter of the area sets 2.5, rounded to whole numbers (half to even: 2).
    Tap({760 + 100, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    EXPECT_EQ(changes.back(), 2);
    slider->SetInteractable(false);
    Tap({760 + 380, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 2);

    // Dragging along it follows the finger.
    slider->SetInteractable(true);
    Touch(0, TouchPhase::Began, {800, 540});
    Touch(0, TouchPhase::Moved, {1120, 540});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 9);
    Touch(0, TouchPhase::Ended, {1120, 540});
    Frames(1);
}

TEST_F(Widgets, DropdownSelectionNotifiesWhenItChangesAndTheListChoosesAnOption) {
    Engine::RectTransform* r = MakeRect("Quality", canvas->Owner(), {960, 800}, {300, 60});
    r->Owner()->AddComponent<Engine::Image>();
    auto* dropdown = r->Owner()->AddComponent<Engine::Dropdown>();
    auto* caption = Engine::CreateUiObject("Label", r->Owner())->AddComponent<Engine::Text>();
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    std::vector<int> changes;
    dropdown->onValueChanged.Add([&](int v) { changes.push_back(v); });

    dropdown->ClearOptions();
    dropdown->AddOptions({"Low", "Medium", "High"});
    EXPECT_EQ(caption->GetText(), "Low");
    dropdown->SetValue(0);  // unchanged: silent
    dropdown->SetValue(2);
    dropdown->SetValue(7);  // clamps to the last option: unchanged
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->GetText(), "Medium");
    EXPECT_EQ(changes, std::vector<int>{2});

    // Open the list and pick the third item (items hang 60 px each below the dropdown).
    Tap({960, 800});
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({960, 770 - 60 * 2 - 30});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2, 2}));
    EXPECT_EQ(caption->GetText(), "High");

    // A press outside the list closes it without choosing; the widget behind does not get it.
    Tap({960, 800});
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes.size(), 2u);

    dropdown->ClearOptions();
    EXPECT_EQ(caption->GetText(), "");
}

TEST_F(Widgets, InputFieldTakesTypedTextCappedAndLiteralAndReportsTheEndOfTheEdit) {
    Engine::RectTransform* r = MakeRect("Name", canvas->Owner(), {960, 540}, {400, 60});
    r->Owner()->AddComponent<Engine::Image>();
    auto* field = r->Owner()->AddComponent<Engine::InputField>();
    auto* label = Engine::CreateUiObject("Text", r->Owner())->AddComponent<Engine::Text>();
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });

    input->QueueText("ignored");  // not focused yet
    Frames(1);
    Tap({960, 540});
    ASSERT_TRUE(field->IsFocused());
    input->QueueText("<b>Zo\xC3\xAB\x01!!");
    Frames(1);
    EXPECT_EQ(field->GetText(), "<b>Zo\xC3\xAB");  // 6 code points, the control character dropped
    EXPECT_FALSE(label->RichText());
    EXPECT_EQ(label->VisibleText(), "<b>Zo\xC3\xAB");
    input->QueueKey("Backspace", true);
    input->QueueKey("Backspace", false);
    Frames(1);
    EXPECT_EQ(field->GetText(), "<b>Zo");
    input->QueueKey("Return", true);
    Frames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"<b>Zo"});

    // A press elsewhere also ends an edit.
    Tap({960, 540});
    Tap({100, 100});
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Widgets, JoystickDirectionFollowsItsOwnFingerUpToItsRangeAndResetsOnRelease) {
    Engine::RectTransform* r = MakeRect("Stick", canvas->Owner(), {300, 300}, {300, 300});
    r->Owner()->AddComponent<Engine::Image>();
    auto* stick = r->Owner()->AddComponent<Engine::OnScreenJoystick>();
    Engine::RectTransform* knob = MakeRect("Knob", r->Owner(), {150, 150}, {80, 80});
    knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    stick->SetHandle(knob);
    stick->SetMovementRange(100);

    Touch(3, TouchPhase::Began, {330, 340});
    Frames(1);
    EXPECT_NEAR(stick->Direction().x, 0.3f, 1e-5);
    EXPECT_NEAR(stick->Direction().y, 0.4f, 1e-5);
    Touch(3, TouchPhase::Moved, {300, 100});
    Touch(4, TouchPhase::Began, {250, 300});  // a second finger does not take the stick
    Frames(1);
    EXPECT_NEAR(stick->Direction().x, 0, 1e-5);
    EXPECT_NEAR(stick->Direction().y, -1, 1e-5);
    EXPECT_EQ(knob->Position(), Engine::Vector3(300, 200, 0));
    Touch(4, TouchPhase::Ended, {250, 300});
    Frames(1);
    EXPECT_TRUE(stick->IsHeld());
    Touch(3, TouchPhase::Ended, {300, 100});
    Frames(1);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(knob->Position(), Engine::Vector3(300, 300, 0));
}
