// The throw sequence of a grenade: the pin pulled on press, the minimum trigger time waited frame by frame
// after a quick release, the fuse left after cooking handed to the thrown explosive, a throw by itself when
// the fuse runs out in the hand, and no throw outside the trigger state.

#include <gtest/gtest.h>

#include <memory>

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "Vexhold/Scripts/Weapons/Throwable.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Quenra::Vexhold::Explosive;
using Quenra::Vexhold::Throwable;

namespace {

constexpr const char* kHandController = R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Trigger", "type": "Trigger"}, {"name": "Throw", "type": "Trigger"}],
    "layers": [{"name": "Base", "defaultState": "Idle",
                "states": [{"name": "Idle", "length": 1, "loop": true},
                           {"name": "Trigger", "length": 1, "loop": true},
                           {"name": "Throwing", "length": 0.5, "events": [{"time": 0.1, "function": "Throw"}]}],
                "transitions": [{"from": "Idle", "to": "Trigger", "duration": 0,
                                 "conditions": [{"parameter": "Trigger", "mode": "If"}]},
                                {"from": "Trigger", "to": "Throwing", "duration": 0,
                                 "conditions": [{"parameter": "Throw", "mode": "If"}]},
                                {"from": "Throwing", "to": "Idle", "duration": 0, "exitTime": 1}]}]
})";

}  // namespace

class Throwing : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        std::string error;
        auto controller = Engine::AnimatorController::FromText(kHandController, &error);
        ASSERT_TRUE(controller) << error;
        Engine::Resources::Put("Animations/Test/Hand", controller);
        putPaths.emplace_back("Animations/Test/Hand");
    }
    // The player switches to a grenade whose explosive has a fuse of `fuse` seconds.
    void HoldGrenade(float fuse) {
        // StartMatch leaves the test gun in slot 0, so the hand added below lands in slot 1.
        StartMatch();
        // No damage and a tiny radius keep the blast from disturbing anything. With
        // destroyOnExplode off, the grenade stays in the world after going off and can still be
        // examined; without gravity it keeps its launch velocity.
        auto grenade =
            Template(R"({"name": "Grenade", "components": [{"type": "Rigidbody", "useGravity": false},
            {"type": "Explosive", "explosionType": 0, "radius": 0.1, "effectRadius": 0.1, "damage": 0,
             "ignoreGlobalScale": true, "exlopeAfterDelay": true, "destroyOnExplode": false, "delay": )" +
                     std::to_string(fuse) + "}]}");
        // The hand names the grenade by this path, so it is put there before the hand is created.
        Engine::Resources::Put("Templates/Test/Grenade", grenade);
        putPaths.emplace_back("Templates/Test/Grenade");
        // throwPoint refers to the child with id 2. The ThrowableEvents sits on the same object as
        // the Animator whose clip raises the Throw event.
        auto hand = Template(R"({"name": "Hand", "components": [
                {"type": "Throwable", "throwableItem": "Templates/Test/Grenade", "throwPoint": 2},
                {"type": "ItemInput"}],
            "children": [{"id": 2, "name": "ThrowPoint", "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 0.5}}},
                         {"name": "Model", "components": [{"type": "Animator", "controller": "Animations/Test/Hand"},
                                                          {"type": "ThrowableEvents"}]}]})");
        Quenra::Vexhold::Inventory* inventory = Body(0)->GetInventory();
        Quenra::Vexhold::Item* item = inventory->CreateAndAddItem(hand);
        ASSERT_NE(item, nullptr);
        // Bound to a real key so that the tests go through the input system as a player would.
        item->GetItemInput()->throwAction.SetBindings({"G"});
        inventory->Switch(1);
        throwable = dynamic_cast<Throwable*>(item);
        ASSERT_NE(throwable, nullptr);
        Frames(2);
    }
    // The key change is only queued, so a test must run a frame before it has any effect.
    void Press() { Engine::InputSystem::Get().QueueKey("G", true); }
    void Release() { Engine::InputSystem::Get().QueueKey("G", false); }
    // The held item is called Hand, so an object named Grenade exists only once one has been
    // thrown.
    Explosive* Thrown() const {
        SceneObject* object = world->FindObject("Grenade");
        return object != nullptr ? object->GetComponent<Explosive>() : nullptr;
    }
    // Only valid after HoldGrenade has set throwable.
    Engine::Animator* Hand() const { return throwable->GetAnimator(); }

    Throwable* throwable = nullptr;
};

TEST_F(Throwing, AQuickTapStillWaitsTheMinimumTriggerTimeAfterTheRelease) {
    HoldGrenade(5.0f);
    Press();
    Frames(1);
    EXPECT_TRUE(Hand()->IsInState("Trigger")) << "the pin is pulled";
    Release();
    Frames(1);
    // The wait is 39 frames, which makes 41 since the press, about 0.68 seconds: still too early.
    // The 18 frames of the next wait bring it to about 0.98 seconds, by which time the throw must
    // have happened.
    Wait(0.65f);
    EXPECT_EQ(Thrown(), nullptr);
    Wait(0.3f);
    Explosive* grenade = Thrown();
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(grenade->source.Get(), Body(0)) << "its blast is the thrower's";
    // Cooking counts only the time the key was held, not the forced wait after the release: 5 -
    // 1/60 is about 4.983.
    EXPECT_NEAR(grenade->delay, 5.0f - 1.0f / 60.0f, 1e-3f) << "one frame of cooking";
}

TEST_F(Throwing, HoldingForOneSecondOfAFiveSecondFuseLeavesFourSeconds) {
    HoldGrenade(5.0f);
    Press();
    Frames(1);
    Wait(1.0f);
    Release();
    Frames(1);
    // Twelve frames leave room for the Throw event at 0.1 seconds but not for another full minimum
    // wait.
    Wait(0.2f);
    Explosive* grenade = Thrown();
    ASSERT_NE(grenade, nullptr) << "cooked past the minimum: thrown at once";
    // The hold is 60 frames plus the one that takes the press; the tolerance of 0.02 is just wider
    // than one frame, 0.0167.
    EXPECT_NEAR(grenade->delay, 4.0f, 0.02f);
    auto* body = grenade->Owner()->GetComponent<Engine::Rigidbody>();
    EXPECT_NEAR(body->Velocity().z, 25.0f, 1e-2f) << "launched along the throw point at its force";
}

TEST_F(Throwing, HoldingPastTheFuseThrowsByItselfAndTheGrenadeGoesOffAtOnce) {
    HoldGrenade(0.5f);
    Press();
    Frames(1);
    // The key stays down. The fuse ends at 0.5 seconds and the event follows 0.1 later, so the
    // throw falls well within the 1.2.
    Wait(1.2f);
    Explosive* grenade = Thrown();
    ASSERT_NE(grenade, nullptr) << "thrown while still held";
    EXPECT_LE(grenade->delay, 0.0f);
    Frames(3);
    EXPECT_TRUE(grenade->Exploded());
    // The late release finds the throw already made and must not start a second one. The exploded
    // grenade still counts in FindAll because it isn't destroyed.
    Release();
    Wait(1.0f);
    EXPECT_EQ(Engine::FindAll<Explosive>().size(), 1u) << "one throw only";
}

TEST_F(Throwing, AReleaseOutsideTheTriggerStateThrowsNothing) {
    HoldGrenade(5.0f);
    // Called directly with no press before it, so the hand is still in Idle. Two seconds outlast
    // the minimum trigger time, so a merely delayed throw would show up too.
    throwable->OnThrowReleased();
    Wait(2.0f);
    EXPECT_EQ(Thrown(), nullptr);
}
