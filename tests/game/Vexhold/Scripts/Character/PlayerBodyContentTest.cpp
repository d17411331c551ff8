// The authored player body with the authored touch controls on a floor: the move stick walks the body, the
// jump button lifts it, a carried authored gun trembles in the holder's shaker, and at a round start the
// card hands show the revealed card's picture, break it through their clip's animation events and hand the
// weapons back.

#include <gtest/gtest.h>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Camera/CameraShaker.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Character/FirstPersonController.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Engine::TouchPhase;

// Each test starts with the body standing on the floor and the controls loaded. Unlike the rig
// built from JSON in the controller tests, the body comes from a template, so these cases also
// hold its authored child paths and references to account.
class AuthoredPlayerBody : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Switched before any object exists, so sounds are recorded from the body's first frame
        // on.
        sounds = &Engine::Audio::UseNullBackend();
        Spawn(R"({"name": "Routines", "components": [{"type": "RoutinesHolder"}]})");
        Spawn(R"({"name": "Floor", "transform": {"localPosition": {"x": 0, "y": -0.5, "z": 0}},
            "components": [{"type": "BoxCollider", "size": {"x": 60, "y": 1, "z": 60}}]})");
        // Also sets the fixture's `controls`, which At needs to find the widgets.
        hub = LoadTouchControls();
        ASSERT_NE(hub, nullptr);
        auto authored = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Bodies/PlayerBody");
        ASSERT_NE(authored, nullptr);
        body = Engine::Instantiate(authored, Engine::Vector3{0, 0.95f, 0}, Engine::Quaternion::Identity());
        ASSERT_NE(body, nullptr);
        // Activated explicitly, so the tests do not depend on the active flag the template was
        // saved with.
        body->SetActive(true);
        controller = body->GetComponent<Quenra::Vexhold::FirstPersonController>();
        ASSERT_NE(controller, nullptr);
        // Half a second for the body to drop onto the floor; the grounded check and the jump both
        // need it standing.
        Frames(30);
    }
    // The cards go first, because the base call destroys the world and releases the cards manager
    // instance.
    void TearDown() override {
        Morvent::Global::CardsManager().DeactivateCards();
        ControlTest::TearDown();
    }

    // One-shots played so far: the steps, the take-off and the landing (they share one clip).
    int Steps() const { return static_cast<int>(sounds->Records(Engine::AudioRecordKind::OneShot).size()); }

    Engine::NullAudioBackend* sounds = nullptr;
    Kettrel::MobileInput::MobileInputController* hub = nullptr;
    Engine::SceneObject* body = nullptr;
    Quenra::Vexhold::FirstPersonController* controller = nullptr;
};

TEST_F(AuthoredPlayerBody, IsWiredToItsCameraEffectsShakerAndOrientation) {
    auto* characterHub = body->GetComponent<Quenra::Vexhold::CharacterManager>();
    ASSERT_NE(characterHub->cameraManager.Get(), nullptr);
    EXPECT_NE(characterHub->cameraManager->GetShaker(), nullptr);
    EXPECT_EQ(characterHub->character.Get(), controller);
    EXPECT_EQ(characterHub->orientation.Get(), body->FindChild("Orientation")->GetTransform());
    // Holds because SetUp has already let the body settle.
    EXPECT_TRUE(characterHub->isGrounded);
    EXPECT_NE(body->FindChild("CameraRig/CameraEffects/Shaker/Camera/WeaponHolder")
                  ->GetComponent<Quenra::Vexhold::CameraShaker>(),
              nullptr)
        << "the weapons' holding tremor shakes the holder";
}

TEST_F(AuthoredPlayerBody, TheMoveStickWalksTheBodyWithFootstepsAndTheJumpButtonLiftsIt) {
    EXPECT_EQ(body->GetComponents<Engine::AudioSource>().size(), 3u) << "footsteps, jump and landing";
    const int atRest = Steps();
    const Engine::Vector2 stick = At("MoveStick");
    Touch(1, TouchPhase::Began, stick);
    Frames(1);
    // The push is relative to where the finger went down, 200 pixels up, and is held there without
    // further events while the frames run.
    Touch(1, TouchPhase::Moved, stick + Engine::Vector2{0, 200});
    Frames(60);
    // One second at up to 5 units per second, with allowance for the smoothing at the start.
    EXPECT_GT(body->GetTransform()->Position().z, 3.5f);
    EXPECT_NEAR(controller->Velocity().z, 5.0f, 0.05f);
    // Steps every 7 units of the step cycle, which grows by (speed + walk speed) per second.
    EXPECT_GE(Steps() - atRest, 2) << sounds->Describe();
    Touch(1, TouchPhase::Ended, stick + Engine::Vector2{0, 200});
    // Lets the body come to a stop, so that no late footstep is counted among the jump's sounds.
    Frames(30);
    const int beforeJump = Steps();

    Touch(2, TouchPhase::Began, At("JumpButton"));
    // The press has to last a frame to be seen; lifting the finger right after it keeps the body
    // from jumping again on landing.
    Frames(1);
    Touch(2, TouchPhase::Ended, At("JumpButton"));
    Frames(15);
    EXPECT_FALSE(body->GetComponent<Engine::CapsuleMover>()->IsGrounded());
    // The body was spawned with its centre at 0.95, so 1.3 is clear of anything the floor could
    // explain.
    EXPECT_GT(body->GetTransform()->Position().y, 1.3f);
    // Exactly one more, which also shows that no footsteps play in the air.
    EXPECT_EQ(Steps(), beforeJump + 1) << "the take-off sound";
    Frames(60);
    EXPECT_EQ(Steps(), beforeJump + 2) << "the landing sound";
}

TEST_F(AuthoredPlayerBody, TheCardHandsClipBreaksTheCardAndTheWeaponsReturn) {
    Morvent::Cards::CardConfig card;
    // Type 22 is Speed. The icon is given as a resource path, and card.Icon() below has to resolve
    // it for the picture check.
    ASSERT_TRUE(
        Engine::FromJsonText(
            R"({"id": 1, "type": 22, "value": 1.1, "shards": 3, "icon": "Sprites/Cards/Speed"})", card)
            .ok);
    Morvent::Global::CardsManager().UseCards(Morvent::Matchmaking::EMatchMemberTeam::Team1, {&card});
    Engine::SceneObject* hands = body->FindChild("CameraRig/CameraEffects/Shaker/Camera/CardHands");
    Engine::SceneObject* weapons = body->FindChild("CameraRig/CameraEffects/Shaker/Camera/WeaponHolder");
    ASSERT_NE(hands, nullptr);
    // The weapons are put away as soon as the cards are used, before the round starts.
    EXPECT_FALSE(weapons->IsActive());
    Morvent::EventBus::RoundStarted.Invoke();
    EXPECT_TRUE(hands->IsActive());
    auto* face = hands->FindChild("CardFace")->GetComponent<Engine::Renderer>();
    ASSERT_NE(face, nullptr) << "the card hands need a face to show the card on";
    ASSERT_NE(card.Icon().Get(), nullptr);
    Engine::MaterialPropertyBlock block;
    // The picture is read from the renderer's property block, where it is set for this one
    // renderer, and not from the material.
    face->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture("_BaseMap"), card.Icon().Get()->GetTexture())
        << "the face shows the card's picture";
    // No event is fired by hand here: the glow goes out and the burst appears only if the clip
    // itself raises its break event.
    Frames(60);  // the break comes 0.8 s into the clip
    EXPECT_FALSE(hands->FindChild("WholeCardGlow")->IsActive());
    EXPECT_TRUE(hands->FindChild("BreakBurst")->IsActive());
    // The break at 0.8 s plus the delay of 1.1 s makes 1.9 s; the two waits add up to 2.5 s.
    Frames(90);
    EXPECT_FALSE(hands->IsActive());
    EXPECT_TRUE(weapons->IsActive());
}

TEST_F(AuthoredPlayerBody, ACarriedGunTremblesInTheWeaponHoldersShaker) {
    auto* inventory = body->GetComponentInChildren<Quenra::Vexhold::Inventory>();
    ASSERT_NE(inventory, nullptr);
    // The shaker is looked up on the inventory's own object, so both components have to sit on the
    // same holder.
    auto* shaker = inventory->Owner()->GetComponent<Quenra::Vexhold::CameraShaker>();
    ASSERT_NE(shaker, nullptr);
    ASSERT_NE(inventory->CreateAndAddItem(
                  Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Weapons/ServiceRifle")),
              nullptr);
    // The body starts without items being added by the test, and index 0 selects the rifle for
    // carrying.
    inventory->Switch(0);
    Frames(10);
    // The shakes are short, so the list stays filled only while new ones keep arriving.
    EXPECT_FALSE(shaker->Profiles().empty()) << "every physics step adds a short holding shake";
    // A profile in the list alone would not prove movement; the angle shows that the shake reaches
    // the holder's transform.
    EXPECT_GT(Engine::Quaternion::Angle(shaker->Owner()->GetTransform()->LocalRotation(),
                                        Engine::Quaternion::Identity()),
              0.0f)
        << "the holder turns with the tremor";
}
