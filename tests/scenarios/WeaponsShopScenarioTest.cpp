// The weapons shop in the real game, headless on the shipped assets, driven by an input script as a
// player's finger: from a record at rank 3 with 1,000 Hard, the main menu's WEAPONS button opens the shop,
// UNLOCK buys the Compact SMG (the reveal shows its model), CONTINUE closes the reveal, and two tile taps
// select the Service Rifle and then the SMG again. The shop's preview draws the selected model, the
// balance shown drops by the price, and every change is in the saved record.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/CurrencyIndicator.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewWeaponScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/WeaponsScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "GameAssets/Scripts/Weapons/WeaponRenderScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderNull.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"
#include "tests/scenarios/GameScenario.h"

using Morvent::UI::Screens::NewWeaponScreenUI;
using Morvent::UI::Screens::WeaponsScreenUI;
using Morvent::Weapons::WeaponRenderScene;

namespace {

// Frames of 1/60 s; reference pixels from the bottom-left corner. The menu has shown by frame 600.
constexpr const char* kScript = R"(# frame, finger, phase, x, y
620 0 began 522 128
622 0 ended 522 128
# UNLOCK, under the preview
680 0 began 1410 99
682 0 ended 1410 99
# CONTINUE on the reveal, once it has appeared (1.2 s)
780 0 began 960 155
782 0 ended 960 155
# the Service Rifle's tile, then the Compact SMG's
840 0 began 270 820
842 0 ended 270 820
870 0 began 710 820
872 0 ended 710 820
)";

std::vector<Engine::Renderer*> Sorted(std::vector<Engine::Renderer*> list) {
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<Engine::Renderer*> ModelOf(WeaponRenderScene* scene, int id) {
    return Sorted(
        scene->weapons[static_cast<std::size_t>(id - 1)]->GetComponentsInChildren<Engine::Renderer>(true));
}

}  // namespace

// The record in a store of the test's own, read back as stored.
class WeaponsShopScenario : public Morvent::Tests::GameScenario {
protected:
    WeaponsShopScenario() : GameScenario(7) {}

    void SetUp() override {
        GameScenario::SetUp();
        folder = std::filesystem::temp_directory_path() / ("morvent-shop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Render::InstallBackend(nullptr);
        store = std::make_unique<Engine::Preferences>(folder);
        Morvent::Saves::SavesManager::UseStore(*store);

        // Rank 3 (400 points) with 1,000 Hard; the tutorials are done, so none covers the menu.
        Morvent::Saves::SavesManager& record = Morvent::Saves::SavesManager::Instance();
        record.RanksData().AddPlayerPoints(400);
        for (int type = 0; type < 4; ++type) {
            record.TutorialsData().completedTutorials.push_back(
                static_cast<Morvent::Tutorials::ETutorialType>(type));
        }
        record.Save();
        Morvent::Economy::CurrencyTypeExtensions::Add(Morvent::Economy::ECurrencyType::Hard, 1000);
    }
    void TearDown() override {
        GameScenario::TearDown();
        store.reset();
        std::filesystem::remove_all(folder);
    }

    // One root field of the record as stored, in compact form.
    std::string StoredField(const std::string& key) const {
        const Engine::JsonParseResult parsed = Engine::JsonParse(store->GetString("Progress"));
        if (!parsed.ok) return "";
        const Engine::JsonValue* field = parsed.value.Find(key);
        return field != nullptr ? Engine::JsonWrite(*field) : "";
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
};

TEST_F(WeaponsShopScenario, AFingerBuysTheNextWeaponSeesItRevealedAndSelectsItAgainAfterAnother) {
    Engine::World world;
    world.SetFrameTime(1.0f / 60.0f);
    std::string error;
    ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
    Engine::InputScript script;
    ASSERT_TRUE(Engine::InputScript::Parse(kScript, script, error)) << error;
    Engine::InputSystem::Get().PlayScript(script);
    Engine::NullRenderBackend* render = Engine::Render::NullBackend();
    ASSERT_NE(render, nullptr);
    Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
    ASSERT_NE(ui, nullptr);

    world.RunFrames(660);
    WeaponsScreenUI* shop = ui->GetScreen<WeaponsScreenUI>();
    ASSERT_NE(shop, nullptr) << "WEAPONS opened the shop";
    EXPECT_TRUE(shop->IsShown());
    WeaponRenderScene* preview = shop->WeaponRenderScene();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Owner()->GetScene(), world.GetScene(1)) << "the preview lives in the main-menu scene";
    EXPECT_EQ(Sorted(render->DrawnInto(shop->renderSceneLoader->RenderTexture().get())), ModelOf(preview, 1));
    auto* balance = shop->Owner()->GetComponentInChildren<Morvent::UI::CurrencyIndicator>(true);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->currencyText->GetText(), Morvent::IntegerFormatter::FormatToShort(1000));

    world.RunFrames(80);  // frame 740: the reveal is up
    NewWeaponScreenUI* reveal = ui->GetScreen<NewWeaponScreenUI>();
    ASSERT_NE(reveal, nullptr) << "UNLOCK bought a weapon";
    EXPECT_EQ(reveal->titleText->GetText(), "Compact SMG");
    auto* revealScene = dynamic_cast<WeaponRenderScene*>(reveal->renderSceneLoader->GetRenderScene());
    ASSERT_NE(revealScene, nullptr);
    EXPECT_TRUE(revealScene->animationObject->IsActive());
    EXPECT_EQ(Sorted(render->DrawnInto(reveal->renderSceneLoader->RenderTexture().get())),
              ModelOf(revealScene, 2));
    EXPECT_EQ(balance->currencyText->GetText(), "600") << "the balance shown dropped by the price";

    world.RunFrames(120);  // frame 860: the reveal is gone and the rifle was tapped
    EXPECT_EQ(ui->GetScreen<NewWeaponScreenUI>(), nullptr) << "CONTINUE closed the reveal";
    EXPECT_EQ(shop->title->GetText(), "Service Rifle");
    EXPECT_EQ(Sorted(render->DrawnInto(shop->renderSceneLoader->RenderTexture().get())), ModelOf(preview, 1));
    EXPECT_NE(StoredField("weaponsData").find("\"selectedWeapon\":1"), std::string::npos);

    world.RunFrames(40);  // frame 900: the SMG was tapped again
    EXPECT_EQ(shop->title->GetText(), "Compact SMG");
    EXPECT_EQ(Sorted(render->DrawnInto(shop->renderSceneLoader->RenderTexture().get())), ModelOf(preview, 2));
    EXPECT_EQ(StoredField("weaponsData"),
              R"({"selectedWeapon":2,"purchasedWeapons":[1,2],"purchasedWeaponsAmount":1})");
    EXPECT_EQ(Morvent::Economy::CurrencyTypeExtensions::GetAmount(Morvent::Economy::ECurrencyType::Hard),
              600);
    EXPECT_NE(StoredField("currenciesData").find("600"), std::string::npos) << StoredField("currenciesData");

    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << [&] {
        std::string all;
        for (const Engine::LogLine& line : log.Lines())
            if (line.level == Engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }();
    Morvent::Startup::Shutdown(world);
}
