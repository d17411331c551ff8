// The framework's menu widgets on small laid-out screens, tapped as a finger would: the carousel's buttons
// stepping and wrapping its value, the button highlight and its click dot, menus opened one at a time,
// the message list, world pings, the image size fitter, the slider label and the frame-rate label.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Vexhold/Scripts/UI/CarouselSelector.h"
#include "Vexhold/Scripts/UI/FPSCounter.h"
#include "Vexhold/Scripts/UI/FloatingRect.h"
#include "Vexhold/Scripts/UI/Menu.h"
#include "Vexhold/Scripts/UI/Message.h"
#include "Vexhold/Scripts/UI/Ping.h"
#include "Vexhold/Scripts/UI/SelectableBehavior.h"
#include "Vexhold/Scripts/UI/SliderToText.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Engine::TouchPhase;
using Engine::Vector2;
using Quenra::Vexhold::UI::CarouselSelector;

// Builds small screens from JSON and drives them with touches, keys and frames instead of calling
// the widgets' handlers. A touch is queued, a frame delivers it, and the test then reads the
// widget's state, so a check that depends on input needs a frame in between. Sounds go to the null
// backend, which records them for the ping test.
class MenuWidgets : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        sounds = &Engine::Audio::UseNullBackend();
    }
    // A root canvas that takes touches, with `children` (a JSON array's items).
    Engine::SceneObject* Screen(const std::string& children) {
        // The text is spliced between the array's brackets, so several children have to be
        // separated by commas. The ids inside it are what component fields refer to. Without the
        // GraphicRaycaster the canvas would not pick up touches.
        return Spawn(R"({"name": "Screen", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [)" +
                     children + "]}");
    }
    // Press and release get a frame of their own, so the button sees the finger down before it
    // sees it lifted. The finger's number is free again afterwards and can be reused by the next
    // tap.
    void Tap(Vector2 at) {
        Touch(1, TouchPhase::Began, at);
        Frames(1);
        Touch(1, TouchPhase::Ended, at);
        Frames(1);
    }

    Engine::NullAudioBackend* sounds = nullptr;
};

TEST_F(MenuWidgets, TheCarouselsButtonsStepItsValueWrappingAtBothEndsAndRaiseEachStep) {
    // The component's fields name its parts by id: 2 is the left button, 3 the right and 4 the
    // label. The label does not take raycasts, so it cannot catch a tap. Starting at 2, the last
    // of three options, makes the very first step wrap.
    Engine::SceneObject* screen = Screen(R"(
        {"name": "Carousel", "transform": {"type": "RectTransform", "sizeDelta": {"x": 600, "y": 100}},
         "components": [{"type": "CarouselSelector", "rightButton": 3, "leftButton": 2, "label": 4,
                         "options": ["Low", "Medium", "High"], "value": 2}],
         "children": [
            {"id": 2, "name": "Left", "transform": {"type": "RectTransform", "anchoredPosition": {"x": -250, "y": 0}},
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"id": 3, "name": "Right", "transform": {"type": "RectTransform", "anchoredPosition": {"x": 250, "y": 0}},
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"id": 4, "name": "Label", "transform": {"type": "RectTransform"},
             "components": [{"type": "Text", "raycastTarget": false}]}]})");
    auto* carousel = screen->FindChild("Carousel")->GetComponent<CarouselSelector>();
    auto* label = screen->FindChild("Carousel/Label")->GetComponent<Engine::Text>();
    std::vector<int> heard;
    // Added before the first frame, yet the list below holds just the two taps: showing the
    // initial value raises no event.
    carousel->onValueChanged.Add([&](int v) { heard.push_back(v); });
    Frames(1);
    EXPECT_EQ(label->GetText(), "High");
    // On this canvas a world position is already in screen pixels, so dropping z gives the point a
    // finger would touch.
    auto at = [&](const char* path) {
        const Engine::Vector3 p = screen->FindChild(path)->GetTransform()->Position();
        return Vector2{p.x, p.y};
    };
    // From index 2 one step right would be 3, which wraps to 0. The step left from 0 then wraps
    // back to 2.
    Tap(at("Carousel/Right"));
    EXPECT_EQ(carousel->Value(), 0) << "past the last option";
    EXPECT_EQ(label->GetText(), "Low");
    Tap(at("Carousel/Left"));
    EXPECT_EQ(carousel->Value(), 2) << "below the first option";
    EXPECT_EQ(label->GetText(), "High");
    EXPECT_EQ(heard, (std::vector<int>{0, 2}));

    // Assigned values are not wrapped the way button steps are. With three options, 7 has no text,
    // so the label keeps the last valid one.
    carousel->SetValue(7);
    Frames(1);
    EXPECT_EQ(label->GetText(), "High") << "a value outside the options leaves the label";
}

TEST_F(MenuWidgets, AButtonHighlightsUnderTheFingerDropsItsClickDotAndIgnoresTouchesWhileNotInteractable) {
    // Neither the label nor the dot takes raycasts, so a touch on them still reaches the button's
    // own image. The dot especially must not block the button, as it grows beyond it.
    Engine::SceneObject* screen = Screen(R"(
        {"name": "Item", "transform": {"type": "RectTransform", "sizeDelta": {"x": 400, "y": 100}},
         "components": [{"type": "Image"}, {"type": "Button"},
            {"type": "SelectableBehavior", "texts": [2], "clickDot": 3}],
         "children": [
            {"id": 2, "name": "Label", "transform": {"type": "RectTransform"},
             "components": [{"type": "Text", "raycastTarget": false}]},
            {"id": 3, "name": "Dot", "transform": {"type": "RectTransform"},
             "components": [{"type": "Image", "raycastTarget": false}, {"type": "CanvasGroup"}]}]})");
    Engine::SceneObject* item = screen->FindChild("Item");
    auto* behaviour = item->GetComponent<Quenra::Vexhold::SelectableBehavior>();
    auto* label = item->FindChild("Label")->GetComponent<Engine::Text>();
    auto* dot = item->FindChild("Dot")->GetComponent<Engine::CanvasGroup>();
    auto* dotRect = Engine::GetRectTransform(dot->Owner());
    Frames(1);
    EXPECT_EQ(dot->Alpha(), 0.0f);
    // At rest the dot is transparent but already at full size, the state in which its growth ends.
    // A press therefore has to reset both its size and its alpha.
    EXPECT_EQ(dotRect->SizeDelta(), Vector2(1000, 1000));

    // The button is centred at (960, 540) and covers x from 760 to 1160 and y from 490 to 590.
    // Pressing 40 pixels right of the centre shows that the dot lands under the finger and not in
    // the middle of the button.
    const Vector2 press{1000, 560};
    Touch(1, TouchPhase::Began, press);
    Frames(1);
    EXPECT_TRUE(behaviour->IsOn());
    EXPECT_NEAR(dot->Alpha(), 1.0f - 1.0f / 60.0f, 1e-4f) << "dropped at full alpha, fading at rate 1";
    EXPECT_NEAR(dotRect->Position().x, 1000.0f, 1e-3f);
    EXPECT_LT(dotRect->SizeDelta().x, 400.0f) << "growing from nothing";
    // The finger stays down for a second, so the highlight has to last as long as the touch and
    // not just for the frame in which it began.
    Frames(60);
    EXPECT_NEAR(label->GetColor().r, 0.5f, 1e-3f) << "the highlighted text colour";
    Touch(1, TouchPhase::Ended, press);
    Frames(60);
    EXPECT_FALSE(behaviour->IsOn()) << "the finger left";
    EXPECT_NEAR(label->GetColor().r, 1.0f, 1e-3f);

    item->GetComponent<Engine::Button>()->SetInteractable(false);
    // The fade has run for 121 frames, which leaves about 0.13. A new dot would raise this and one
    // more fade step would lower it, so exact equality rules out both.
    const float before = dot->Alpha();
    Touch(2, TouchPhase::Began, press);
    Frames(1);
    EXPECT_FALSE(behaviour->IsOn());
    EXPECT_EQ(dot->Alpha(), before) << "no dot, and nothing eases";
    // Lifts the second finger so that no touch stays down at the end of the test.
    Touch(2, TouchPhase::Ended, press);
}

TEST_F(MenuWidgets, MenusOpenOneAtATimeAndAnUnknownNameChangesNothing) {
    // Both canvas groups start at alpha 0, so a visible menu must have been faded in by the
    // manager. Menus are looked up by the Name field of their component.
    Engine::SceneObject* root = Spawn(R"({"name": "Menus", "components": [
        {"type": "MenusManager", "defaultMenu": "Start", "menus": [2, 3]}], "children": [
        {"id": 2, "name": "Start", "components": [{"type": "CanvasGroup", "alpha": 0},
                                                  {"type": "Menu", "Name": "Start"}]},
        {"id": 3, "name": "Options", "components": [{"type": "CanvasGroup", "alpha": 0},
                                                    {"type": "Menu", "Name": "Options"}]}]})");
    auto* manager = root->GetComponent<Quenra::Vexhold::MenusManager>();
    auto* start = manager->GetMenu("Start");
    auto* options = manager->GetMenu("Options");
    ASSERT_NE(start, nullptr);
    Frames(30);
    EXPECT_TRUE(start->IsOpened());
    EXPECT_NEAR(start->Alpha(), 1.0f, 1e-3f) << "the default menu fades in";
    // Opening one menu closes the other; the frames that follow are for the two fades.
    manager->Open("Options");
    Frames(30);
    EXPECT_FALSE(start->IsOpened());
    EXPECT_NEAR(start->Alpha(), 0.0f, 1e-3f);
    EXPECT_NEAR(options->Alpha(), 1.0f, 1e-3f);
    // The name has to be found before the current menu is closed, or a wrong name would leave the
    // screen without a menu.
    manager->Open("Credits");
    EXPECT_TRUE(options->IsOpened());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Couldn't find menu named Credits."), 1);
    // IsOpened is read without a frame in between: the state changes inside the call, while the
    // alpha follows over later frames.
    manager->OpenAll();
    EXPECT_TRUE(start->IsOpened() && options->IsOpened());
}

TEST_F(MenuWidgets, TheMessageListHidesItsTemplateAndAddsShownEntries) {
    // The template is itself a child of the list and stays there hidden. Two added messages
    // therefore make three children, and the entries start at index 1.
    Engine::SceneObject* list = Spawn(R"({"name": "Messages", "components": [
        {"type": "MessageManager", "message": 2}], "children": [
        {"id": 2, "name": "Entry", "transform": {"type": "RectTransform"},
         "components": [{"type": "Text"}, {"type": "Message", "text": 2}]}]})");
    auto* manager = list->GetComponent<Quenra::Vexhold::UI::MessageManager>();
    // No frame has run yet, so the template is hidden as soon as the list is created and is not
    // shown even briefly.
    EXPECT_FALSE(list->FindChild("Entry")->IsActive());
    Quenra::Vexhold::UI::Message* added = manager->AddMessage("Saved");
    manager->AddMessage("Applied");
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(list->ChildCount(), 3);
    // An entry made from the hidden template has to be activated, or it would stay invisible like
    // its source.
    EXPECT_TRUE(list->Child(1)->IsActive());
    EXPECT_EQ(list->Child(1)->GetComponent<Engine::Text>()->GetText(), "Saved");
    EXPECT_EQ(list->Child(2)->GetComponent<Engine::Text>()->GetText(), "Applied");
}

TEST_F(MenuWidgets, APingMarksThePointItsRayHitsAndPlaysTheMarkersSound) {
    // Stored under the path that the pinger's ping field names below. With targetType 1 the
    // rectangle follows a point in the world, which the pinger fills in.
    Template(R"({"name": "Ping", "transform": {"type": "RectTransform"},
        "components": [{"type": "Ping", "soundEffect": "Presets/AudioProfiles/HitTick"},
                       {"type": "FloatingRect", "targetType": 1}]})",
             "Templates/Test/Ping");
    // Centred at z 12 and 1 deep, so a ray along z from the eye at the origin meets it at 12 - 0.5
    // = 11.5.
    Spawn(R"({"name": "Wall", "transform": {"localPosition": {"x": 0, "y": 0, "z": 12}},
        "components": [{"type": "BoxCollider", "size": {"x": 4, "y": 4, "z": 1}}]})");
    Engine::SceneObject* eye = Spawn(R"({"name": "Eye", "components": [{"type": "Pinger",
        "ping": "Templates/Test/Ping", "canvas": 5, "inputAction": {"name": "Ping", "bindings": ["Q"]}}],
        "children": [{"id": 5, "name": "Canvas", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Canvas"}]}]})");
    auto* pinger = eye->GetComponent<Quenra::Vexhold::Pinger>();
    Engine::SceneObject* canvas = eye->FindChild("Canvas");
    Frames(1);
    input->QueueKey("Q", true);
    Frames(1);
    ASSERT_EQ(pinger->Pings().size(), 1u);
    auto* floating = pinger->Pings()[0]->Owner()->GetComponent<Quenra::Vexhold::FloatingRect>();
    EXPECT_NEAR(floating->position.z, 11.5f, 1e-3f) << "on the wall's near face";
    // The marker has to be placed under the canvas given to the pinger, since a rectangle outside
    // a canvas is not drawn.
    EXPECT_EQ(pinger->Pings()[0]->Owner()->Parent(), canvas);
    // The marker's sound is set as an audio profile, and the backend records the clip that the
    // profile leads to.
    EXPECT_EQ(sounds->Records(Engine::AudioRecordKind::OneShot, "HitMarker").size(), 1u)
        << sounds->Describe();
    // The key is released for a frame first, because a key that is still held would not count as a
    // new press.
    input->QueueKey("Q", false);
    Frames(1);
    // Half a turn points the ray along negative z, away from the wall. The count then stays at 1:
    // the earlier ping is kept and none is added.
    pinger->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0, 180, 0));
    input->QueueKey("Q", true);
    Frames(1);
    EXPECT_EQ(pinger->Pings().size(), 1u) << "nothing behind: no ping";
}

TEST_F(MenuWidgets, TheImageSizeFitterGivesTheRectangleTheTexturesShapeKeepingItsDiagonal) {
    auto texture = std::make_shared<Engine::Texture>(200, 100);
    Engine::Resources::Put("Textures/Test/Wide", texture);
    putPaths.push_back("Textures/Test/Wide");
    Engine::SceneObject* picture = Spawn(R"({"name": "Picture", "transform": {"type": "RectTransform",
        "sizeDelta": {"x": 100, "y": 100}}, "components": [{"type": "RawImage", "texture": "Textures/Test/Wide"},
        {"type": "ImageSizeFitter"}]})");
    Frames(2);
    const Vector2 size = Engine::GetRectTransform(picture)->Size();
    // The square's diagonal is about 141.4. At two to one this gives roughly 126.5 by 63.2, so the
    // width grows while the height shrinks.
    EXPECT_NEAR(size.x / size.y, 2.0f, 1e-4f);
    EXPECT_NEAR(size.Magnitude(), std::sqrt(2.0f) * 100.0f, 1e-2f);
}

// Format is static and works on plain values, so this test needs neither a world nor the fixture.
TEST(SliderLabel, RoundsToTheFactorHalvesToEvenUnlessTheSliderIsWhole) {
    struct Row {
        float value;
        bool whole;
        int factor;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so times 100 they are true halves: 12.5 goes to the
    // even 12 and 37.5 to the even 38. Rounding halves up would give 0.13 for the first. With
    // factor 10, 0.4567 becomes 4.567, then 5, then 0.5, and factor 0 turns rounding off. Trailing
    // zeros are dropped.
    const Row rows[] = {
        {0.125f, false, 100, "0.12"},  {0.375f, false, 100, "0.38"}, {1.5f, false, 100, "1.5"},
        {2.0f, false, 100, "2"},       {3.0f, true, 100, "3"},       {0.4567f, false, 10, "0.5"},
        {0.4567f, false, 0, "0.4567"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Quenra::Vexhold::UI::SliderToText::Format(row.value, row.whole, row.factor), row.text)
            << row.value << " x " << row.factor;
    }
}

TEST_F(MenuWidgets, TheSliderLabelFollowsItsSliderAndReportsWhatIsMissing) {
    // The label component names neither its slider nor its text. It finds the slider on its own
    // object and the text on the child.
    Engine::SceneObject* row = Spawn(R"({"name": "Volume", "transform": {"type": "RectTransform"},
        "components": [{"type": "Slider", "value": 0.125}, {"type": "SliderToText"}],
        "children": [{"name": "Value", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]})");
    Frames(1);
    EXPECT_EQ(row->FindChild("Value")->GetComponent<Engine::Text>()->GetText(), "0.12");
    row->GetComponent<Engine::Slider>()->SetValue(0.75f);
    Frames(1);
    EXPECT_EQ(row->FindChild("Value")->GetComponent<Engine::Text>()->GetText(), "0.75");

    // Has neither a slider nor a text. The warnings counted below match the two frames, so the
    // report is repeated and not given once.
    Spawn(R"({"name": "Bare", "components": [{"type": "SliderToText"}]})");
    Frames(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "has a slider"), 2) << "every frame";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "on Bare"), 2);
}

TEST_F(MenuWidgets, TheFrameRateLabelRefreshesTenTimesAGameSecondAndItsCountTwiceAnUnscaledOne) {
    auto* label = Spawn(R"({"name": "FPS", "transform": {"type": "RectTransform"},
        "components": [{"type": "Text"}, {"type": "Quenra::Vexhold::UI::FPSCounter"}]})")
                      ->GetComponent<Engine::Text>();
    std::vector<std::string> texts;
    // Covers two seconds at 60 frames per second and stores the text just when it differs from the
    // last one stored.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        if (texts.empty() || texts.back() != label->GetText()) texts.push_back(label->GetText());
    }
    // The stored text includes the colour tags, while VisibleText below leaves them out.
    EXPECT_EQ(texts.front(), "<color=#808080>FPS: <color=#FFFFFF>0") << "no period completed yet";
    EXPECT_EQ(label->VisibleText(), "FPS: 60");
    // Two changes a second over two seconds make four, plus the text shown at the start.
    EXPECT_LE(texts.size(), 5u) << "the count changes at most twice per second";

    int refreshes = 0;
    // An emptied label makes a refresh visible even when it writes the same text as before. Ten in
    // 60 frames means one about every six frames, and the label must be left alone in between.
    label->SetText("");
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        if (!label->GetText().empty()) {
            ++refreshes;
            label->SetText("");
        }
    }
    EXPECT_EQ(refreshes, 10) << "ten refreshes in one second";
}
