// Attachments of a gun: multipliers as products of the selected attachments' percentages (exactly 1 with
// none), models shown only while selected, the sight presets cycled into the weapon motion, the muzzle's
// sound and effects, the magazine overriding the magazine cards, the laser's beam and dot, the switching
// broadcast, and the selection kept under "<preset>.sight" and its sibling preference keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameAssets/Scripts/Cards/ECardType.h"
#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Weapons/Attachments/AttachmentSwitching.h"
#include "Vexhold/Scripts/Weapons/Attachments/LaserSight.h"
#include "Vexhold/Scripts/Weapons/FPSMotion.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/storage/Preferences.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Engine::Vector3;
using Quenra::Vexhold::FirearmAttachmentsManager;

namespace {

// Every kind of attachment under the gun; each model child is named after its attachment.
constexpr const char* kAttachments = R"(,
    {"name": "RedDot", "components": [{"type": "Attachment", "Name": "RedDot"},
        {"type": "AttachmentSight", "presets": [
            {"fieldOfView": 45, "aimDownSightSpeed": 6, "position": {"x": 0, "y": -0.1, "z": 0}},
            {"fieldOfView": 30, "aimDownSightSpeed": 4, "position": {"x": 0, "y": -0.2, "z": 0}},
            {"fieldOfView": 20, "aimDownSightSpeed": 2, "position": {"x": 0, "y": -0.3, "z": 0}}]},
        {"type": "AttachementBehavior", "m_spread": 80}],
     "children": [{"name": "RedDotModel"}]},
    {"name": "Compensator", "components": [{"type": "Attachment", "Name": "Compensator"},
        {"type": "AttachmentMuzzle"}, {"type": "AttachementBehavior", "m_spread": 125, "m_recoil": 50}],
     "children": [{"name": "CompensatorModel"}]},
    {"name": "Silencer", "components": [{"type": "Attachment", "Name": "Silencer"},
        {"type": "AttachmentMuzzle", "muzzleEffects": [30]},
        {"type": "AttachementBehavior", "m_damage": 90, "m_range": 125, "m_muzzleVelocity": 80}],
     "children": [{"id": 30, "name": "Smoke", "components": [{"type": "ParticleSystem"}]}]},
    {"name": "ExtMag", "components": [{"type": "Attachment", "Name": "ExtMag"},
        {"type": "AttachmentMagazine", "capacity": 40}], "children": [{"name": "ExtMagModel"}]},
    {"name": "Stock", "components": [{"type": "Attachment", "Name": "Stock"}, {"type": "AttachmentStock"}],
     "children": [{"name": "StockModel"}]},
    {"name": "Laser", "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 0}},
     "components": [{"type": "Attachment", "Name": "Laser"},
        {"type": "LaserSight", "dot": 41, "range": 42, "line": 43}],
     "children": [{"id": 41, "name": "Dot"},
                  {"id": 42, "name": "RangeEnd", "transform": {"localPosition": {"x": 0, "y": 0, "z": 50}}},
                  {"id": 43, "name": "Beam", "components": [{"type": "LineRenderer"}]}]})";

}  // namespace

// Tests select attachments by writing an attachment's Name into the manager's public fields.
// Multipliers follow at once, whereas models, effects, magazine capacity and sight settings are
// taken over during a frame, which is why those checks come after Frames.
class Attachments : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // Selections are saved to and loaded from this store, so the manager is pointed at the
        // fixture's own one before a match creates the gun; the default preferences stay
        // untouched.
        FirearmAttachmentsManager::UseStore(*store);
        // A spray of zero amount keeps the shots straight from the hip and while aiming, so a hit
        // lands where the test expects and its damage can be calculated.
        auto still = std::make_shared<Quenra::Vexhold::SprayPattern>();
        still->amount = 0.0f;
        preset->sprayPattern = still;
        preset->aimSprayPattern = still;
        preset->damage = 20.0f;
    }
    void TearDown() override {
        // The manager goes back to the default store before the base fixture tears down, so it no
        // longer refers to the fixture's store by then.
        FirearmAttachmentsManager::UseStore(Engine::Preferences::Default());
        WeaponTest::TearDown();
    }
    // Called by the tests and not by SetUp, so that a test can change the preset or the gun's
    // children first. Both fragments begin with a comma because they are spliced into JSON lists
    // that already have entries.
    void Start() { StartMatch(90, R"(, {"type": "FPSMotion"})", kAttachments); }
    FirearmAttachmentsManager* Manager() const { return Gun()->AttachmentsManager(); }
    // The path runs through object names below the gun, such as "RedDot/RedDotModel", so renaming
    // an entry in kAttachments breaks these lookups.
    SceneObject* Child(const char* path) const { return Gun()->Owner()->FindChild(path); }
};

TEST_F(Attachments, WithNothingSelectedEveryMultiplierIsExactlyOneAndNoModelShows) {
    Start();
    FirearmAttachmentsManager* m = Manager();
    // Three attachments carry a behaviour: RedDot, Compensator and Silencer. ExtMag, Stock and
    // Laser have none and add no factor.
    ASSERT_EQ(m->BehaviorCount(), 3);
    // The comparison is exact on purpose: with no percentage multiplied in, no rounding can move
    // the result away from 1.
    for (float value : {m->damage(), m->spread(), m->fireRate(), m->range(), m->muzzleVelocity(), m->recoil(),
                        m->visualRecoil(), m->aimSpeed()}) {
        EXPECT_EQ(value, 1.0f);
    }
    EXPECT_FALSE(Child("RedDot/RedDotModel")->IsActive());
    EXPECT_FALSE(Child("Stock/StockModel")->IsActive());
    EXPECT_EQ(m->GetAttachmentsCount(), 0);
}

// A percentage becomes a factor by dividing by 100, and a selected attachment that doesn't set a
// value leaves it alone. RedDot's 80 and Compensator's 125 give a spread of 0.8 * 1.25 = 1, and
// only the Compensator's 50 acts on the recoil, giving 0.5.
TEST_F(Attachments, MultipliersAreProductsOfTheSelectedPercentagesAndReachTheShot) {
    Start();
    FirearmAttachmentsManager* m = Manager();
    m->sight = "RedDot";
    m->muzzle = "Compensator";
    EXPECT_FLOAT_EQ(m->spread(), 0.8f * 1.25f);
    EXPECT_FLOAT_EQ(m->recoil(), 0.5f);
    EXPECT_EQ(m->damage(), 1.0f) << "the unselected silencer counts for nothing";
    // The multipliers above were right without a frame; the models need one, because they are
    // switched during the update.
    Frames(1);
    EXPECT_TRUE(Child("RedDot/RedDotModel")->IsActive());
    EXPECT_TRUE(Child("Compensator/CompensatorModel")->IsActive());

    // One field holds one muzzle, so the Silencer replaces the Compensator and its 125 leaves the
    // spread, which falls back to RedDot's 0.8.
    m->muzzle = "Silencer";
    EXPECT_FLOAT_EQ(m->damage(), 0.9f);
    EXPECT_FLOAT_EQ(m->spread(), 0.8f);
    EXPECT_EQ(m->GetAttachmentsCount(), 2);
    PlaceBot(5, {0, 0.6f, 10.2f});  // a torso hit at 10
    Gun()->Fire();
    // The factor f falls smoothly from 1 at the muzzle to 0 at the preset's range and is applied
    // twice. At half the range f is 0.5 * (1 - 0.75 + 0.25) = 0.25, so a shot of 20 would do 20 *
    // 0.0625 * 0.9 = 1.125. The expected value uses the preset's own range, without the Silencer's
    // 125 percent.
    const float t = 10.0f / preset->range;
    const float f = (1 - t) * (1 - 3 * t * t + 2 * t * t * t);
    EXPECT_NEAR(100.0f - BotHealth(5), 20.0f * f * f * 0.9f, 1e-3f);
}

TEST_F(Attachments, ASelectedMuzzleReplacesTheShotSoundAndTheMuzzleEffects) {
    // The sound goes into the preset before the match starts, so it is there when the gun is
    // created.
    preset->fire = std::make_shared<Quenra::Vexhold::AudioProfile>();
    StartMatch(
        90, "",
        std::string(R"(, {"name": "Flash", "components": [{"type": "ParticleSystem"}]})") + kAttachments);
    EXPECT_EQ(Gun()->CurrentFireAudio(), preset->fire);
    // Read before a muzzle is selected, because the selection replaces this list. The two entries
    // are Flash and Smoke: the Silencer's particle system also lies under the gun and counts until
    // the muzzle takes over.
    const std::size_t ownEffects = Gun()->VFX().size();
    Manager()->muzzle = "Silencer";
    Frames(1);
    EXPECT_EQ(Gun()->CurrentFireAudio(), nullptr) << "a muzzle without a sound leaves the gun silent";
    // The Silencer names object 30 as its effect, which is Smoke, so Flash drops out of the list.
    ASSERT_EQ(Gun()->VFX().size(), 1u);
    EXPECT_EQ(Gun()->VFX()[0]->Owner()->Name(), "Smoke");
    EXPECT_EQ(ownEffects, 2u) << "the gun's own effects: every particle system under it";
}

TEST_F(Attachments, AMagazineAttachmentOverridesTheBigMagazineCardOnTheNextFrame) {
    Start();
    UseCard(Morvent::Cards::ECardType::BigMagazine, 1.0f);
    // The card's 120 is asserted first, so the 40 that follows is shown to override the card and
    // not merely to stand in for its absence.
    ASSERT_EQ(Gun()->MagazineCapacity(), 120);
    Manager()->magazine = "ExtMag";
    Frames(1);
    EXPECT_EQ(Gun()->MagazineCapacity(), 40);
    // The rounds are checked one frame after the capacity, which gives the clamp an update that
    // already sees the new limit of 40.
    Frames(1);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 40) << "the magazine is clamped to the new capacity";
}

// Field of view, aiming speed and aim offset of the chosen preset are copied into the weapon
// motion together, starting with the first preset.
TEST_F(Attachments, ASightWithThreePresetsCyclesThemIntoTheWeaponMotion) {
    Start();
    Manager()->sight = "RedDot";
    Quenra::Vexhold::FPSMotion* motion = Gun()->GetMotion();
    ASSERT_NE(motion, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(motion->aimFieldOfView, 45.0f);
    // The switch input is set once and left on, so each following frame moves one preset further:
    // 45, then 30, 20, back to 45 and on to 30. The loop therefore ends on the second preset,
    // whose offset of -0.2 and speed of 4 are checked below.
    Gun()->GetItemInput()->sightModeSwitchInput = true;
    const float seen[] = {30.0f, 20.0f, 45.0f, 30.0f};
    for (float fieldOfView : seen) {
        Frames(1);
        EXPECT_FLOAT_EQ(motion->aimFieldOfView, fieldOfView);
    }
    EXPECT_FLOAT_EQ(motion->aimOffcet.y, -0.2f);
    EXPECT_FLOAT_EQ(motion->aimSpeed, 4.0f);
}

TEST_F(Attachments, TheLaserEndsAtItsRangeInTheOpenAndShowsItsDotOnAWall) {
    Start();
    Manager()->laser = "Laser";
    Frames(1);
    auto* beam = Child("Laser/Beam")->GetComponent<Engine::LineRenderer>();
    EXPECT_FALSE(Child("Laser/Dot")->IsActive());
    // With nothing in the way, the beam's second point lies at the RangeEnd object, 50 ahead of
    // the laser.
    EXPECT_NEAR(beam->GetPosition(1).z, 50.0f, 1e-3f);

    SceneObject* wall = SceneObject::Create("Wall");
    // The wall is 1 deep and centred at 10.5, so its near face lies at 10, where both the dot and
    // the end of the beam are expected.
    wall->GetTransform()->SetPosition({0, 3.0f, 10.5f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 1});
    // The laser finds the wall through the physics world, so the new collider is synchronised
    // before the next frame casts the beam.
    SyncPhysics();
    Frames(1);
    EXPECT_TRUE(Child("Laser/Dot")->IsActive());
    EXPECT_NEAR(Child("Laser/Dot")->GetTransform()->Position().z, 10.0f, 1e-3f);
    EXPECT_NEAR(beam->GetPosition(1).z, 10.0f, 1e-3f);
    // The dot's up axis is turned onto the normal of the surface it hits; the wall faces back
    // towards the gun, hence (0, 0, -1).
    EXPECT_NEAR((Child("Laser/Dot")->GetTransform()->Up() - Vector3(0, 0, -1)).Magnitude(), 0.0f, 1e-3f);

    // The marker works on an object that already exists: the wall keeps its collider, and the next
    // frame no longer stops the beam there.
    wall->AddComponent<Quenra::Vexhold::IgnoreLaserDetection>();
    Frames(1);
    EXPECT_FALSE(Child("Laser/Dot")->IsActive()) << "the beam passes a marked object";
}

// The switcher writes a choice straight into the manager of the held gun and then raises a static
// event, once per switch.
TEST_F(Attachments, TheSwitcherBroadcastsItsChoicesAndOnlyOneSwitcherStays) {
    Start();
    auto* switcher = SceneObject::Create("Switcher")->AddComponent<Quenra::Vexhold::AttachmentSwitching>();
    // The second switcher finds the first one registered and gives way with its whole object; the
    // object is gone after the next frame.
    SceneObject::Create("Switcher2")->AddComponent<Quenra::Vexhold::AttachmentSwitching>();
    int switches = 0;
    const auto token = Quenra::Vexhold::AttachmentSwitching::OnSwitch.Add([&] { ++switches; });
    switcher->SwitchSight("RedDot");
    switcher->SwitchStock("Stock");
    // The event is static and outlives this test, while the listener captures a local counter by
    // reference, so it has to be removed before the test ends.
    Quenra::Vexhold::AttachmentSwitching::OnSwitch.Remove(token);
    EXPECT_EQ(Manager()->sight, "RedDot");
    EXPECT_EQ(Manager()->stock, "Stock");
    EXPECT_EQ(switches, 2);
    Frames(1);
    EXPECT_EQ(world->FindObject("Switcher2"), nullptr);
    EXPECT_EQ(Quenra::Vexhold::AttachmentSwitching::Instance(), switcher);
}

// Saving, resetting and loading all work on the sight, muzzle, magazine and laser. The stock is
// left out of all three and is not counted by GetAttachmentsCount either, which is why the count
// is 0 after the reset while "Stock" is still selected.
TEST_F(Attachments, TheSelectionIsKeptUnderThePresetNameWithFourSuffixesAndTheStockIsNot) {
    Start();
    FirearmAttachmentsManager* m = Manager();
    m->sight = "RedDot";
    m->muzzle = "Silencer";
    m->magazine = "ExtMag";
    m->laser = "Laser";
    m->stock = "Stock";
    m->SaveAttachments();
    EXPECT_EQ(store->GetString("TestRifle.sight"), "RedDot");
    EXPECT_EQ(store->GetString("TestRifle.muzzle"), "Silencer");
    EXPECT_EQ(store->GetString("TestRifle.magazine"), "ExtMag");
    EXPECT_EQ(store->GetString("TestRifle.laser"), "Laser");
    EXPECT_FALSE(store->HasKey("TestRifle.stock"));

    m->ResetAttachments();
    EXPECT_EQ(m->GetAttachmentsCount(), 0);
    EXPECT_EQ(m->stock, "Stock") << "a reset keeps the stock";
    // The reset also removes the saved key, so the old choice can't return with the next load.
    EXPECT_FALSE(store->HasKey("TestRifle.sight"));

    // Just one key is written back, and the stock is changed in memory, so the load shows three
    // things at once: a stored value is taken, a missing one clears its field, and the stock is
    // not touched.
    store->SetString("TestRifle.sight", "RedDot");
    m->stock = "Other";
    m->LoadAttachments();
    EXPECT_EQ(m->sight, "RedDot");
    EXPECT_EQ(m->muzzle, "") << "a missing key loads as nothing";
    EXPECT_EQ(m->stock, "Other");
}
