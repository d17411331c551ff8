// Pointer events from fingers: hit order across canvases, canvas groups letting touches through, the
// click rule, drags taking over a press, several fingers at once, and the input script driving a click.

#include <cstdio>
#include <fstream>

#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::TouchPhase;
using Engine::Vector2;
using Strings = std::vector<std::string>;

namespace {
// The middle of a 1920 x 1080 screen. The tests place widgets at it in canvas units and touch it
// in screen pixels, and the two agree only while the canvas scale factor is 1. At 3840 x 2160 the
// same spot has to be touched at (1920, 1080).
const Vector2 kCenter{960, 540};
}

class PointerDispatch : public UiTest {};

TEST_F(PointerDispatch, TheHigherSortingCanvasTakesTheTouchUntilItsGroupLetsTouchesThrough) {
    Engine::Canvas* back = MakeCanvas("BackCanvas", 0);
    Engine::Canvas* front = MakeCanvas("FrontCanvas", 5);
    MakeWidget<PointerRecorder>("back", back->Owner(), kCenter);
    MakeWidget<PointerRecorder>("front", front->Owner(), kCenter);

    Tap(kCenter);
    // A lifted finger is over nothing any more, so exit closes the sequence even though the touch
    // never moved off the widget. It comes after the click.
    EXPECT_EQ(events, (Strings{"front:enter", "front:down", "front:up", "front:click", "front:exit"}));

    // A group that does not block lets the touch reach the canvas behind; its alpha plays no part.
    auto* group = front->Owner()->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);
    events.clear();
    Tap(kCenter);
    EXPECT_EQ(events, (Strings{"front:enter", "front:down", "front:up", "front:click", "front:exit"}));

    // The group sits on the canvas object itself, so this one flag covers the widget below it as
    // well.
    group->SetBlocksRaycasts(false);
    events.clear();
    Tap(kCenter);
    EXPECT_EQ(events, (Strings{"back:enter", "back:down", "back:up", "back:click", "back:exit"}));

    // Sorting order decides, not creation order.
    group->SetBlocksRaycasts(true);
    // Back was created first and now has order 10 against 5. The first event is enough to show
    // which canvas took the touch.
    back->SetSortingOrder(10);
    events.clear();
    Tap(kCenter);
    EXPECT_EQ(events.front(), "back:enter");
}

TEST_F(PointerDispatch, CanvasesWithoutRaycasterAndGraphicsThatAreNoHitTargetTakeNoTouches) {
    Engine::Canvas* back = MakeCanvas("BackCanvas", 0);
    // With order 1 this canvas would win the touch if it had a raycaster, so the events going to
    // "back" show that it is skipped.
    Engine::Canvas* front = MakeCanvas("FrontCanvas", 1, /*raycaster=*/false);
    MakeWidget<PointerRecorder>("back", back->Owner(), kCenter);
    MakeWidget<PointerRecorder>("front", front->Owner(), kCenter);
    // As a later sibling at the same place, the overlay would be on top of "back" were its image
    // still a raycast target.
    auto* overlay = MakeWidget<PointerRecorder>("overlay", back->Owner(), kCenter);
    overlay->Owner()->GetComponent<Engine::Image>()->SetRaycastTarget(false);

    Tap(kCenter);
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "back:enter");
    EXPECT_EQ(ui->Raycast(kCenter)->Owner()->Name(), "back");
}

TEST_F(PointerDispatch, WithinACanvasTheLaterSiblingIsOnTopAndEventsGoToTheNearestHandlerUpward) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeWidget<PointerRecorder>("first", canvas->Owner(), kCenter);
    auto* second = MakeWidget<PointerRecorder>("second", canvas->Owner(), kCenter, {300, 300});
    // A plain image inside `second` is hit first; `second` receives on its behalf.
    Engine::RectTransform* icon = MakeRect("icon", second->Owner(), {150, 150}, {50, 50});
    icon->Owner()->AddComponent<Engine::Image>();

    Tap(kCenter);
    EXPECT_EQ(events, (Strings{"second:enter", "second:down", "second:up", "second:click", "second:exit"}));
    // Entry 1 is the down event. It names the object that was hit, not the one that received it,
    // so a handler can tell which of its parts was touched.
    EXPECT_EQ(second->events[1].hitObject, icon->Owner());
}

TEST_F(PointerDispatch, ClickComesOnlyWhenTheReleaseIsOverThePressedWidget) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeWidget<PointerRecorder>("a", canvas->Owner(), {500, 500});
    MakeWidget<PointerRecorder>("b", canvas->Owner(), {800, 500});

    // Press a, slide to b, release: a loses its click; b is entered and left but never pressed.
    Touch(0, TouchPhase::Began, {500, 500});
    Frames(1);
    Touch(0, TouchPhase::Moved, {800, 500});
    Frames(1);
    Touch(0, TouchPhase::Ended, {800, 500});
    Frames(1);
    // The release goes to a, which holds the press, although the finger is over b by then.
    EXPECT_EQ(events, (Strings{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));

    // Leaving and coming back before the release still clicks.
    events.clear();
    // All four phases are queued before a single frame. The expected list therefore also shows
    // that moves within one frame are handled one by one: reduced to the last position, they would
    // never enter b.
    Touch(0, TouchPhase::Began, {500, 500});
    Touch(0, TouchPhase::Moved, {800, 500});
    Touch(0, TouchPhase::Moved, {510, 500});
    Touch(0, TouchPhase::Ended, {510, 500});
    Frames(1);
    EXPECT_EQ(events, (Strings{"a:enter", "a:down", "a:exit", "b:enter", "b:exit", "a:enter", "a:up",
                               "a:click", "a:exit"}));
}

TEST_F(PointerDispatch, ACancelledTouchEndsThePressWithoutAClick) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* list = MakeWidget<DragRecorder>("list", canvas->Owner(), kCenter, {600, 600});
    MakeWidget<PointerRecorder>("tile", list->Owner(), {300, 300});
    Touch(0, TouchPhase::Began, kCenter);
    // 40 px is beyond the drag threshold, so the tile's up comes from handing the press to the
    // list, not from the cancellation. What the cancellation adds is the list's endDrag and the
    // two exits, child before parent.
    Touch(0, TouchPhase::Moved, kCenter + Vector2(0, 40));
    Frames(1);
    input->CancelAllTouches();
    Frames(1);
    EXPECT_EQ(events, (Strings{"list:enter", "tile:enter", "tile:down", "tile:up", "list:beginDrag",
                               "list:drag", "list:endDrag", "tile:exit", "list:exit"}));
}

TEST_F(PointerDispatch, AFocusLossEndsAHeldPressWithoutAClick) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeWidget<PointerRecorder>("button", canvas->Owner(), kCenter, {300, 300});
    Touch(0, TouchPhase::Began, kCenter);
    Frames(1);
    world->SetFocus(false);
    Frames(1);
    // Focus returns and another frame runs before the comparison, so a late click or a second down
    // would show up in the list.
    world->SetFocus(true);
    Frames(1);
    EXPECT_EQ(events, (Strings{"button:enter", "button:down", "button:up", "button:exit"}));
}

TEST_F(PointerDispatch, DraggingBeyondTheThresholdHandsThePressToTheDragReceiverAndCancelsTheClick) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* list = MakeWidget<DragRecorder>("list", canvas->Owner(), kCenter, {600, 600});
    MakeWidget<PointerRecorder>("tile", list->Owner(), {300, 300});

    // 9 px stays a press: the tile still clicks.
    Touch(0, TouchPhase::Began, kCenter);
    Touch(0, TouchPhase::Moved, kCenter + Vector2(9, 0));
    Touch(0, TouchPhase::Ended, kCenter + Vector2(9, 0));
    Frames(1);
    EXPECT_EQ(events, (Strings{"list:enter", "tile:enter", "tile:down", "tile:up", "tile:click", "tile:exit",
                               "list:exit"}));

    // 11 px starts the list's drag: the tile gets up at once and no click.
    events.clear();
    // The shared log and the widget's own log are separate. Without this clear, the indices
    // checked below would still count the events of the 9 px press.
    list->events.clear();
    Touch(0, TouchPhase::Began, kCenter);
    Frames(1);
    Touch(0, TouchPhase::Moved, kCenter + Vector2(0, 11));
    Frames(1);
    Touch(0, TouchPhase::Moved, kCenter + Vector2(0, 40));
    Frames(1);
    Touch(0, TouchPhase::Ended, kCenter + Vector2(0, 40));
    Frames(1);
    // The move that crosses the threshold sends both beginDrag and a first drag; the move to 40 px
    // sends the second drag.
    EXPECT_EQ(events, (Strings{"list:enter", "tile:enter", "tile:down", "tile:up", "list:beginDrag",
                               "list:drag", "list:drag", "list:endDrag", "tile:exit", "list:exit"}));
    ASSERT_EQ(list->events.size(), 6u);  // enter, begin, drag, drag, end, exit
    // The press position stays where the finger came down, not where the drag was recognised 11 px
    // later.
    EXPECT_EQ(list->events[1].pressPosition, kCenter);
    // The delta is measured from the previous move, not from the press: 40 - 11 = 29.
    EXPECT_EQ(list->events[3].delta, Vector2(0, 29));
    EXPECT_EQ(list->events[3].position, kCenter + Vector2(0, 40));
}

TEST_F(PointerDispatch, TheDragThresholdGrowsWithTheCanvasScaleFactor) {
    Engine::Screen::SetSize(3840, 2160);  // scale factor 2
    Frames(1);
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* list = MakeWidget<DragRecorder>("list", canvas->Owner(), kCenter, {600, 600});
    // The distances below mean something only at this factor: 19 screen px are 9.5 reference px
    // and stay a press, while 21 are 10.5 and start a drag.
    ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    const Vector2 at{1920, 1080};
    Touch(0, TouchPhase::Began, at);
    Touch(0, TouchPhase::Moved, at + Vector2(19, 0));
    Frames(1);
    EXPECT_EQ(list->events.size(), 2u);  // enter, down
    Touch(0, TouchPhase::Moved, at + Vector2(21, 0));
    Frames(1);
    EXPECT_EQ(events.back(), "list:drag");
}

TEST_F(PointerDispatch, TwoFingersDriveTwoWidgetsEachFollowingOnlyItsOwnFinger) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* left = MakeWidget<DragRecorder>("left", canvas->Owner(), {300, 300}, {400, 400});
    auto* right = MakeWidget<DragRecorder>("right", canvas->Owner(), {1600, 300}, {400, 400});

    Touch(1, TouchPhase::Began, {300, 300});
    Touch(2, TouchPhase::Began, {1600, 300});
    Frames(1);
    // Each finger moves 100 px, far enough to start a drag, and stays inside its own 400 x 400
    // widget.
    Touch(1, TouchPhase::Moved, {300, 400});
    Touch(2, TouchPhase::Moved, {1500, 300});
    Frames(1);
    // A third finger on the held left widget is not taken by it.
    Touch(3, TouchPhase::Began, {320, 320});
    Touch(3, TouchPhase::Ended, {320, 320});
    Frames(1);
    // Finger 1 lifts first, so the later moves of finger 2 show that its drag outlives the end of
    // the other one.
    Touch(1, TouchPhase::Ended, {300, 400});
    Frames(1);
    Touch(2, TouchPhase::Moved, {1500, 350});
    Touch(2, TouchPhase::Ended, {1500, 350});
    Frames(1);

    // The held widget ignores the other finger altogether, enter and exit included.
    for (const auto& e : left->events) {
        if (e.pointerId != 1) ADD_FAILURE() << "left got finger " << e.pointerId;
    }
    for (const auto& e : right->events) EXPECT_EQ(e.pointerId, 2);
    // Lines from these fingers end in # and the finger's id, unlike the plain lines in the tests
    // that use finger 0.
    auto count = [&](const std::string& line) { return std::count(events.begin(), events.end(), line); };
    EXPECT_EQ(count("left:down#1"), 1);
    EXPECT_EQ(count("left:beginDrag#1"), 1);
    EXPECT_EQ(count("left:endDrag#1"), 1);
    EXPECT_EQ(count("right:down#2"), 1);
    // One drag comes from the move to (1500, 300) and one from the move to (1500, 350).
    EXPECT_EQ(count("right:drag#2"), 2);
    EXPECT_EQ(count("right:endDrag#2"), 1);
    EXPECT_EQ(count("left:down#3"), 0);
    EXPECT_EQ(count("left:click#1"), 1);  // it handles its own drag, so its click stands
}

TEST_F(PointerDispatch, MouseHoverSendsEnterAndExitWithoutAPress) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeWidget<PointerRecorder>("a", canvas->Owner(), {500, 500});
    input->QueueMouse(TouchPhase::Hover, {500, 500});
    Frames(1);
    input->QueueMouse(TouchPhase::Began, {500, 500});
    input->QueueMouse(TouchPhase::Ended, {500, 500});
    Frames(1);
    input->QueueMouse(TouchPhase::Hover, {100, 100});
    Frames(1);
    // Unlike a finger, the mouse is still there after its release: the press adds no second enter,
    // and exit waits until the pointer hovers elsewhere.
    EXPECT_EQ(events, (Strings{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
}

TEST_F(PointerDispatch, ANonInteractableButtonOrGroupTakesNoClick) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    Engine::RectTransform* r = MakeRect("Play", canvas->Owner(), kCenter, {200, 80});
    r->Owner()->AddComponent<Engine::Image>();
    auto* button = r->Owner()->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
    // The button's own flag is restored first, so the last tap is refused by the group on the
    // canvas alone.
    button->SetInteractable(true);
    canvas->Owner()->AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatch, AnInputScriptReplayedHeadlessClicksAButton) {
    Engine::Screen::SetSize(1280, 720);  // script positions are reference pixels: they scale with the screen
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    // At scale 2/3 the button's centre lies at screen point (640, 360). Script positions taken as
    // raw screen pixels would fall at (1440, 810) in canvas units, well off the 200 x 80 button.
    Engine::RectTransform* r = MakeRect("Play", canvas->Owner(), kCenter, {200, 80});
    r->Owner()->AddComponent<Engine::Image>();
    auto* button = r->Owner()->AddComponent<Engine::Button>();
    int clicks = 0;
    long long clickFrame = 0;
    button->onClick.Add([&] {
        ++clicks;
        clickFrame = world->GetClock().frame;
    });

    const std::string path = ::testing::TempDir() + "ui_tap_script.txt";
    {
        // The inner block closes the stream, so the text is fully written before the script is
        // opened.
        std::ofstream f(path);
        // Each entry gives frame, finger, phase, x and y. The three lines differ in their
        // separators on purpose of coverage, next to a comment and a blank line. The 5 px move
        // stays below the drag threshold, so the click survives.
        f << "# tap the play button\n2, 0, began, 960, 540\n4,0,moved,965,540\n\n5 0 ended 965 540\n";
    }
    std::string error;
    ASSERT_TRUE(input->PlayScriptFile(path, error)) << error;
    // The file is gone before the first frame runs, and the script must still play to its end.
    std::remove(path.c_str());
    // The press falls in frame 2 and the move in frame 4, so nothing may be clicked until the
    // release in frame 5.
    Frames(4);
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickFrame, 5);
    EXPECT_TRUE(input->IsScriptFinished());
}
