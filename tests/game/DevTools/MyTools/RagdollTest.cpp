// The toolbox ragdoll on a small jointed body: parts held as kinematic triggers, activation that drops
// joints leading nowhere and hands the limbs to physics, freezing, pinning the part nearest a collider,
// removal of the parts and the author's set-up operations.

#include "DevTools/MyTools/Ragdoll.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

using Engine::SceneObject;
using Engine::Vector3;

// Builds a small character from boxes, bodies and joints and takes its ragdoll through set-up,
// activation, freezing and removal. Two structures matter and can differ: the scene hierarchy, and
// the chain of connected parts that follows the joints, here head to torso to pelvis. The hand's
// joint leaves that chain, which makes it the case of a joint leading nowhere. SetUp creates the
// parts and collects the components while the root is inactive, then switches it on, so each test
// begins with the parts held as kinematic triggers.
class ToolboxRagdoll : public WorldTest {
protected:
    // A character whose limbs nest like bones: Pelvis > Torso > Head, and a Hand under the Torso whose
    // joint holds a weapon that is no body part. The main body and collider sit on the root.
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* ground = SceneObject::Create("Ground");
        // A box of height 1 centred at -0.5 puts the ground's surface at height 0, the level the
        // falling test compares with.
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({40, 1, 40});

        root = SceneObject::Create("Character");
        // The root stays inactive until limbs, joints and parts are all in place, so the
        // components first run on a complete body.
        root->SetActive(false);
        root->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 2, 0.6f});
        mainBody = root->AddComponent<Engine::Rigidbody>();
        mainBody->SetIsKinematic(true);
        animator = SceneObject::Create("Model", root)->AddComponent<Engine::Animator>();

        // Positions are world positions even though the limbs are nested, so the heights can be
        // read straight from the ground up.
        pelvis = Limb("Pelvis", root, {0, 1, 0}, {0.4f, 0.3f, 0.25f});
        torso = Limb("Torso", pelvis, {0, 1.45f, 0}, {0.45f, 0.6f, 0.3f});
        head = Limb("Head", torso, {0, 1.9f, 0}, {0.3f, 0.3f, 0.3f});
        hand = Limb("Hand", torso, {0.45f, 1.5f, 0}, {0.15f, 0.15f, 0.15f});
        // The weapon is created without a parent, so a search through the character's hierarchy
        // does not reach it. Its kinematic body stays at height 1.5 by itself.
        SceneObject* weapon = SceneObject::Create("Weapon");
        weapon->GetTransform()->SetPosition({0.6f, 1.5f, 0});
        weapon->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.4f});
        weaponBody = weapon->AddComponent<Engine::Rigidbody>();
        weaponBody->SetIsKinematic(true);
        // The pelvis gets no joint: it is the end of the chain, and later tests depend on that.
        Join(torso, pelvis);
        Join(head, torso);
        Join(hand, weaponBody->Owner());

        ragdoll = root->AddComponent<Ragdoll>();
        // The parts have to exist before GetComponents looks through the character, so this order
        // matters.
        ragdoll->CreateBodyParts();
        ragdoll->GetComponents();
        root->SetActive(true);
    }
    // The parent is set before the position, which is then given in world space. The body is added
    // here, since Join needs one on the object it connects to.
    SceneObject* Limb(const std::string& name, SceneObject* parent, Vector3 position, Vector3 size) {
        SceneObject* limb = SceneObject::Create(name, parent);
        limb->GetTransform()->SetPosition(position);
        limb->AddComponent<Engine::BoxCollider>()->SetSize(size);
        limb->AddComponent<Engine::Rigidbody>()->SetMass(3);
        return limb;
    }
    // The joint sits on the first limb and points to the body of the second, so the order of the
    // arguments sets the direction of the link.
    void Join(SceneObject* limb, SceneObject* to) {
        limb->AddComponent<Engine::CharacterJoint>()->SetConnectedBody(to->GetComponent<Engine::Rigidbody>());
    }
    // Gives null for an object without a part, which several tests check for directly.
    static BodyPart* Part(SceneObject* limb) { return limb->GetComponent<BodyPart>(); }
    // The limb must have a part, since the result of the lookup is used without a check. Both
    // halves must hold: a kinematic body with a solid collider does not count.
    static bool IsKinematicTrigger(SceneObject* limb) {
        return Part(limb)->LimbBody()->IsKinematic() && Part(limb)->LimbCollider()->IsTrigger();
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest whole one by adding a half
    // before the cut: 0.5 s gives 30 frames, and 0.25 s gives 15.
    void Simulate(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    SceneObject* root = nullptr;
    SceneObject* pelvis = nullptr;
    SceneObject* torso = nullptr;
    SceneObject* head = nullptr;
    SceneObject* hand = nullptr;
    Engine::Rigidbody* mainBody = nullptr;
    Engine::Rigidbody* weaponBody = nullptr;
    Engine::Animator* animator = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(ToolboxRagdoll, SetUpFindsThePartsInHierarchyOrderAndCreationHoldsThemAsKinematicTriggers) {
    // A fatal check, because the loop below reads four entries.
    ASSERT_EQ(ragdoll->BodyParts().size(), 4u);
    // A parent comes before its children, and siblings keep their order of creation, so the head
    // precedes the hand.
    const SceneObject* order[] = {pelvis, torso, head, hand};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ragdoll->BodyParts()[i]->Owner(), order[i]);
    EXPECT_EQ(root->GetComponent<BodyPart>(), nullptr) << "the main body gets no part";
    EXPECT_EQ(weaponBody->Owner()->GetComponent<BodyPart>(), nullptr) << "outside the character";
    EXPECT_EQ(ragdoll->MainCollider(), root->GetComponent<Engine::Collider>());
    EXPECT_EQ(ragdoll->_animator.Get(), animator);

    for (SceneObject* limb : {pelvis, torso, head, hand})
        EXPECT_TRUE(IsKinematicTrigger(limb)) << limb->Name();
    EXPECT_EQ(Part(torso)->ConnectedBodyPart(), Part(pelvis));
    EXPECT_EQ(Part(head)->ConnectedBodyPart(), Part(torso));
    // The hand has a joint but no connected part. This pair of facts marks a joint that leads
    // nowhere, and activation acts on it.
    EXPECT_EQ(Part(hand)->ConnectedBodyPart(), nullptr) << "the weapon's body has no part";
    EXPECT_TRUE(Part(hand)->HaveJoint());
    EXPECT_FALSE(Part(pelvis)->HaveJoint());

    ragdoll->CreateBodyParts();  // again: no second part on any limb
    EXPECT_EQ(torso->GetComponents<BodyPart>().size(), 1u);

    // Half a second of free fall at ordinary gravity is more than a metre, so a limb that had been
    // let go would miss the small tolerance by far.
    Simulate(0.5f);
    EXPECT_NEAR(head->GetTransform()->Position().y, 1.9f, 1e-4f) << "kinematic limbs do not fall";
}

// Checks the switch-over in two steps: the flags right after the call, then the motion after
// simulating.
TEST_F(ToolboxRagdoll, ActivationDropsJointsLeadingNowhereAndHandsTheLimbsToPhysics) {
    ragdoll->Activate();
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_FALSE(ragdoll->MainCollider()->IsEnabled());
    // The main body stays kinematic: the limbs carry the fall, and the body on the root must not
    // join in.
    EXPECT_TRUE(mainBody->IsKinematic());
    EXPECT_FALSE(Part(hand)->HaveJoint()) << "its joint pointed to a body without a part";
    EXPECT_TRUE(Part(torso)->HaveJoint());
    EXPECT_TRUE(Part(head)->HaveJoint());
    for (SceneObject* limb : {pelvis, torso, head, hand}) {
        EXPECT_FALSE(Part(limb)->LimbBody()->IsKinematic()) << limb->Name();
        EXPECT_FALSE(Part(limb)->LimbCollider()->IsTrigger()) << limb->Name();
    }
    // The part reports its joint gone at once, but the component itself is looked for only after a
    // frame, when the removal has taken effect.
    Frames(1);
    EXPECT_EQ(hand->GetComponent<Engine::CharacterJoint>(), nullptr);

    // The distance is taken before the fall as the reference, about 1.9 - 1.45 = 0.45. The
    // tolerance later leaves room for some give in the joint.
    const float neck = Vector3::Distance(head->GetTransform()->Position(), torso->GetTransform()->Position());
    Simulate(3.0f);
    EXPECT_LT(pelvis->GetTransform()->Position().y, 0.6f) << "the body has fallen";
    EXPECT_GT(head->GetTransform()->Position().y, 0.0f) << "onto the ground, not through it";
    EXPECT_NEAR(Vector3::Distance(head->GetTransform()->Position(), torso->GetTransform()->Position()), neck,
                0.1f)
        << "the joint keeps the head on the torso";
    EXPECT_NEAR(weaponBody->GetTransform()->Position().y, 1.5f, 1e-4f) << "the dropped joint holds nothing";
}

TEST_F(ToolboxRagdoll, FreezingTurnsEveryPartBackIntoAKinematicTrigger) {
    ragdoll->Activate();
    // The limbs are already moving when they are frozen, so any speed left over would show in the
    // second of simulation that follows.
    Simulate(0.25f);
    ragdoll->FreezeRagdoll();
    for (SceneObject* limb : {pelvis, torso, head, hand})
        EXPECT_TRUE(IsKinematicTrigger(limb)) << limb->Name();
    const Vector3 frozen = head->GetTransform()->Position();
    Simulate(1.0f);
    EXPECT_EQ(head->GetTransform()->Position(), frozen);
}

// The chain head to torso to pelvis is turned round: afterwards the pelvis hangs from the torso
// and the torso from the head, which is connected to nothing.
TEST_F(ToolboxRagdoll, FreezingTheClosestPartReRootsTheJointChainAtIt) {
    SceneObject* wall = SceneObject::Create("Wall");
    // The wall is above the body, which makes the head the nearest part.
    wall->GetTransform()->SetPosition({0, 2.5f, 0});
    Engine::Collider* wallCollider = wall->AddComponent<Engine::BoxCollider>();
    ragdoll->FreezeClosestPart(wallCollider);

    EXPECT_EQ(Part(head)->ConnectedBodyPart(), nullptr);
    EXPECT_EQ(Part(head)->Joint()->ConnectedBody(), nullptr) << "held in place by its joint";
    // The next link is the torso, whose parent is the pelvis, so the head ends up beside the torso
    // instead of beneath it.
    EXPECT_EQ(head->Parent(), pelvis) << "moved under the parent of the next link";
    EXPECT_NEAR(head->GetTransform()->Position().y, 1.9f, 1e-4f) << "keeping its world pose";
    EXPECT_EQ(Part(torso)->ConnectedBodyPart(), Part(head));
    EXPECT_EQ(Part(torso)->Joint()->ConnectedBody(), Part(head)->LimbBody());
    EXPECT_EQ(Part(pelvis)->ConnectedBodyPart(), Part(torso));
    // The pelvis had no joint of its own, and a reversed link needs one on its side, so it has to
    // be added.
    ASSERT_TRUE(Part(pelvis)->HaveJoint()) << "the old chain root gets a joint to hold it";
    EXPECT_EQ(Part(pelvis)->Joint()->ConnectedBody(), Part(torso)->LimbBody());
    // Re-rooting changes links and joints only; it does not hand these limbs to physics.
    EXPECT_TRUE(Part(torso)->LimbBody()->IsKinematic());
    EXPECT_TRUE(Part(pelvis)->LimbBody()->IsKinematic());
}

TEST_F(ToolboxRagdoll, EqualDistancesPickTheEarlierPart) {
    // Hand at x 0.45 and a second hand at x -0.45, a collider midway: the earlier part in the list wins.
    // Only the hands are listed (the torso between them would be nearer); both connect to the torso.
    SceneObject* other = Limb("OtherHand", torso, {-0.45f, 1.5f, 0}, {0.15f, 0.15f, 0.15f});
    Join(other, torso);
    Engine::CharacterJoint* handJoint = hand->GetComponent<Engine::CharacterJoint>();
    // The hand's joint is turned from the weapon to the torso. This must happen before Init, which
    // derives the connected part from the joint's body.
    handJoint->SetConnectedBody(torso->GetComponent<Engine::Rigidbody>());
    // Gives the new hand its part; the limbs that have one keep it.
    ragdoll->CreateBodyParts();
    ragdoll->_bodyParts = {Engine::Ref<BodyPart>(Part(hand)), Engine::Ref<BodyPart>(Part(other))};
    Part(hand)->Init();
    Part(other)->Init();
    ASSERT_EQ(Part(hand)->ConnectedBodyPart(), Part(torso));

    SceneObject* probe = SceneObject::Create("Probe");
    // Both hands are sqrt(0.45 * 0.45 + 2 * 2) = 2.05 away from the probe's centre, so only their
    // order in the list can decide.
    probe->GetTransform()->SetPosition({0, 1.5f, 2});
    ragdoll->FreezeClosestPart(probe->AddComponent<Engine::SphereCollider>());
    EXPECT_EQ(Part(hand)->ConnectedBodyPart(), nullptr) << "the earlier of two equal parts is pinned";
    EXPECT_EQ(Part(other)->ConnectedBodyPart(), Part(torso));
    // The torso is not in the list but is still reached through the hand's link, and that link is
    // reversed.
    EXPECT_EQ(Part(torso)->ConnectedBodyPart(), Part(hand));
}

TEST_F(ToolboxRagdoll, AChainOfOnePartALoopAndANullColliderAreHandledWithoutChange) {
    SceneObject* probe = SceneObject::Create("Probe");
    probe->GetTransform()->SetPosition({0, 1, 0});  // inside the pelvis, which connects to nothing
    Engine::Collider* probeCollider = probe->AddComponent<Engine::SphereCollider>();
    // The pelvis is a chain of one, so there is no link to reverse: it keeps its parent, gains no
    // joint, and the torso remains connected to it.
    ragdoll->FreezeClosestPart(probeCollider);
    EXPECT_EQ(pelvis->Parent(), root);
    EXPECT_FALSE(Part(pelvis)->HaveJoint());
    EXPECT_EQ(Part(torso)->ConnectedBodyPart(), Part(pelvis));
    EXPECT_EQ(Part(torso)->Joint()->ConnectedBody(), Part(pelvis)->LimbBody());
    ragdoll->FreezeClosestPart(nullptr);

    // A loop of connections (pelvis -> torso -> pelvis) ends at the repeat.
    Part(pelvis)->SetConnectedBodyPart(Part(torso));
    // The walk goes from pelvis to torso and stops on meeting the pelvis again. Reversing that one
    // link leaves the pelvis connected to nothing and the torso connected to the pelvis; without
    // the stop the walk would go round for ever.
    ragdoll->FreezeClosestPart(probeCollider);
    EXPECT_EQ(Part(pelvis)->ConnectedBodyPart(), nullptr);
    EXPECT_EQ(Part(torso)->ConnectedBodyPart(), Part(pelvis));
}

// The torso and head keep their joints although the parts they led to are removed too. A joint
// therefore has to be judged by the links as they were before removal.
TEST_F(ToolboxRagdoll, RemovingThePartsDropsOnlyTheJointsLeadingNowhere) {
    ragdoll->RemoveBodyParts();
    // Removal takes effect with the frame, so the components are looked for after one has passed.
    Frames(1);
    for (SceneObject* limb : {pelvis, torso, head, hand}) EXPECT_EQ(limb->GetComponent<BodyPart>(), nullptr);
    EXPECT_EQ(hand->GetComponent<Engine::CharacterJoint>(), nullptr);
    EXPECT_NE(torso->GetComponent<Engine::CharacterJoint>(), nullptr);
    EXPECT_NE(head->GetComponent<Engine::CharacterJoint>(), nullptr);
    ragdoll->Activate();  // the list reads empty: nothing to do, no crash
    ragdoll->FreezeClosestPart(root->GetComponent<Engine::Collider>());
}
