// The framework's utilities: the self-then-descendants-then-ancestors component search, child chains, the
// transform's axes and the resolution text, the authored bullet blast that removes itself, the ragdoll
// switch, and the small scene components (copying a pose late in the frame, a push that stops on contact,
// a platform that stops while its target is down, object toggles on a key, a name label, a mesh fading
// out, velocity measurement, and the experimental fall damage with its marker).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/Animations/RagdollController.h"
#include "Vexhold/Scripts/Examples/ShootingSheet.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Other/AutoForce.h"
#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "Vexhold/Scripts/Other/GetVelocity.h"
#include "Vexhold/Scripts/Other/MeshFade.h"
#include "Vexhold/Scripts/Other/ToggleObjects.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Engine::Vector3;
using Quenra::Vexhold::ExtensionMethods;

// Exercises small helpers and scene components one at a time, mostly on objects spawned from JSON.
// The static helpers are called directly and checked at once, while the components are given a
// number of frames at 60 per second, chosen to fall just before or after the moment their state
// changes. Numbers such as "objects": [2] in the JSON refer to the ids of child nodes. SearchTag
// and FrameMover exist only for these tests and are registered so that the JSON can name them.
class Utilities : public ControlTest {};

// A marker of the tests, findable by the search.
class SearchTag : public Engine::Component {
public:
    // The visitor binds the JSON key to the member, which is how each node in the search test gets
    // its own label.
    template <class V>
    void Fields(V& v) {
        v("label", label);
    }
    std::string label;
};
// Registration makes the type name usable in the JSON; without it the spawned tree could not carry
// the tags.
ENGINE_COMPONENT(SearchTag)

TEST_F(Utilities, SearchForTakesTheObjectsOwnThenTheFirstBelowThenTheNearestAbove) {
    Engine::SceneObject* root =
        Spawn(R"({"name": "Root", "components": [{"type": "SearchTag", "label": "root"}],
        "children": [{"name": "Middle", "components": [{"type": "SearchTag", "label": "middle"}], "children": [
            {"name": "Leaf"},
            {"name": "Own", "components": [{"type": "SearchTag", "label": "own"}],
             "children": [{"name": "Below", "components": [{"type": "SearchTag", "label": "below"}]}]}]},
          {"name": "Bare", "children": [{"name": "Hidden", "active": false,
             "components": [{"type": "SearchTag", "label": "hidden"}]}]}]})");
    struct Row {
        const char* path;
        bool includeInactive;
        const char* found;
    };
    // Every row starts at the node named by its path. "Bare" appears twice because the flag alone
    // decides: with the inactive child skipped the search goes up to "root", with it included it
    // stops at "hidden".
    const Row rows[] = {
        {"Middle/Own", false, "own"},      // its own wins over the child's
        {"Middle/Leaf", false, "middle"},  // nothing on it or below: the nearest ancestor
        {"Middle", false, "middle"},      {"Bare", false, "root"},  // an inactive child is skipped
        {"Bare", true, "hidden"},
    };
    for (const Row& row : rows) {
        const SearchTag* tag =
            ExtensionMethods::SearchFor<SearchTag>(root->FindChild(row.path), row.includeInactive);
        ASSERT_NE(tag, nullptr) << row.path;
        EXPECT_EQ(tag->label, row.found) << row.path;
    }
    // No node in the tree carries a Rigidbody, so the search runs through all three directions and
    // ends in null. A null start object gives null as well.
    EXPECT_EQ(ExtensionMethods::SearchFor<Engine::Rigidbody>(root->FindChild("Middle/Leaf")), nullptr);
    EXPECT_EQ(ExtensionMethods::SearchFor<SearchTag>(static_cast<Engine::SceneObject*>(nullptr)), nullptr);
}

TEST_F(Utilities, ChildrenAreMadeInAChainOrSideBySideAndReset) {
    // The base is scaled by 2 so that a child keeping its world size would show a local scale of
    // 0.5; the expected 1 proves that the local scale is reset.
    Engine::Transform* base =
        Spawn(R"({"name": "Base", "transform": {"localScale": {"x": 2, "y": 2, "z": 2}}})")->GetTransform();
    const std::vector<Engine::Transform*> chain =
        ExtensionMethods::CreateChildren(base, {"A", "B", "C"}, true);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0]->Owner()->Parent(), base->Owner());
    EXPECT_EQ(chain[1]->Owner()->Parent(), chain[0]->Owner());
    EXPECT_EQ(chain[2]->Owner()->Parent(), chain[1]->Owner());
    EXPECT_EQ(chain[2]->LocalScale(), Vector3(1, 1, 1));
    const std::vector<Engine::Transform*> flat = ExtensionMethods::CreateChildren(base, {"D", "E"}, false);
    EXPECT_EQ(flat[1]->Owner()->Parent(), base->Owner());
    // Three and not five: only A, D and E hang directly under the base, B and C lie further down
    // the chain.
    EXPECT_EQ(base->Owner()->ChildCount(), 3);
    ExtensionMethods::ClearChildren(base);
    // The children are counted after a frame has passed, as destroyed objects leave their parent
    // with a delay.
    Frames(1);
    EXPECT_EQ(base->Owner()->ChildCount(), 0);
}

TEST_F(Utilities, TheSixAxesOfATransformAndTheResolutionText) {
    Engine::Transform* t = Spawn(R"({"name": "Turned"})")->GetTransform();
    // A quarter turn about the vertical axis moves forward onto +x and right onto -z, so mixed-up
    // axes cannot pass by chance as they could with an unturned transform.
    t->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    using D = Quenra::Vexhold::Vector3Direction;
    const std::pair<D, Vector3> rows[] = {{D::forward, {1, 0, 0}}, {D::back, {-1, 0, 0}},
                                          {D::right, {0, 0, -1}},  {D::left, {0, 0, 1}},
                                          {D::up, {0, 1, 0}},      {D::down, {0, -1, 0}}};
    for (const auto& [direction, expected] : rows) {
        const Vector3 axis = ExtensionMethods::GetDirection(t, direction);
        EXPECT_NEAR((axis - expected).Magnitude(), 0.0f, 1e-5f) << static_cast<int>(direction);
    }
    // A value outside the six directions yields the zero vector.
    EXPECT_EQ(ExtensionMethods::GetDirection(t, static_cast<D>(9)), Vector3(0, 0, 0));
    // The refresh rate is a fraction: 59940 / 1000 is 59.94, and the text shows 59 because the
    // rate is cut off and not rounded.
    EXPECT_EQ(ExtensionMethods::GetDetails({2400, 1080, {59940, 1000}}), "2400x1080 59Hz");
}

TEST_F(Utilities, TheAuthoredBulletBlastRemovesItself) {
    auto blast = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Effects/BulletExplosion");
    ASSERT_NE(blast, nullptr);
    Engine::Ref<Engine::SceneObject> copy(
        Engine::Instantiate(blast, Vector3{1, 0, 1}, Engine::Quaternion::Identity()));
    // 85 frames are about 1.42 s and 95 about 1.58 s, which puts the removal at 1.5 s between the
    // two checks. The Ref allows asking after the copy is gone.
    Frames(85);
    EXPECT_TRUE(copy.IsAlive()) << "it plays its burst first";
    Frames(10);
    EXPECT_FALSE(copy.IsAlive()) << "gone 1.5 s after it appeared";
}

TEST_F(Utilities, TheRagdollSwitchHandsTheBodyToPhysicsAndBack) {
    Engine::SceneObject* body = Spawn(R"({"name": "Body", "components": [{"type": "Animator"},
        {"type": "RagdollController"}], "children": [
        {"name": "Arm", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
        {"name": "Leg", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})");
    auto* ragdoll = body->GetComponent<Morvent::Animations::RagdollController>();
    auto* animator = body->GetComponent<Engine::Animator>();
    // Guards the loops below, which would pass without checking anything if no parts had been
    // found.
    ASSERT_EQ(ragdoll->Rigidbodies().size(), 2u);
    for (const auto& part : ragdoll->Rigidbodies())
        EXPECT_TRUE(part->IsKinematic()) << "posed by the animator";
    // The animator and the physics must not both pose the limbs, so the two switch in opposite
    // directions: the animator goes off as the parts stop being kinematic, and Restore reverses
    // both.
    ragdoll->Activate();
    EXPECT_FALSE(animator->IsEnabled());
    for (const auto& part : ragdoll->Rigidbodies()) EXPECT_FALSE(part->IsKinematic());
    ragdoll->Restore();
    EXPECT_TRUE(animator->IsEnabled());
    for (const auto& part : ragdoll->Rigidbodies()) EXPECT_TRUE(part->IsKinematic());
}

// Moves its object in the per-frame step, for a follower that must see the move in the same frame.
class FrameMover : public Engine::Component {
public:
    template <class V>
    void Fields(V&) {}

protected:
    // One unit per frame along x, large enough that a follower lagging by a single frame is
    // plainly off.
    void OnFrame() override { GetTransform()->SetPosition(GetTransform()->Position() + Vector3{1, 0, 0}); }
};
ENGINE_COMPONENT(FrameMover)

TEST_F(Utilities, ALateFrameCopyFollowsItsTargetsMoveOfTheSameFrame) {
    // The follower stands before its target among the children, so a copy made in the ordinary
    // per-frame step could read the position before the target moves and stay one unit behind.
    Engine::SceneObject* pair = Spawn(R"({"name": "Pair", "children": [
        {"id": 2, "name": "Follower", "components": [{"type": "CopyTransform", "updateMode": 2, "target": 3,
                                                      "position": true, "rotation": true}]},
        {"id": 3, "name": "Target", "components": [{"type": "FrameMover"}]}]})");
    Engine::Transform* target = pair->FindChild("Target")->GetTransform();
    target->SetRotation(Engine::Quaternion::Euler(0, 30, 0));
    Frames(3);
    const Engine::Transform* follower = pair->FindChild("Follower")->GetTransform();
    // Exact equality is meant: the pose is copied, not eased towards.
    EXPECT_EQ(follower->Position(), target->Position());
    EXPECT_TRUE(Engine::Quaternion::ApproximatelyEqual(follower->Rotation(), target->Rotation()));
}

TEST_F(Utilities, APushStopsAtTheFirstContact) {
    // The box is 1 high and centred at -0.5, so its top lies at height 0.
    Spawn(R"({"name": "Floor", "transform": {"localPosition": {"x": 0, "y": -0.5, "z": 0}},
        "components": [{"type": "BoxCollider", "size": {"x": 40, "y": 1, "z": 40}}]})");
    Engine::SceneObject* crate =
        Spawn(R"({"name": "Crate", "transform": {"localPosition": {"x": 0, "y": 3, "z": 0}},
        "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"},
                       {"type": "AutoForce", "forceMode": 2, "forceValue": {"x": 0, "y": 0, "z": 0.01}}]})");
    auto* push = crate->GetComponent<Quenra::Vexhold::AutoForce>();
    // Ten frames in, the crate is still falling from height 3, so nothing has touched it and the
    // push must still be on.
    Frames(10);
    EXPECT_TRUE(push->IsOn());
    EXPECT_GT(crate->GetComponent<Engine::Rigidbody>()->Velocity().z, 0.05f)
        << "pushed every frame in the air";
    // Two more seconds give the crate time to reach the floor, whose contact switches the push off
    // for good.
    Frames(120);
    EXPECT_FALSE(push->IsOn()) << "the floor stopped it";
}

TEST_F(Utilities, APlatformSwingsAboutItsStartAndHoldsWhileItsTargetIsDown) {
    Engine::SceneObject* platform =
        Spawn(R"({"name": "Platform", "transform": {"localPosition": {"x": 5, "y": 0, "z": 0}},
        "components": [{"type": "MovingPlatform", "distance": 4, "speed": 3.14159265, "x": true}],
        "children": [{"name": "Sheet", "components": [{"type": "ShootingSheet"}]}]})");
    // The distance is the full width of the swing, half to each side: 5 + 4 / 2 x sin(pi x 0.5) =
    // 7. Near the turning point the platform hardly moves, so a frame more or less stays within
    // the tolerance.
    Frames(30);  // half a second: sin(pi / 2)
    EXPECT_NEAR(platform->GetTransform()->Position().x, 7.0f, 0.05f);
    platform->FindChild("Sheet")->GetComponent<Quenra::Vexhold::ShootingSheet>()->Enable();
    const float held = platform->GetTransform()->Position().x;
    // A platform still swinging would be back at about 5 + 2 x sin(150 degrees) = 6 after these 20
    // frames, so the exact comparison cannot pass by accident.
    Frames(20);
    EXPECT_EQ(platform->GetTransform()->Position().x, held) << "the knocked-down target stops it";
}

TEST_F(Utilities, ToggledObjectsStartOffAndFlipOnEveryPressOfTheKey) {
    Engine::SceneObject* root = Spawn(R"({"name": "Toggles", "components": [{"type": "ToggleObjects",
        "inputAction": {"name": "Flashlight", "bindings": ["F"]}, "objects": [2]}],
        "children": [{"id": 2, "name": "Light"}]})");
    Engine::SceneObject* light = root->FindChild("Light");
    Frames(1);
    EXPECT_FALSE(light->IsActive());
    for (bool expected : {true, false}) {
        input->QueueKey("F", true);
        Frames(1);
        // The release gets a frame of its own, so that the next round counts as a new press and
        // not as a key still held.
        input->QueueKey("F", false);
        Frames(1);
        EXPECT_EQ(light->IsActive(), expected);
    }
}

TEST_F(Utilities, ANameLabelShowsItsParentsNameAndAFadedMeshLosesItsColourAlone) {
    Engine::SceneObject* parent = Spawn(R"({"name": "Crate 7", "children": [{"name": "Label",
        "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}, {"type": "GetName"}]}]})");
    Frames(1);
    EXPECT_EQ(parent->FindChild("Label")->GetComponent<Engine::Text>()->GetText(), "Crate 7");

    // The material is stored under a path so that the renderer refers to this very instance; only
    // then does the last check show whether fading touches the shared one.
    auto shared = std::make_shared<Engine::Material>();
    shared->SetMainColor({1, 0.5f, 0.25f, 1});
    Engine::Resources::Put("Materials/Test/Shared", shared);
    putPaths.push_back("Materials/Test/Shared");
    Engine::SceneObject* mesh = Spawn(R"({"name": "Mesh", "components": [
        {"type": "MeshRenderer", "materials": ["Materials/Test/Shared"]},
        {"type": "MeshFade", "fadeDelay": 0.5, "roughness": 10}]})");
    auto* fade = mesh->GetComponent<Quenra::Vexhold::MeshFade>();
    // 20 frames are 0.33 s, before the delay of 0.5 s ends. After 60 more, 1.33 s in all, the fade
    // has had about 0.8 s to bring the colour and the alpha down to nearly nothing.
    Frames(20);
    EXPECT_FALSE(fade->Fading());
    Frames(60);
    EXPECT_TRUE(fade->Fading());
    EXPECT_LT(fade->FadedMaterial()->MainColor().a, 0.01f);
    EXPECT_LT(fade->FadedMaterial()->MainColor().r, 0.01f);
    EXPECT_EQ(shared->MainColor(), Engine::Color(1, 0.5f, 0.25f, 1))
        << "the shared material keeps its colour";
}

TEST_F(Utilities, VelocityIsMeasuredPerPhysicsStep) {
    Engine::SceneObject* thing = Spawn(R"({"name": "Thing", "components": [{"type": "GetVelocity"}]})");
    auto* meter = thing->GetComponent<Quenra::Vexhold::GetVelocity>();
    Frames(3);
    for (int step = 0; step < 10; ++step) {
        thing->GetTransform()->SetPosition(thing->GetTransform()->Position() + Vector3{0, 0, 0.05f});
        Frames(1);
    }
    // 0.05 per frame at 60 frames per second is 3 units per second; steps of 0.02 s see 0.05 or 0.1.
    EXPECT_GT(meter->Velocity(), 0.0f);
    EXPECT_LE(meter->PreviousDistance(), 0.1001f);
    // The reading is the distance of the latest physics step over its length, so it jumps: 0.05
    // gives 2.5 and 0.1 gives 5, around a true speed of 3. The test therefore checks the relation
    // and not a fixed speed.
    EXPECT_NEAR(meter->Velocity(), meter->PreviousDistance() / 0.02f, 1e-3f);
}

TEST_F(Utilities, AHardLandingHurtsExceptOnAMarkedObject) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked floor" : "plain floor");
        // The component list is left open in the first piece and closed by the last, so the marker
        // can be slipped in between for the second pass.
        Engine::SceneObject* floor = Spawn(std::string(R"({"name": "Floor", "transform": {"localPosition":
            {"x": 0, "y": -0.5, "z": 0}}, "components": [{"type": "BoxCollider", "size": {"x": 40, "y": 1, "z": 40}})") +
                                           (marked ? R"(, {"type": "IgnoreFallDamage"})" : "") + "]}");
        Engine::SceneObject* faller =
            Spawn(R"({"name": "Faller", "transform": {"localPosition": {"x": 0, "y": 1, "z": 0}},
            "components": [{"type": "CapsuleMover", "height": 1.8, "radius": 0.35},
                           {"type": "HealthSystem", "healthType": 1, "health": 100},
                           {"type": "FallDamage", "velocity": 10, "damage": 30}]})");
        auto* mover = faller->GetComponent<Engine::CapsuleMover>();
        auto* health = faller->GetComponent<Quenra::Vexhold::HealthSystem>();
        Frames(1);
        // One large downward move stands in for a long fall. The landing is handled inside the
        // call, as the health is read straight afterwards: 100 - 60 = 40 on the plain floor,
        // untouched on the marked one.
        mover->Move({0, -20.0f / 60.0f, 0});  // 20 units per second in a frame of 1/60 s
        EXPECT_FLOAT_EQ(health->GetHealth(), marked ? 100.0f : 40.0f) << "30 x 20 / 10";
        // Both objects go before the next pass, otherwise the plain floor would still lie under
        // the marked one.
        world->Destroy(floor);
        world->Destroy(faller);
        Frames(1);
    }
}
