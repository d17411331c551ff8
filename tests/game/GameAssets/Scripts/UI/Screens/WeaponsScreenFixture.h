#pragma once
// The weapons shop on its authored screens: the menu fixture's services, the authored weapons screen,
// new-weapon reveal and weapon preview templates, the shipped weapon bank and shop configuration, the
// null render backend (which records what each preview camera drew), and a sound bank that adds the
// unlock sound (55, clip "Fanfare") to the test sounds. Taps go through the UI's pointer dispatch at the
// centre of the laid-out widget.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/UI/Screens/NewWeaponScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/WeaponsScreenUI.h"
#include "GameAssets/Scripts/Weapons/WeaponContentUI.h"
#include "GameAssets/Scripts/Weapons/WeaponRenderScene.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "GameAssets/Scripts/Weapons/WeaponsParameters.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderNull.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Json.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

class WeaponsScreenTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Engine::Render::InstallBackend(nullptr);
        render = Engine::Render::NullBackend();
        ASSERT_NE(render, nullptr);
        PutBankWithUnlockSound();
        for (const char* path : {"Screens/WeaponsScreenUI", "Screens/NewWeaponScreenUI",
                                 "Templates/Preview/WeaponRenderScene"}) {
            Engine::Resources::Put(path, nullptr);
            std::shared_ptr<Engine::ObjectTemplate> authored =
                Engine::Resources::Load<Engine::ObjectTemplate>(path);
            ASSERT_NE(authored, nullptr) << path;
            PutAsset(path, authored);
        }
        Morvent::Weapons::WeaponsParameters::ReleaseInstance();
        Morvent::Weapons::WeaponsBank::ReleaseInstance();
        Morvent::Weapons::WeaponsManager::Initialize();
        ASSERT_NE(Morvent::Weapons::WeaponsBank::Instance(), nullptr);
    }
    void TearDown() override {
        MenuTest::TearDown();
        Engine::Resources::Put("Tests/Clips/Fanfare", nullptr);
        Morvent::Weapons::WeaponsParameters::ReleaseInstance();
        Morvent::Weapons::WeaponsBank::ReleaseInstance();
        Engine::Render::InstallBackend(nullptr);
    }

    void PutBankWithUnlockSound() {
        Engine::Resources::Put("Tests/Clips/Fanfare", Engine::AudioClip::Silent("Fanfare", 1.0f));
        auto bank = std::make_shared<Morvent::Audio::AudioBank>();
        const Engine::ReadResult read = Engine::FromJsonText(R"({"items": [
            {"id": 1, "name": "Beep", "soundList": ["Tests/Clips/Beep"]},
            {"id": 55, "name": "Fanfare", "soundList": ["Tests/Clips/Fanfare"]}]})",
                                                             *bank);
        ASSERT_TRUE(read.ok) << read.error;
        Morvent::Audio::AudioBank::ReleaseInstance();
        Engine::Resources::Put(Morvent::Audio::AudioBank::ResourcePath(), bank);
        ASSERT_EQ(Morvent::Audio::AudioBank::Instance(), bank.get());
    }

    // The player has `points` rank points and `hard` Hard currency; owns the shop's start weapons plus
    // `bought` (in purchase order) and has `selected` selected.
    static void SetRecord(int points, int hard, std::vector<int> bought = {}, int selected = 1) {
        SetStanding(points, points);
        Morvent::Economy::CurrencyTypeExtensions::Add(
            Morvent::Economy::ECurrencyType::Hard, hard - Morvent::Economy::CurrencyTypeExtensions::GetAmount(
                                                              Morvent::Economy::ECurrencyType::Hard));
        Morvent::Weapons::WeaponsData& data = Morvent::Saves::SavesManager::Instance().WeaponsData();
        for (int id : bought) data.PurchaseWeapon(id);
        data.SelectWeapon(selected);
    }

    // Shows the weapons screen and runs frames until it takes touches.
    Morvent::UI::Screens::WeaponsScreenUI* OpenShop() {
        auto* screen = ui->ShowScreen<Morvent::UI::Screens::WeaponsScreenUI>();
        EXPECT_NE(screen, nullptr);
        if (screen) {
            EXPECT_TRUE(RunUntil([screen] { return screen->IsShown(); }));
        }
        return screen;
    }

    // A finger's tap at the centre of `widget`'s rectangle as laid out on screen.
    void Tap(const Engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        auto* rect = widget->Owner()->GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << widget->Owner()->Name();
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, centre);
        Frames(1);
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, centre);
        Frames(1);
    }

    // The renderers of the model of weapon `id` in a preview scene.
    static std::vector<Engine::Renderer*> ModelOf(Morvent::Weapons::WeaponRenderScene* scene, int id) {
        return scene->weapons[static_cast<std::size_t>(id - 1)]->GetComponentsInChildren<Engine::Renderer>(
            true);
    }

    // What the last frame drew into the texture of `screen`'s preview loader.
    std::vector<Engine::Renderer*> DrawnPreview(const Morvent::RenderSceneLoader* loader) const {
        return render->DrawnInto(loader->RenderTexture().get());
    }

    // The compact text of one root field of the stored progress record ("" when nothing is stored).
    std::string StoredField(const std::string& key) const {
        const Engine::JsonParseResult parsed = Engine::JsonParse(progress.Stored());
        if (!parsed.ok) return "";
        const Engine::JsonValue* field = parsed.value.Find(key);
        return field != nullptr ? Engine::JsonWrite(*field) : "";
    }

    Engine::NullRenderBackend* render = nullptr;
};
