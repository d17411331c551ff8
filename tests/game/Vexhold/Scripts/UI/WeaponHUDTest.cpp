// The weapon HUD and crosshair of an authored gun in the authored player body, driven by the firearm and
// the touch controls: the gun's name and rounds, the LOW AMMO and NO AMMO messages with the reload hint
// and the magazine count's colour, their fade after a reload tapped on the reload button, the crosshair
// at the hip and hidden while aiming, its gap following the spray, and its place over the muzzle's aim
// point, the HUD held over the screen while the gun turns and moves; the fire-mode message and the
// floating rectangle's rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "Vexhold/Scripts/UI/Crosshair.h"
#include "Vexhold/Scripts/UI/FloatingRect.h"
#include "Vexhold/Scripts/UI/WeaponHUD.h"
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Engine::Color;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;
using Quenra::Vexhold::Firearm;
using Quenra::Vexhold::WeaponHUD;

class WeaponHUDOnAGun : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Engine::Audio::UseNullBackend();
        Spawn(R"({"name": "Routines", "components": [{"type": "RoutinesHolder"}]})");
        Spawn(R"({"name": "Floor", "transform": {"localPosition": {"x": 0, "y": -0.5, "z": 0}},
            "components": [{"type": "BoxCollider", "size": {"x": 60, "y": 1, "z": 60}}]})");
        ASSERT_NE(LoadTouchControls(), nullptr);
        auto body = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Bodies/PlayerBody");
        ASSERT_NE(body, nullptr);
        player = Engine::Instantiate(body, Vector3{0, 0.95f, 0}, Engine::Quaternion::Identity());
        player->SetActive(true);
        auto* inventory = player->GetComponentInChildren<Quenra::Vexhold::Inventory>();
        Quenra::Vexhold::Item* item = inventory->CreateAndAddItem(
            Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Weapons/ServiceRifle"));
        ASSERT_NE(item, nullptr);
        inventory->Switch(0);
        gun = item->GetFirearm();
        ASSERT_NE(gun, nullptr);
        Frames(30);
        hud = gun->Owner()->GetComponentInChildren<WeaponHUD>();
        ASSERT_NE(hud, nullptr) << "the preset names its weapon HUD";
        crosshair = hud->GetCrosshairWidget();
        ASSERT_NE(crosshair, nullptr) << "the preset names its crosshair";
    }
    Engine::Text* Label(const char* path) const {
        return hud->Owner()->FindChild(path)->GetComponent<Engine::Text>();
    }
    void Tap(const char* control) {
        Touch(5, TouchPhase::Began, At(control));
        Frames(1);
        Touch(5, TouchPhase::Ended, At(control));
        Frames(1);
    }

    Engine::SceneObject* player = nullptr;
    Firearm* gun = nullptr;
    WeaponHUD* hud = nullptr;
    Quenra::Vexhold::Crosshair* crosshair = nullptr;
};

TEST_F(WeaponHUDOnAGun, ShowsTheGunItsMagazineAndItsPool) {
    EXPECT_EQ(Label("AmmoPanel/WeaponName")->GetText(), "ServiceRifle");
    EXPECT_EQ(Label("AmmoPanel/Magazine")->GetText(), "30");
    EXPECT_EQ(Label("AmmoPanel/Pool")->GetText(), "150");
    EXPECT_EQ(Label("AmmoPanel/AmmoName")->GetText(), "Rifle");
    // Names overwritten by anything else are shown again the next frame.
    Label("AmmoPanel/WeaponName")->SetText("");
    Label("AmmoPanel/AmmoName")->SetText("Other");
    Frames(1);
    EXPECT_EQ(Label("AmmoPanel/WeaponName")->GetText(), "ServiceRifle");
    EXPECT_EQ(Label("AmmoPanel/AmmoName")->GetText(), "Rifle");
    EXPECT_LT(hud->AmmoAlerts().Alpha(), 0.01f);
    EXPECT_EQ(hud->ReloadAlertAlpha(), 0.0f);
}

TEST_F(WeaponHUDOnAGun, WarnsOfALowAndAnEmptyMagazineAndClearsTheWarningsAfterAReload) {
    const Color white = Label("AmmoPanel/Magazine")->GetColor();
    gun->SetRemainingAmmoCount(9);  // 0.3 of 30
    Frames(60);
    EXPECT_EQ(Label("AmmoAlert")->GetText(), "LOW AMMO");
    EXPECT_GT(hud->AmmoAlerts().Alpha(), 0.99f);
    EXPECT_EQ(Label("AmmoAlert")->GetColor(), Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
    EXPECT_GT(hud->ReloadAlertAlpha(), 0.99f) << "the pool holds rounds to reload";
    EXPECT_GT(Label("AmmoPanel/Magazine")->GetColor().r, 0.99f);
    EXPECT_LT(Label("AmmoPanel/Magazine")->GetColor().g, 0.01f) << "the magazine count turns red";

    gun->SetRemainingAmmoCount(0);
    Frames(10);
    EXPECT_EQ(Label("AmmoAlert")->GetText(), "NO AMMO");
    EXPECT_EQ(Label("AmmoAlert")->GetColor(), Color(1, 0, 0, 1));

    Tap("ReloadButton");
    Frames(180);  // the empty reload takes 2.1 s, then the warnings fade
    ASSERT_EQ(gun->RemainingAmmoCount(), 30);
    EXPECT_EQ(Label("AmmoPanel/Pool")->GetText(), "120");
    EXPECT_LT(hud->AmmoAlerts().Alpha(), 0.01f) << "both warnings fade out";
    EXPECT_LT(hud->ReloadAlertAlpha(), 0.01f);
    EXPECT_NEAR(Label("AmmoPanel/Magazine")->GetColor().g, white.g, 0.01f);
}

TEST_F(WeaponHUDOnAGun, TheCrosshairShowsAtTheHipFollowsTheSprayAndHidesWhileAiming) {
    EXPECT_GT(crosshair->LinesAlpha(), 0.99f);
    EXPECT_GT(crosshair->DotAlpha(), 0.99f);
    EXPECT_NEAR(crosshair->Holder()->SizeDelta().x, gun->CurrentSpray() * 36.0f, 1e-3f);
    EXPECT_GT(crosshair->Holder()->SizeDelta().x, 10.0f) << "a visible gap at the hip";
    // A gap changed by anything else is put back to the spray's size.
    crosshair->Holder()->SetSizeDelta({3, 3});
    Frames(1);
    EXPECT_NEAR(crosshair->Holder()->SizeDelta().x, gun->CurrentSpray() * 36.0f, 1e-3f);

    Tap("AimButton");
    Frames(30);
    EXPECT_LT(crosshair->LinesAlpha(), 0.01f);
    EXPECT_LT(crosshair->DotAlpha(), 0.01f);
    Tap("AimButton");
    Frames(30);
    EXPECT_GT(crosshair->LinesAlpha(), 0.99f);
}

TEST_F(WeaponHUDOnAGun, TheCrosshairFloatsOverThePointTheMuzzleAimsAt) {
    Spawn(R"({"name": "Wall", "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 8}},
        "components": [{"type": "BoxCollider", "size": {"x": 10, "y": 6, "z": 0.2}}]})");
    Frames(2);
    const Engine::Transform* muzzle = gun->Muzzle();
    ASSERT_NE(muzzle, nullptr);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Where the muzzle's ray meets the wall, on the screen.
    const float along = (7.9f - muzzle->Position().z) / muzzle->Forward().z;
    const Vector3 aimed = camera->WorldToScreenPoint(muzzle->Position() + muzzle->Forward() * along);
    const Vector3 at = crosshair->GetTransform()->Position();
    EXPECT_NEAR(at.x, aimed.x, 1.0f);
    EXPECT_NEAR(at.y, aimed.y, 1.0f);
}

TEST_F(WeaponHUDOnAGun, TheHUDStaysOverTheScreenWhileThePlayerTurnsAndWalks) {
    Engine::Transform* panel = hud->Owner()->FindChild("AmmoPanel")->GetTransform();
    const Vector3 before = panel->Position();
    // A 90 pixel drag of the look area turns the view 90 degrees (one degree per reference pixel).
    const Vector2 look{1300, 700};
    Touch(1, TouchPhase::Began, look);
    Frames(1);
    Touch(1, TouchPhase::Moved, look + Vector2{20, 0});
    Frames(1);
    Touch(1, TouchPhase::Moved, look + Vector2{110, 0});
    Frames(1);
    Touch(1, TouchPhase::Ended, look + Vector2{110, 0});
    const Vector2 stick = At("MoveStick");
    Touch(2, TouchPhase::Began, stick);
    Frames(1);
    Touch(2, TouchPhase::Moved, stick + Vector2{0, 200});
    Frames(60);
    ASSERT_GT(Engine::Quaternion::Angle(gun->GetTransform()->Rotation(), Engine::Quaternion::Identity()),
              60.0f)
        << "the gun turned with the view";
    const Vector3 after = panel->Position();
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
    EXPECT_NEAR(panel->Right().x, 1.0f, 1e-4f) << "unturned";
}

// A HUD on a gun that holds still: what it does each frame is decided by the gun, the screen and the HUD's
// own pose, each of which may change alone.
TEST(WeaponHUDOnAStillGun, IsPutBackOverTheScreenWhenTheGunTheScreenOrAnythingElseMovesIt) {
    Engine::World world;
    Engine::Screen::ResetToHeadless();
    world.CreateScene("Scenes/Test", "Test");
    Engine::SceneObject* gunObject = Engine::SceneObject::Create("Gun");
    gunObject->GetTransform()->SetPosition({2, 1, 3});
    gunObject->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    Engine::SceneObject* hudObject = Engine::CreateUiObject("HUD", gunObject);
    hudObject->AddComponent<Engine::Canvas>();
    hudObject->AddComponent<WeaponHUD>();
    Engine::Transform* rect = hudObject->GetTransform();
    auto centred = [&](const char* step, Vector2 screen, float scale = 1.0f) {
        SCOPED_TRACE(step);
        const Vector3 at = rect->Position();
        EXPECT_NEAR(at.x, screen.x * 0.5f, 1e-3f);
        EXPECT_NEAR(at.y, screen.y * 0.5f, 1e-3f);
        EXPECT_NEAR(rect->Right().x, 1.0f, 1e-5f) << "unturned";
        EXPECT_NEAR(rect->LossyScale().x, scale, 1e-5f) << "the canvas's scale factor, whatever the gun's";
    };
    world.RunFrames(2);
    centred("still", {1920, 1080});
    rect->SetPosition({100, 100, 0});
    rect->SetRotation(Engine::Quaternion::Euler({0, 0, 30}));
    world.RunFrames(1);
    centred("the HUD moved by something else", {1920, 1080});
    // Moved again and put back unread, then the gun moves.
    rect->SetPosition({100, 100, 0});
    world.RunFrames(1);
    gunObject->GetTransform()->SetRotation(Engine::Quaternion::Euler({0, 40, 0}));
    gunObject->GetTransform()->SetPosition({-5, 0, 1});
    world.RunFrames(1);
    centred("the gun turned and moved", {1920, 1080});
    Engine::Screen::SetSize(2400, 1080);
    world.RunFrames(2);
    centred("a wider screen", {2400, 1080});
    Engine::Screen::SetSize(3840, 2160);
    world.RunFrames(2);
    centred("a larger screen, scale factor 2", {3840, 2160}, 2.0f);
    Engine::Screen::ResetToHeadless();
}

TEST_F(WeaponHUDOnAGun, TheHUDIsPutBackOverTheScreenWhenAnythingElseMovesItOrTheScreenChanges) {
    Engine::Transform* rect = hud->GetTransform();
    auto centred = [&](Vector2 screen) {
        const Vector3 at = rect->Position();
        EXPECT_NEAR(at.x, screen.x * 0.5f, 1e-3f);
        EXPECT_NEAR(at.y, screen.y * 0.5f, 1e-3f);
        EXPECT_NEAR(rect->Right().x, 1.0f, 1e-5f) << "unturned";
    };
    Frames(2);
    centred({1920, 1080});
    rect->SetPosition({100, 100, 0});
    rect->SetRotation(Engine::Quaternion::Euler({0, 0, 30}));
    Frames(1);
    centred({1920, 1080});
    rect->SetLocalScale({3, 3, 3});
    Frames(1);
    EXPECT_NEAR(rect->LossyScale().x, 1.0f, 1e-4f) << "the canvas's scale factor, whatever the gun's";
    Engine::Screen::SetSize(2400, 1080);
    Frames(2);
    centred({2400, 1080});
    Engine::Screen::ResetToHeadless();
}

TEST_F(WeaponHUDOnAGun, TheFireModeMessageNamesTheModeAndHidesAfterASecondAndAHalf) {
    hud->ShowFireModeAlert();
    EXPECT_EQ(Label("FireModeAlert/Label")->GetText(), "Fire Mode: Auto");
    EXPECT_FLOAT_EQ(hud->FireModeAlertAlpha(), 1.0f);
    Frames(85);
    EXPECT_FLOAT_EQ(hud->FireModeAlertAlpha(), 1.0f);
    Frames(10);
    EXPECT_EQ(hud->FireModeAlertAlpha(), 0.0f);
}

// The floating rectangle over a point: in front of the camera at its projection clamped to the screen,
// behind it at the side edge away from its mirrored projection (the edge on the point's own side).
TEST_F(WeaponHUDOnAGun, AFloatingRectangleClampsToTheScreenAndSticksToAnEdgeForAPointBehind) {
    Engine::SceneObject* marker = Spawn(R"({"name": "Marker", "components": [{"type": "Canvas"}],
        "children": [{"name": "Rect", "transform": {"type": "RectTransform"},
                      "components": [{"type": "FloatingRect", "targetType": 1}]}]})");
    auto* floating = marker->FindChild("Rect")->GetComponent<Quenra::Vexhold::FloatingRect>();
    const Engine::Transform* eye = Engine::Camera::Main()->GetTransform();
    struct Row {
        const char* name;
        Vector3 offset;  // in the camera's axes: right, up, forward
        float x;         // expected screen x; < 0: the projection's
        float y;
    };
    const Row rows[] = {
        {"ahead", {0, 0, 10}, -1, -1},
        {"far right", {100, 0, 10}, 1920, -1},
        {"far below", {0, -100, 10}, -1, 0},
        // Mirrored through the centre, a point behind on the left projects onto the right half.
        {"behind on the left", {-2, 0, -10}, 0, -1},
        {"behind on the right", {2, 0, -10}, 1920, -1},
    };
    for (const Row& row : rows) {
        const Vector3 world = eye->Position() + eye->Right() * row.offset.x + eye->Up() * row.offset.y +
                              eye->Forward() * row.offset.z;
        floating->position = world;
        Frames(1);
        const Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        const Vector3 at = floating->GetTransform()->Position();
        EXPECT_NEAR(at.x, row.x < 0 ? s.x : row.x, 0.5f) << row.name;
        EXPECT_NEAR(at.y, row.y < 0 ? std::clamp(s.y, 0.0f, 1080.0f) : row.y, 0.5f) << row.name;
    }
}
