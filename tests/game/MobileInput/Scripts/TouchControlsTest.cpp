// The touch controls of the authored HUD, driven by fingers through the UI's pointer dispatch: the move
// stick, the look area per finger (also while another finger holds the stick), the look curve and the
// reference-screen scaling, smoothing, both fire buttons, the movable fire button's aim and steering, the
// aim, jump and reload buttons, the weapon buttons and the aim reset at the player's death.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "MobileInput/Scripts/FireButton.h"
#include "MobileInput/Scripts/JumpButton.h"
#include "MobileInput/Scripts/LookJoystick.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "MobileInput/Scripts/ReloadButton.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Engine::TouchPhase;
using Engine::Vector2;
using Kettrel::MobileInput::MobileInputController;

namespace {

// Every event of the hub as a line, in order.
struct HubTrace {
    // Each listener captures this, so the trace has to stay at one address while the hub can raise
    // events. The fixture therefore holds it through a unique_ptr and never copies or moves it.
    explicit HubTrace(MobileInputController& hub) {
        hub.FireStarted.Add([this] { lines.push_back("FireStarted"); });
        hub.FireEnded.Add([this] { lines.push_back("FireEnded"); });
        hub.Aimed.Add([this] { lines.push_back("Aimed"); });
        hub.AimStarted.Add([this] { lines.push_back("AimStarted"); });
        hub.AimEnded.Add([this] { lines.push_back("AimEnded"); });
        hub.Jumped.Add([this] { lines.push_back("Jumped"); });
        hub.ReloadStarted.Add([this] { lines.push_back("ReloadStarted"); });
        hub.ReloadEnded.Add([this] { lines.push_back("ReloadEnded"); });
        hub.WeaponChanged.Add([this](int slot) { lines.push_back("WeaponChanged " + std::to_string(slot)); });
    }
    // Hands over the lines and leaves the list empty, so each check sees only the events since the
    // previous call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

}  // namespace

class TouchControls : public ControlTest {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use hub without a null
    // check. The trace is attached before the first frame, and that frame lets the controls settle
    // before a test asks for their positions.
    void SetUp() override {
        ControlTest::SetUp();
        hub = LoadTouchControls();
        ASSERT_NE(hub, nullptr);
        trace = std::make_unique<HubTrace>(*hub);
        Frames(1);
    }
    // A finger pressed at `from`, moved by `steps` (one move per frame), left touching.
    void Drag(int finger, Vector2 from, const std::vector<Vector2>& steps) {
        // Steps are relative to the previous position and each gets its own frame, so after the
        // call Look() holds the travel of the last step alone. The first step has to pass the drag
        // threshold and gives no look itself: {20, 0} then {4, 0} ends with a look of 4.
        Touch(finger, TouchPhase::Began, from);
        Frames(1);
        Vector2 at = from;
        for (Vector2 step : steps) {
            at += step;
            Touch(finger, TouchPhase::Moved, at);
            Frames(1);
        }
    }
    Vector2 Look() const { return hub->LookDirection(); }

    MobileInputController* hub = nullptr;
    std::unique_ptr<HubTrace> trace;
    // Keeps the members assigned in the death test alive until the fixture goes, since the lambda
    // that creates them returns only the actor.
    std::vector<std::shared_ptr<Morvent::Matchmaking::MatchMemberInfo>> members;
    // A point of the look area away from every button.
    const Vector2 lookSpot{1300, 700};
};

TEST_F(TouchControls, TheMoveStickGivesItsDirectionWhileHeldAndZeroOnRelease) {
    const Vector2 stick = At("MoveStick");
    EXPECT_EQ(MobileInputController::Instance(), hub);
    Drag(1, stick, {{60, 0}});
    EXPECT_NEAR(hub->MoveDirection().x, 0.5f, 1e-4f) << "60 of 120 pixels to the right";
    EXPECT_NEAR(hub->MoveDirection().y, 0.0f, 1e-4f);
    // Touch positions are absolute, so this is 400 pixels straight up from the centre of the stick
    // and the earlier 60 to the right is gone. Without the cap, 400 of 120 pixels would give more
    // than 3.
    Touch(1, TouchPhase::Moved, stick + Vector2{0, 400});
    Frames(1);
    EXPECT_NEAR(hub->MoveDirection().x, 0.0f, 1e-4f);
    EXPECT_NEAR(hub->MoveDirection().y, 1.0f, 1e-4f) << "capped at length 1";
    Touch(1, TouchPhase::Ended, stick + Vector2{0, 400});
    Frames(1);
    EXPECT_EQ(hub->MoveDirection(), Vector2(0, 0));
}

TEST_F(TouchControls, TheLookAreaFollowsItsOwnFingerWhileAnotherFingerHoldsTheStick) {
    const Vector2 stick = At("MoveStick");
    Drag(1, stick, {{0, 60}});
    ASSERT_NEAR(hub->MoveDirection().y, 0.5f, 1e-4f);

    // The drag begins beyond the 10 pixel threshold; from then each frame's travel is this frame's look.
    Drag(2, lookSpot, {{20, 0}});
    EXPECT_EQ(Look(), Vector2(0, 0)) << "the frame the drag begins has no travel yet";
    // The finger was at +20, 0 when the drag began, so the travel of this frame is 32 - 20 = 12
    // across and -4 down.
    Touch(2, TouchPhase::Moved, lookSpot + Vector2{32, -4});
    Frames(1);
    EXPECT_NEAR(Look().x, 12.0f, 1e-4f);
    EXPECT_NEAR(Look().y, -4.0f, 1e-4f);
    EXPECT_NEAR(hub->MoveDirection().y, 0.5f, 1e-4f) << "the stick keeps its finger";

    // No touch is sent for this frame: the finger still rests on the area but has no travel.
    Frames(1);
    EXPECT_EQ(Look(), Vector2(0, 0)) << "a finger that stops gives zero at once without smoothing";

    // A third finger on the held look area does not take it over.
    Drag(3, lookSpot + Vector2{-200, -200}, {{40, 0}, {40, 0}});
    // Finger 3 has travelled well past the threshold by now, yet the look stays at zero because
    // finger 2 owns the area and is still.
    EXPECT_EQ(Look(), Vector2(0, 0));
    // Measured from finger 2's own last position: from -4 to 6 is 10. The moves of finger 3 in
    // between have not shifted that starting point.
    Touch(2, TouchPhase::Moved, lookSpot + Vector2{32, 6});
    Frames(1);
    EXPECT_NEAR(Look().y, 10.0f, 1e-4f);

    Touch(2, TouchPhase::Ended, lookSpot + Vector2{32, 6});
    Frames(1);
    EXPECT_FALSE(hub->GetLookJoystick()->IsPressed());
    EXPECT_NEAR(hub->MoveDirection().y, 0.5f, 1e-4f);
}

TEST_F(TouchControls, LookTravelIsCountedInPixelsOfTheReferenceScreen) {
    // Set before the controls are laid out again: a 3840 x 2160 screen doubles every pixel.
    Engine::Screen::SetSize(3840, 2160);
    Frames(1);
    // The same spot as on the reference screen, with the coordinates doubled. The first step of 30
    // passes the drag threshold, which doubles too, to 20 pixels, and only the second step counts
    // as look.
    Drag(2, lookSpot * 2.0f, {{30, 0}, {20, 20}});
    EXPECT_NEAR(Look().x, 10.0f, 1e-4f) << "20 pixels are 10 reference pixels";
    EXPECT_NEAR(Look().y, 10.0f, 1e-4f);
}

// The curve raises the size of the component to the exponent and puts the sign back, so -2 with
// exponent 2 gives -4 and not 4. Sizes below 1 shrink and those above 1 grow: 0.5 becomes 0.25 and
// 2 becomes 4. Zero must be handled before the power is taken.
TEST(LookCurve, BendsEachComponentKeepingItsSignAndLeavesZeroStill) {
    struct Row {
        float component, exponent, expected;
    };
    const Row rows[] = {
        {0.5f, 1, 0.5f},
        {0.5f, 2, 0.25f},
        {2, 2, 4},
        {-2, 2, -4},
        {-0.5f, 2, -0.25f},
        {0, 2, 0},
        // An exponent of 0 would turn a still finger (0^0 = 1) into a constant spin.
        {0, 0, 0},
        {3, 0, 1},
    };
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(Kettrel::MobileInput::LookJoystick::Curve(row.component, row.exponent), row.expected)
            << row.component << " ^ " << row.exponent;
    }
}

TEST_F(TouchControls, WithSmoothingTheLookDeltaApproachesTheTravelAndDecaysWhenTheFingerStops) {
    UseInput(R"({"lookXSensitivity": 1, "lookYSensitivity": 1, "useLookInterpolation": true,
                 "lookInterpolation": 15, "exponentialFactor": 2})");
    Drag(2, lookSpot, {{20, 0}, {4, 0}});
    // Travel 4 curved to 16; a quarter of the way per frame (15 / s at 60 frames per second).
    EXPECT_NEAR(Look().x, 4.0f, 1e-4f);
    // The target is now 0, so each frame takes off a quarter of what is left: 4 - 1 = 3, then 3 -
    // 0.75 = 2.25.
    Frames(1);
    EXPECT_NEAR(Look().x, 3.0f, 1e-4f) << "the still finger's zero is approached at the smoothing rate";
    Frames(1);
    EXPECT_NEAR(Look().x, 2.25f, 1e-4f);
}

// The hub counts held fire buttons. The first press takes the count from 0 to 1 and raises
// FireStarted, the second adds only the aim of the movable button, the first release raises
// nothing, and the last one takes the count to 0 and raises FireEnded. The aim ends after the
// fire, and Aimed comes before both AimStarted and AimEnded.
TEST_F(TouchControls, FiringEndsOnlyWhenTheLastHeldFireButtonIsReleased) {
    Touch(1, TouchPhase::Began, At("AdditionalFireButton"));
    Frames(1);
    Touch(2, TouchPhase::Began, At("FireButton"));
    Frames(1);
    EXPECT_TRUE(hub->IsFiring());
    EXPECT_EQ(hub->PressedFireCount(), 2);
    Touch(1, TouchPhase::Ended, At("AdditionalFireButton"));
    Frames(1);
    EXPECT_TRUE(hub->IsFiring()) << "one button still held";
    Touch(2, TouchPhase::Ended, At("FireButton"));
    Frames(1);
    EXPECT_FALSE(hub->IsFiring());
    EXPECT_EQ(trace->Take(), (Lines{"FireStarted", "Aimed", "AimStarted", "FireEnded", "Aimed", "AimEnded"}));
}

TEST_F(TouchControls, TheMovableFireButtonAimsWhileHeldUnlessTheAimWasAlreadyOn) {
    const Vector2 fire = At("FireButton");
    Touch(1, TouchPhase::Began, fire);
    Frames(1);
    EXPECT_TRUE(hub->IsAiming());
    Touch(1, TouchPhase::Ended, fire);
    Frames(1);
    EXPECT_FALSE(hub->IsAiming());
    EXPECT_EQ(trace->Take(), (Lines{"FireStarted", "Aimed", "AimStarted", "FireEnded", "Aimed", "AimEnded"}));

    // Aim toggled on first: the fire press leaves it on.
    Touch(2, TouchPhase::Began, At("AimButton"));
    Frames(1);
    Touch(2, TouchPhase::Ended, At("AimButton"));
    // Finger 2 lifts and finger 1 presses within the same frame. The fire press finds the aim
    // already on, so it does not claim it and its release must not end it. That is why the trace
    // has no second Aimed.
    Touch(1, TouchPhase::Began, fire);
    Frames(1);
    Touch(1, TouchPhase::Ended, fire);
    Frames(1);
    EXPECT_TRUE(hub->IsAiming());
    EXPECT_EQ(trace->Take(), (Lines{"Aimed", "AimStarted", "FireStarted", "FireEnded"}));

    // The stationary button never touches the aim.
    Touch(3, TouchPhase::Began, At("AdditionalFireButton"));
    Frames(1);
    Touch(3, TouchPhase::Ended, At("AdditionalFireButton"));
    Frames(1);
    EXPECT_EQ(trace->Take(), (Lines{"FireStarted", "FireEnded"}));
}

TEST_F(TouchControls, DraggingTheMovableFireButtonSteersTheViewAndItsBackgroundFollowsTheFinger) {
    const Vector2 fire = At("FireButton");
    const Vector2 rest = At("FireButton/Background");
    // The first step of -15 begins the drag and gives no look. The second gives -10, 6.
    Drag(1, fire, {{-15, 0}, {-10, 6}});
    EXPECT_NEAR(Look().x, -10.0f, 1e-4f);
    EXPECT_NEAR(Look().y, 6.0f, 1e-4f);
    EXPECT_TRUE(hub->IsFiring()) << "the drag keeps firing";
    const Vector2 moved = At("FireButton/Background");
    // Unlike the look, the background follows the whole path since the press: -15 - 10 = -25, with
    // the step that began the drag included.
    EXPECT_NEAR(moved.x - rest.x, -25.0f, 1e-3f);
    EXPECT_NEAR(moved.y - rest.y, 6.0f, 1e-3f);

    Touch(1, TouchPhase::Ended, fire + Vector2{-25, 6});
    Frames(1);
    // The release puts the background back exactly at its resting place and gives up the look that
    // the drag had taken.
    EXPECT_EQ(At("FireButton/Background"), rest);
    EXPECT_FALSE(hub->GetLookJoystick()->IsPressed());
    EXPECT_EQ(Look(), Vector2(0, 0));
    EXPECT_FALSE(hub->IsFiring());
    EXPECT_FALSE(hub->IsAiming());
}

TEST_F(TouchControls, JumpReloadAndWeaponButtonsRaiseTheirEventsAndHoldTheirFlags) {
    Touch(1, TouchPhase::Began, At("JumpButton"));
    Touch(2, TouchPhase::Began, At("ReloadButton"));
    Frames(1);
    // Both flags are read while the fingers are still down, which also shows that two buttons can
    // be held at once.
    EXPECT_TRUE(hub->IsJumping());
    EXPECT_TRUE(hub->IsReloading());
    Touch(1, TouchPhase::Ended, At("JumpButton"));
    Touch(2, TouchPhase::Ended, At("ReloadButton"));
    Frames(1);
    EXPECT_FALSE(hub->IsJumping());
    EXPECT_FALSE(hub->IsReloading());

    Touch(3, TouchPhase::Began, At("SidearmButton"));
    Frames(1);
    Touch(3, TouchPhase::Ended, At("SidearmButton"));
    Frames(1);
    Touch(3, TouchPhase::Began, At("PrimaryWeaponButton"));
    Frames(1);
    Touch(3, TouchPhase::Ended, At("PrimaryWeaponButton"));
    Frames(1);
    // Jumping has an event for the press only, reloading one for each end. A weapon button raises
    // a single event for a whole tap, with slot 1 for the sidearm and slot 0 for the primary
    // weapon.
    EXPECT_EQ(trace->Take(),
              (Lines{"Jumped", "ReloadStarted", "ReloadEnded", "WeaponChanged 1", "WeaponChanged 0"}));
}

TEST_F(TouchControls, ANewPlayerBodyClearsTheAimWithoutAnAimEnd) {
    Touch(1, TouchPhase::Began, At("AimButton"));
    Frames(1);
    ASSERT_TRUE(hub->IsAiming());
    // Throws away the Aimed and AimStarted lines of the press, so the empty trace at the end
    // speaks only of the spawn and the death.
    trace->Take();
    Morvent::EventBus::PlayerSpawned.Invoke();
    EXPECT_FALSE(hub->IsAiming());
    // A death without an actor has to be accepted by the listeners, and with the aim already off
    // it raises nothing.
    Morvent::EventBus::ActorDeath.Invoke(nullptr);
    EXPECT_TRUE(trace->Take().empty());
}

TEST_F(TouchControls, ThePlayersDeathClearsTheAimWithoutAnAimEndAndABotsDeathLeavesIt) {
    // Builds a slot whose ActorManager does not spawn on creation, so the Body child written in
    // the scene text is the slot's actor. The two actors differ only in the IsPlayer flag of the
    // assigned member, which is what the hub's reaction must depend on.
    auto body = [this](bool player) {
        Engine::SceneObject* slot = Spawn(R"({"name": "Slot", "components": [{"type": "ActorManager",
            "spawnOnCreate": false}], "children": [{"name": "Body", "components": [{"type": "Actor"}]}]})");
        auto member = std::make_shared<Morvent::Matchmaking::MatchMemberInfo>();
        member->IsPlayer = player;
        slot->GetComponent<Quenra::Vexhold::ActorManager>()->AssignMember(member, 0);
        members.push_back(member);
        return slot->GetComponentInChildren<Quenra::Vexhold::Actor>();
    };
    Quenra::Vexhold::Actor* player = body(true);
    Quenra::Vexhold::Actor* bot = body(false);
    Frames(1);
    Touch(1, TouchPhase::Began, At("AimButton"));
    Frames(1);
    ASSERT_TRUE(hub->IsAiming());
    trace->Take();
    // The bot goes first, because the player's death clears the aim and a later bot death could no
    // longer show that it leaves the aim alone.
    Morvent::EventBus::ActorDeath.Invoke(bot);
    EXPECT_TRUE(hub->IsAiming()) << "a bot's death";
    Morvent::EventBus::ActorDeath.Invoke(player);
    EXPECT_FALSE(hub->IsAiming()) << "the player's death";
    EXPECT_TRUE(trace->Take().empty());
}

TEST_F(TouchControls, TheHubIsGoneOnceItsObjectIsDestroyed) {
    // Destroy only marks the object until the frame ends, so the instance is checked both before
    // and after the frame that removes it.
    Engine::World::Get().Destroy(controls);
    EXPECT_EQ(MobileInputController::Instance(), nullptr) << "marked for destruction: no longer alive";
    Frames(1);
    EXPECT_EQ(MobileInputController::Instance(), nullptr);
}

TEST_F(TouchControls, AThumbOnTheLookAreaKeepsTheLookWhileTheMovableFireButtonIsDragged) {
    // The first thumb takes the look and keeps it, so the drag of the other finger that follows
    // can fire but not steer.
    Drag(1, lookSpot, {{20, 0}, {5, 0}});
    ASSERT_NEAR(Look().x, 5.0f, 1e-4f);
    // The second thumb drags the fire button across the screen: it fires but does not take the look.
    const Vector2 fire = At("FireButton");
    Drag(2, fire, {{-40, 0}, {-48, 30}});
    EXPECT_TRUE(hub->IsFiring());
    EXPECT_EQ(Look(), Vector2(0, 0)) << "the look area's thumb stood still";
    // Thumb 1 was last at +25, so +31 is a travel of 6. The drag of the fire button in between has
    // added nothing to it.
    Touch(1, TouchPhase::Moved, lookSpot + Vector2{31, 0});
    Frames(1);
    EXPECT_NEAR(Look().x, 6.0f, 1e-4f) << "the look area's own thumb still steers";
    // The fire button lets go at the sum of its steps, -40 - 48 = -88. As its drag never owned the
    // look, its end must not release it.
    Touch(2, TouchPhase::Ended, fire + Vector2{-88, 30});
    Frames(1);
    EXPECT_TRUE(hub->GetLookJoystick()->IsPressed()) << "the fire button's drag end leaves the look held";
    Touch(1, TouchPhase::Moved, lookSpot + Vector2{34, 2});
    Frames(1);
    EXPECT_NEAR(Look().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Look().y, 2.0f, 1e-4f);
}

// The reverse of the test before: here the fire button's drag takes the look first, and the thumb
// on the look area is the one ignored, both while it moves and when it lifts.
TEST_F(TouchControls, WhileTheFireButtonSteersALookAreaThumbNeitherMovesNorReleasesTheLook) {
    const Vector2 fire = At("FireButton");
    Drag(1, fire, {{-15, 0}, {-10, 0}});
    ASSERT_NEAR(Look().x, -10.0f, 1e-4f);
    Drag(2, lookSpot, {{60, 0}, {60, 40}});
    EXPECT_EQ(Look(), Vector2(0, 0)) << "the fire button's finger stood still";
    Touch(2, TouchPhase::Ended, lookSpot + Vector2{120, 40});
    Frames(1);
    EXPECT_TRUE(hub->GetLookJoystick()->IsPressed());
    // The fire finger was last at -25, 0, so -21, 4 is a travel of 4 on each axis.
    Touch(1, TouchPhase::Moved, fire + Vector2{-21, 4});
    Frames(1);
    EXPECT_NEAR(Look().x, 4.0f, 1e-4f);
    EXPECT_NEAR(Look().y, 4.0f, 1e-4f);
}

// A press that ends without its finger lifting over the button: the controls hidden, the button's
// component switched off, or the finger lost to the system (a cancelled touch).
TEST_F(TouchControls, HidingDisablingOrLosingTheFingerEndsEveryHeldPress) {
    // A way to end the presses, paired with what brings the controls back afterwards. A cancelled
    // touch leaves the controls usable, so its restore does nothing.
    struct Way {
        const char* name;
        std::function<void(MobileInputController*, Engine::SceneObject*)> end;
        std::function<void(MobileInputController*, Engine::SceneObject*)> restore;
    };
    auto components = [](Engine::SceneObject* controls, bool on) {
        controls->FindChild("FireButton")->GetComponent<Kettrel::MobileInput::FireButton>()->SetEnabled(on);
        controls->FindChild("JumpButton")->GetComponent<Kettrel::MobileInput::JumpButton>()->SetEnabled(on);
        controls->FindChild("ReloadButton")
            ->GetComponent<Kettrel::MobileInput::ReloadButton>()
            ->SetEnabled(on);
    };
    const Way ways[] = {
        {"hidden", [](auto*, Engine::SceneObject* c) { c->SetActive(false); },
         [](auto*, Engine::SceneObject* c) { c->SetActive(true); }},
        {"disabled", [&](auto*, Engine::SceneObject* c) { components(c, false); },
         [&](auto*, Engine::SceneObject* c) { components(c, true); }},
        {"cancelled",
         [&](auto*, Engine::SceneObject*) {
             // The cancel is sent where the drag had left the finger, 30 pixels left of the
             // button. Touches take effect only in the next frame, hence the Frames call here,
             // while hiding and disabling have to end the presses at once.
             Touch(1, TouchPhase::Cancelled, At("FireButton") + Vector2{-30, 0});
             Touch(2, TouchPhase::Cancelled, At("JumpButton"));
             Touch(3, TouchPhase::Cancelled, At("ReloadButton"));
             Frames(1);
         },
         [](auto*, Engine::SceneObject*) {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const Vector2 fire = At("FireButton");
        // Dragging by 30 passes the threshold, so the fire button holds the look as well and there
        // is one more press state that has to end.
        Drag(1, fire, {{-30, 0}});
        Touch(2, TouchPhase::Began, At("JumpButton"));
        Touch(3, TouchPhase::Began, At("ReloadButton"));
        Frames(1);
        ASSERT_TRUE(hub->IsFiring() && hub->IsAiming() && hub->IsJumping() && hub->IsReloading());
        ASSERT_TRUE(hub->GetLookJoystick()->IsPressed());
        trace->Take();

        way.end(hub, controls);
        EXPECT_FALSE(hub->IsFiring());
        EXPECT_FALSE(hub->IsAiming()) << "the aim the press turned on ends with it";
        EXPECT_FALSE(hub->IsJumping());
        EXPECT_FALSE(hub->IsReloading());
        EXPECT_EQ(hub->PressedFireCount(), 0);
        EXPECT_FALSE(hub->GetLookJoystick()->IsPressed());
        // Four presses of state end but only fire, aim and reload have an end event. The jump flag
        // clears silently.
        EXPECT_EQ(trace->Take(), (Lines{"FireEnded", "Aimed", "AimEnded", "ReloadEnded"}));

        // The controls come back before the fingers lift, so a press that was still remembered
        // would end a second time here and show up in the trace.
        way.restore(hub, controls);
        Frames(1);
        for (int finger : {1, 2, 3}) Touch(finger, TouchPhase::Ended, At("LookArea"));
        Frames(1);
        EXPECT_TRUE(trace->Take().empty()) << "the lifted fingers end nothing twice";
        // A fresh finger must go through the full cycle again. FireStarted comes only when the
        // count leaves 0, so a count left too high or too low would change this trace.
        Touch(4, TouchPhase::Began, fire);
        Frames(1);
        Touch(4, TouchPhase::Ended, fire);
        Frames(1);
        EXPECT_EQ(trace->Take(),
                  (Lines{"FireStarted", "Aimed", "AimStarted", "FireEnded", "Aimed", "AimEnded"}));
    }
}

// On a screen twice the reference size the movable fire button's background still follows the finger
// pixel for pixel: the button takes the canvas scale before its first frame.
class TouchControlsOnALargeScreen : public ControlTest {};

TEST_F(TouchControlsOnALargeScreen, TheFireButtonsBackgroundFollowsTheFingerPixelForPixel) {
    // The size is set before the controls are loaded, so the button has to pick up the right scale
    // at its start and not from a later resize.
    Engine::Screen::SetSize(3840, 2160);
    ASSERT_NE(LoadTouchControls(), nullptr);
    Frames(1);
    const Vector2 fire = At("FireButton");
    const Vector2 rest = At("FireButton/Background");
    Touch(1, TouchPhase::Began, fire);
    Frames(1);
    Touch(1, TouchPhase::Moved, fire + Vector2{-30, 0});  // past the 20 pixel threshold: the drag begins
    Frames(1);
    Touch(1, TouchPhase::Moved, fire + Vector2{-90, 40});
    Frames(1);
    const Vector2 moved = At("FireButton/Background");
    // The whole path since the press counts, the step that began the drag included. At scale 2
    // these 90 screen pixels are 45 canvas units, so an offset applied without the scale would
    // show up here as 180.
    EXPECT_NEAR(moved.x - rest.x, -90.0f, 1e-2f);
    EXPECT_NEAR(moved.y - rest.y, 40.0f, 1e-2f);
    Touch(1, TouchPhase::Ended, fire + Vector2{-90, 40});
    Frames(1);
    EXPECT_EQ(At("FireButton/Background"), rest);
}
