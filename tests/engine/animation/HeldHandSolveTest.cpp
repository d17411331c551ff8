// The hand solve kept standing between frames: two copies of one body are run side by side through the
// same changes. Both pin the right hand to a grip on the weapon. One's IK receiver says it reads nothing
// but the grip, so its animator may keep the last solve in place; the other's makes no such promise and
// its hand is marked moved before every frame (a transform read back from empty fields), so each of its
// frames puts the arm back first and solves again. After every frame both copies' poses, goals and what
// an animation event read of the hand must be the same bit for bit, and the first copy must really have
// kept its solve on the frames where nothing changed.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/storage/Fields.h"
#include "tests/support/WorldFixture.h"

using Engine::IKGoal;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace HeldHandSolveTest {

// Pins the right hand to the grip's world pose with `weight`; `stopAnimator` makes the next call disable
// the animator instead, `advanceInside` makes it run an advance of the animator first.
class GripPinner : public Engine::Component, public Engine::IAnimatorIKReceiver {
public:
    Transform* grip = nullptr;
    Engine::Animator* animator = nullptr;
    bool promises = false;
    float weight = 1;
    bool stopAnimator = false;
    bool advanceInside = false;

    void OnAnimatorIK(int) override {
        if (advanceInside) {
            advanceInside = false;
            animator->Update(0);
        }
        if (stopAnimator) {
            stopAnimator = false;
            animator->SetEnabled(false);
            return;
        }
        animator->SetIKPosition(IKGoal::RightHand, grip->Position());
        animator->SetIKRotation(IKGoal::RightHand, grip->Rotation());
        animator->SetIKPositionWeight(IKGoal::RightHand, weight);
        animator->SetIKRotationWeight(IKGoal::RightHand, weight);
    }
    bool ReadsGoalsOnlyFrom(std::vector<const Transform*>& sources) const override {
        if (!promises) return false;
        sources.push_back(grip);
        return true;
    }
};

// Notes where the hand is when the "ReadHand" animation event reaches it.
class HandReader : public Engine::Component {
public:
    Transform* hand = nullptr;
    std::vector<Vector3> readings;

    void ReadHand() { readings.push_back(hand->Position()); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("ReadHand", &HandReader::ReadHand);
    }
};

}  // namespace HeldHandSolveTest

ENGINE_COMPONENT(HeldHandSolveTest::GripPinner)
ENGINE_COMPONENT(HeldHandSolveTest::HandReader)

using HeldHandSolveTest::GripPinner;
using HeldHandSolveTest::HandReader;

namespace {

// Pose 0 holds the weapon, 1 bends the elbow by a curve (a bone the solve turns), 2 leans the chest (above
// the arm), 3 loops a state whose event reads the hand.
const char* const kController = R"({
    "parameters": [{"name": "Pose", "type": "Int"}],
    "clips": [
        {"name": "Hold", "length": 1, "curves": [{"path": "Chest/Weapon", "property": "localPosition.z",
                                                  "curve": {"keys": [{"time": 0, "value": 0.3}]}}]},
        {"name": "Reach", "length": 1, "curves": [{"path": "Chest/Shoulder/Elbow", "property": "localEulerAngles.y",
                                                   "curve": {"keys": [{"time": 0, "value": -40}]}}]},
        {"name": "Lean", "length": 1, "curves": [{"path": "Chest", "property": "localEulerAngles.x",
                                                  "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 12}]}}]}],
    "layers": [{"name": "Base", "states": [
        {"name": "Hold", "clip": "Hold", "loop": true},
        {"name": "Reach", "clip": "Reach", "loop": true},
        {"name": "Lean", "clip": "Lean", "loop": true},
        {"name": "Read", "clip": "Hold", "loop": true, "length": 0.1,
         "events": [{"time": 0.05, "function": "ReadHand"}]}],
        "transitions": [
            {"from": "*", "to": "Hold", "conditions": [{"parameter": "Pose", "mode": "Equals", "threshold": 0}]},
            {"from": "*", "to": "Reach", "conditions": [{"parameter": "Pose", "mode": "Equals", "threshold": 1}]},
            {"from": "*", "to": "Lean", "conditions": [{"parameter": "Pose", "mode": "Equals", "threshold": 2}]},
            {"from": "*", "to": "Read", "conditions": [{"parameter": "Pose", "mode": "Equals", "threshold": 3}]}]}]})";

struct Body {
    Engine::SceneObject* root = nullptr;
    Transform *chest = nullptr, *upper = nullptr, *lower = nullptr, *hand = nullptr, *weapon = nullptr,
              *grip = nullptr;
    Engine::Animator* animator = nullptr;
    GripPinner* pinner = nullptr;
    HandReader* reader = nullptr;
};

Body MakeBody(bool promises) {
    Body b;
    b.root = Engine::SceneObject::Create("Body");
    b.root->GetTransform()->SetPosition({2, 0, 1});
    b.chest = Engine::SceneObject::Create("Chest", b.root)->GetTransform();
    b.chest->SetLocalPosition({0, 1.3f, 0});
    b.upper = Engine::SceneObject::Create("Shoulder", b.chest->Owner())->GetTransform();
    b.upper->SetLocalPosition({0.2f, 0.1f, 0});
    b.lower = Engine::SceneObject::Create("Elbow", b.upper->Owner())->GetTransform();
    b.lower->SetLocalPosition({0.3f, 0, 0});
    b.lower->SetLocalRotation(Quaternion::Euler(0, -20, 0));
    b.hand = Engine::SceneObject::Create("Hand", b.lower->Owner())->GetTransform();
    b.hand->SetLocalPosition({0.3f, 0, 0});
    b.weapon = Engine::SceneObject::Create("Weapon", b.chest->Owner())->GetTransform();
    b.weapon->SetLocalPosition({0.1f, -0.1f, 0.3f});
    b.grip = Engine::SceneObject::Create("Grip", b.weapon->Owner())->GetTransform();
    b.grip->SetLocalPosition({0.05f, -0.05f, 0.1f});
    b.grip->SetLocalRotation(Quaternion::Euler(10, 20, 80));

    b.animator = b.root->AddComponent<Engine::Animator>();
    std::string error;
    b.animator->SetController(Engine::AnimatorController::FromText(kController, &error));
    EXPECT_NE(b.animator->Controller(), nullptr) << error;
    EXPECT_TRUE(Engine::FromJsonText(R"({"bones": [{"bone": 14, "path": "Chest/Shoulder"},
                                                  {"bone": 16, "path": "Chest/Shoulder/Elbow"},
                                                  {"bone": 18, "path": "Chest/Shoulder/Elbow/Hand"}]})",
                                     *b.animator)
                    .ok);
    b.pinner = b.root->AddComponent<GripPinner>();
    b.pinner->grip = b.grip;
    b.pinner->animator = b.animator;
    b.pinner->promises = promises;
    b.reader = b.root->AddComponent<HandReader>();
    b.reader->hand = b.hand;
    return b;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectSame(const Body& held, const Body& fresh) {
    auto localOf = [](const Body& b, int i) {
        const Transform* bones[] = {b.chest, b.upper, b.lower, b.hand, b.weapon};
        return bones[i]->LocalRotation();
    };
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameBits(localOf(held, i), localOf(fresh, i))) << "bone " << i;
    EXPECT_TRUE(SameBits(held.weapon->LocalPosition(), fresh.weapon->LocalPosition()));
    EXPECT_TRUE(SameBits(held.hand->Position(), fresh.hand->Position()));
    const Engine::IKGoalState& a = held.animator->RecordedIKGoal(IKGoal::RightHand);
    const Engine::IKGoalState& b = fresh.animator->RecordedIKGoal(IKGoal::RightHand);
    EXPECT_EQ(a.positionWeight, b.positionWeight);
    EXPECT_TRUE(SameBits(a.rotation, b.rotation));
    ASSERT_EQ(held.reader->readings.size(), fresh.reader->readings.size());
    for (std::size_t i = 0; i < held.reader->readings.size(); ++i)
        EXPECT_TRUE(SameBits(held.reader->readings[i], fresh.reader->readings[i])) << "reading " << i;
}

}  // namespace

class HeldHandSolve : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Both bodies at the same place: the same world poses give the same solves to the last bit.
        held = MakeBody(true);
        fresh = MakeBody(false);
    }

    // Runs a frame and tells whether it kept the held body's hand exactly where it was (no pose change
    // anywhere on its arm).
    bool Frame() {
        EXPECT_TRUE(Engine::FromJsonText("{}", *fresh.hand).ok);
        static_cast<void>(held.hand->Rotation());
        const std::uint64_t before = held.hand->PoseStamp();
        Frames(1);
        static_cast<void>(held.hand->Rotation());
        return held.hand->PoseStamp() == before;
    }

    Body held, fresh;
};

TEST_F(HeldHandSolve, KeepsTheSolveOnlyWhileNothingItReadsChangedAndMatchesSolvingEveryFrame) {
    const Vector3 rest = held.hand->Position();
    Frame();
    Frame();
    ASSERT_GT((held.hand->Position() - rest).Magnitude(), 0.05f);
    ExpectSame(held, fresh);
    EXPECT_TRUE(Frame()) << "a standing body keeps its solve";
    ExpectSame(held, fresh);

    struct Change {
        const char* what;
        std::function<void(Body&)> apply;
    };
    const Change changes[] = {
        {"the grip moves",
         [](Body& b) {
             b.grip->SetLocalPosition({0.02f, -0.08f, 0.15f});
         }},
        {"the grip turns", [](Body& b) { b.grip->SetLocalRotation(Quaternion::Euler(0, 40, 70)); }},
        {"someone writes the upper arm",
         [](Body& b) { b.upper->SetLocalRotation(Quaternion::Euler(5, 0, 0)); }},
        {"someone moves the forearm",
         [](Body& b) {
             b.lower->SetLocalPosition({0.28f, 0.01f, 0});
         }},
        {"the chest turns", [](Body& b) { b.chest->SetLocalRotation(Quaternion::Euler(0, 15, 0)); }},
        {"the body walks and turns",
         [](Body& b) {
             b.root->GetTransform()->SetPosition(b.root->GetTransform()->Position() + Vector3(0.25f, 0, 0));
             b.root->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
         }},
        {"a curve bends the elbow", [](Body& b) { b.animator->SetInt("Pose", 1); }},
        {"back to holding", [](Body& b) { b.animator->SetInt("Pose", 0); }},
        {"a curve leans the chest", [](Body& b) { b.animator->SetInt("Pose", 2); }},
        {"back again", [](Body& b) { b.animator->SetInt("Pose", 0); }},
        {"the weight drops", [](Body& b) { b.pinner->weight = 0; }},
        {"the weight returns", [](Body& b) { b.pinner->weight = 1; }},
        {"an event reads the hand", [](Body& b) { b.animator->SetInt("Pose", 3); }},
        {"events stop", [](Body& b) { b.animator->SetInt("Pose", 0); }},
        {"the receiver is disabled", [](Body& b) { b.pinner->SetEnabled(false); }},
        {"the receiver is enabled", [](Body& b) { b.pinner->SetEnabled(true); }},
        {"the receiver stops the animator", [](Body& b) { b.pinner->stopAnimator = true; }},
        {"the animator is enabled again", [](Body& b) { b.animator->SetEnabled(true); }},
        {"the receiver advances the animator inside its call",
         [](Body& b) { b.pinner->advanceInside = true; }},
        {"the grip goes into the hand", [](Body& b) { b.grip->SetParent(b.hand); }},
        {"and out again", [](Body& b) { b.grip->SetParent(b.weapon); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(held);
        change.apply(fresh);
        for (int frame = 0; frame < 5; ++frame) {
            Frame();
            ExpectSame(held, fresh);
        }
    }
    EXPECT_FALSE(held.reader->readings.empty());

    // Left standing again, it keeps the solve once more.
    EXPECT_TRUE(Frame());
    ExpectSame(held, fresh);
}
