// The weapons shop and the new-weapon reveal on their authored templates, tapped as a finger does: the
// tiles' looks, what a tap previews and selects, the unlock button's gates, a purchase from the tap to the
// reveal with its delayed steps, and the live preview each screen draws into its own texture.

#include "GameAssets/Scripts/UI/Screens/WeaponsScreenUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/UI/CurrencyIndicator.h"
#include "GameAssets/Scripts/UI/Screens/NewWeaponScreenUI.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/WeaponsScreenFixture.h"

using Morvent::UI::Screens::NewWeaponScreenUI;
using Morvent::UI::Screens::WeaponsScreenUI;
using Morvent::Weapons::WeaponContentUI;
using Morvent::Weapons::WeaponRenderScene;
using Morvent::Weapons::WeaponsManager;

namespace {

// Drives the shop and the reveal with taps, then compares three views of the result: the widgets,
// the stored record and the renderers the null backend logged for each preview texture. Renderer
// lists are compared sorted by address, because only which parts were drawn matters, not their
// order. The list is taken by value, so the caller's copy keeps its order. Since the backend
// reports the last frame, a frame must run between a change and a look at the drawing.
std::vector<Engine::Renderer*> Sorted(std::vector<Engine::Renderer*> list) {
    std::sort(list.begin(), list.end());
    return list;
}

// The ids of the tiles whose selection mark shows.
std::vector<int> MarkedTiles(const WeaponsScreenUI* shop) {
    // Returns every marked tile rather than the first, so comparing with a one-element list also
    // proves that no second mark is left on.
    std::vector<int> ids;
    for (const auto& tile : shop->weapons) {
        if (tile->selectedState->IsActive()) ids.push_back(tile->ID());
    }
    return ids;
}

// The index in the preview's models of the one shown, -1 when none or several are.
int ShownModel(const WeaponRenderScene* scene) {
    int shown = -1;
    for (std::size_t i = 0; i < scene->weapons.size(); ++i) {
        if (!scene->weapons[i]->IsActive()) continue;
        // A second active model makes the answer -1, so a switch that forgets to hide the old
        // model fails. The index is the weapon id minus one: weapon 2 is model 1.
        if (shown >= 0) return -1;
        shown = static_cast<int>(i);
    }
    return shown;
}

}  // namespace

TEST_F(WeaponsScreenTest, OpeningShowsTheSelectedWeaponsStatsMarkAndModelDrawnIntoThePreviewTexture) {
    // Weapon 2 is bought as well as selected, so the screen must follow the record and not simply
    // open on the first weapon.
    SetRecord(400, 0, {2}, 2);
    WeaponsScreenUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);

    EXPECT_EQ(shop->title->GetText(), "Compact SMG");
    EXPECT_FLOAT_EQ(shop->damageSlider->Value(), 40);
    EXPECT_EQ(shop->damageText->GetText(), "40");
    EXPECT_FLOAT_EQ(shop->fireRateSlider->Value(), 85);
    EXPECT_EQ(shop->fireRateText->GetText(), "85");
    EXPECT_FLOAT_EQ(shop->accuracySlider->Value(), 45);
    EXPECT_EQ(shop->accuracyText->GetText(), "45");
    EXPECT_EQ(MarkedTiles(shop), std::vector<int>{2});
    ASSERT_NE(shop->LastSelectedWeapon(), nullptr);
    EXPECT_EQ(shop->LastSelectedWeapon()->ID(), 2);

    // The preview: a 1024 x 1024 texture shown in the view, drawn by the preview's own camera, which sees
    // the SMG's model alone.
    Morvent::RenderSceneLoader* loader = shop->renderSceneLoader.Get();
    const std::shared_ptr<Engine::RenderTexture>& texture = loader->RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1024);
    EXPECT_EQ(texture->Height(), 1024);
    EXPECT_EQ(texture->DepthBits(), 16);
    EXPECT_EQ(texture->ColorBits(), 32);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(loader->rawImage->GetTexture(), texture);
    WeaponRenderScene* scene = shop->WeaponRenderScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(loader->GetRenderScene(), scene);
    EXPECT_EQ(scene->SceneCamera()->TargetTexture(), texture);
    EXPECT_EQ(ShownModel(scene), 1);
    // Draws a frame with the shown model before the backend is asked what went into the texture.
    Frames(1);
    const std::vector<Engine::Renderer*> model = ModelOf(scene, 2);
    // Without this, the comparison below could pass with two empty lists.
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(Sorted(DrawnPreview(loader)), Sorted(model));
    // A null target stands for the screen itself; the preview models may appear in their texture
    // only.
    for (Engine::Renderer* part : render->DrawnInto(nullptr)) {
        EXPECT_NE(part->Owner()->Layer(), Morvent::RenderScene::RenderSceneLayer)
            << part->Owner()->Name() << ": no screen camera draws the preview layer";
    }
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(WeaponsScreenTest, TilesShowTheOwnedLookOfOwnedWeaponsOnlyAndTheFakeTileTakesNoTaps) {
    SetRecord(400, 0, {2});
    WeaponsScreenUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->weapons.size(), 8u);
    int fakes = 0;
    for (const auto& tile : shop->weapons) {
        SCOPED_TRACE(tile->Owner()->Name());
        // Weapons 1 and 7 are owned from the start and 2 through the record above. The fake tile's
        // id matches none of them, so it must show the inactive look.
        const bool owned = tile->ID() == 1 || tile->ID() == 2 || tile->ID() == 7;
        EXPECT_EQ(tile->activeState->IsActive(), owned);
        EXPECT_EQ(tile->inactiveState->IsActive(), !owned);
        EXPECT_EQ(tile->Button()->Interactable(), !tile->IsFake());
        fakes += tile->IsFake() ? 1 : 0;
    }
    EXPECT_EQ(fakes, 1);

    // A purchase elsewhere refreshes every open tile of the bought weapon.
    WeaponContentUI* shotgun = shop->FindTile(3);
    // Makes sure the look really changes below.
    ASSERT_FALSE(shotgun->activeState->IsActive());
    // The test writes the record and raises the event itself, so the refresh is shown not to
    // depend on the shop's own unlock button. The record comes first because the tiles must find
    // the weapon owned when the event reaches them.
    Morvent::Saves::SavesManager::Instance().WeaponsData().PurchaseWeapon(3);
    Morvent::EventBus::WeaponPurchased.Invoke();
    EXPECT_TRUE(shotgun->activeState->IsActive());
    EXPECT_FALSE(shotgun->inactiveState->IsActive());
}

TEST_F(WeaponsScreenTest, EveryTapPreviewsItsWeaponAndOnlyAnOwnedPrimaryWeaponIsSelected) {
    SetRecord(400, 0, {2}, 1);
    WeaponsScreenUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    WeaponRenderScene* scene = shop->WeaponRenderScene();
    ASSERT_NE(scene, nullptr);
    // The steps run in order on one open shop, and each starts from the state the previous one
    // left. That is why the fake tile's row repeats the SMG values of the row before it.
    struct Step {
        int tile;  // 0: the fake tile
        const char* title;
        int model;  // weapon id whose model shows
        int selected;
    } steps[] = {
        {7, "Sidearm", 7, 1},       // owned, not primary: previewed only
        {3, "Pump Shotgun", 3, 1},  // primary, not owned: previewed only
        {2, "Compact SMG", 2, 2},   // owned primary: selected and saved
        {0, "Compact SMG", 2, 2},   // the fake tile takes no tap
        {1, "Service Rifle", 1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tile);
        // The tap itself runs two frames, so the preview drawing read below is already that of the
        // tapped weapon.
        Tap(shop->FindTile(step.tile));
        EXPECT_EQ(shop->title->GetText(), step.title);
        EXPECT_EQ(ShownModel(scene), step.model - 1);
        // Compares what was really drawn, which would catch a model switched on but not seen by
        // the preview camera.
        EXPECT_EQ(Sorted(DrawnPreview(shop->renderSceneLoader.Get())), Sorted(ModelOf(scene, step.model)));
        EXPECT_EQ(WeaponsManager::SelectedWeapon(), step.selected);
        EXPECT_EQ(MarkedTiles(shop), std::vector<int>{step.selected});
        // The stored selection must match after every step: a preview leaves the old id in the
        // record, a selection writes the new one at once.
        EXPECT_NE(StoredField("weaponsData").find("\"selectedWeapon\":" + std::to_string(step.selected)),
                  std::string::npos)
            << StoredField("weaponsData");
    }
}

// One row of the table: the record to start from and what the shop must then show. When shown is
// false, interactable and price are not checked; rankNeed always is, so an empty string there
// demands an empty label.
struct UnlockCase {
    const char* name;
    int points, hard;
    std::vector<int> bought;
    bool shown, interactable;
    const char* price;
    const char* rankNeed;
};

// Joins the shop fixture with the table rows, so each row runs as its own test with a fresh setup.
class UnlockButtonGates : public WeaponsScreenTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockButtonGates, TheButtonFollowsTheRankThePriceAndWhatIsLeftToSell) {
    const UnlockCase& c = GetParam();
    // The selected weapon stays at its default of 1, which is owned in every row.
    SetRecord(c.points, c.hard, c.bought);
    WeaponsScreenUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->UnlockButton()->Owner()->IsActive(), c.shown);
    if (c.shown) {
        EXPECT_EQ(shop->UnlockButton()->Interactable(), c.interactable);
        EXPECT_EQ(shop->unlockPriceText->GetText(), c.price);
    }
    EXPECT_EQ(shop->rankNeedText->GetText(), c.rankNeed);
}

// The rows sit on the edges of the rules: 399 against a price of 400 shows a disabled button,
// exactly 400 enables it, and 400 points are enough for rank 3 but not for rank 4. Too low a rank
// hides the button even with 5000 in hand. Row names become part of the test names, so they must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, UnlockButtonGates,
    ::testing::Values(
        UnlockCase{
            "RankTwoWhileTheFirstWeaponNeedsRankThree", 150, 5000, {}, false, false, "", "Requires rank 3"},
        UnlockCase{"OneCoinShort", 400, 399, {}, true, false, "400", ""},
        UnlockCase{"ExactlyThePriceAtExactlyTheRank", 400, 400, {}, true, true, "400", ""},
        UnlockCase{"RankThreeWhileTheSecondWeaponNeedsRankFour",
                   400,
                   5000,
                   {2},
                   false,
                   false,
                   "",
                   "Requires rank 4"},
        UnlockCase{"EverythingOwned", 10000, 5000, {2, 3, 4, 5, 6}, false, false, "", ""}),
    [](const ::testing::TestParamInfo<UnlockCase>& row) { return std::string(row.param.name); });

TEST_F(WeaponsScreenTest, BuyingSavesTheWeaponSpendsThePriceSelectsItAndRevealsItAfterTheDelays) {
    // Enough rank for weapon 2 and more than its price, so the remainder of 600 can be told apart
    // from both the start and the price.
    SetRecord(400, 1000);
    WeaponsScreenUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* balance = shop->Owner()->GetComponentInChildren<Morvent::UI::CurrencyIndicator>(true);
    ASSERT_NE(balance, nullptr) << "the shop shows the Hard balance";
    EXPECT_EQ(balance->currencyText->GetText(), Morvent::IntegerFormatter::FormatToShort(1000));

    Tap(shop->UnlockButton());
    // The whole field is compared as text, so field order matters too. The amount is 1 although
    // two weapons are listed, because the start weapon 1 was not bought.
    EXPECT_EQ(StoredField("weaponsData"),
              R"({"selectedWeapon":2,"purchasedWeapons":[1,2],"purchasedWeaponsAmount":1})");
    EXPECT_EQ(Morvent::Economy::CurrencyTypeExtensions::GetAmount(Morvent::Economy::ECurrencyType::Hard),
              600);
    EXPECT_NE(StoredField("currenciesData").find("600"), std::string::npos) << StoredField("currenciesData");
    WeaponContentUI* smg = shop->FindTile(2);
    EXPECT_TRUE(smg->activeState->IsActive());
    EXPECT_EQ(MarkedTiles(shop), std::vector<int>{2});
    EXPECT_EQ(shop->title->GetText(), "Compact SMG");
    // The next weapon needs rank 4: the button goes and stays gone.
    EXPECT_FALSE(shop->UnlockButton()->Owner()->IsActive());
    // The 400 points that allowed this purchase do not reach the next rank, so the button gives
    // way to the rank text.
    EXPECT_EQ(shop->rankNeedText->GetText(), "Requires rank 4");

    NewWeaponScreenUI* reveal = ui->GetScreen<NewWeaponScreenUI>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_NE(reveal->ShownParameters(), nullptr);
    ASSERT_NE(reveal->ShownParameters()->Weapon, nullptr);
    EXPECT_EQ(reveal->ShownParameters()->Weapon->ID(), 2);
    EXPECT_EQ(reveal->titleText->GetText(), "Compact SMG");
    // The loader hands out the general scene type; the cast yields null if the reveal loaded some
    // other kind of preview.
    auto* revealScene = dynamic_cast<WeaponRenderScene*>(reveal->renderSceneLoader->GetRenderScene());
    ASSERT_NE(revealScene, nullptr);
    EXPECT_EQ(ShownModel(revealScene), 1);
    EXPECT_TRUE(revealScene->animationObject->IsActive());

    // The sound, the effect and the continue button come after their delays, counted from the reveal's
    // creation in the tap's frame (frames of 0.125 s).
    double soundAt = -1, vfxAt = -1, buttonAt = -1;
    // Sixteen frames make 2 s, well past the longest delay of 1.2 s. Each time is noted once, at
    // the first frame where the step shows; -1 means not yet, and a step that never comes fails
    // its lower bound.
    for (int frame = 1; frame <= 16; ++frame) {
        Frames(1);
        const double elapsed = frame * 0.125;
        if (soundAt < 0 && Plays("Fanfare") > 0) soundAt = elapsed;
        if (vfxAt < 0 && reveal->vfx->IsActive()) vfxAt = elapsed;
        if (buttonAt < 0 && reveal->buttonRoot->IsActive()) buttonAt = elapsed;
    }
    // Counted over the full two seconds, so a repeated sound would show.
    EXPECT_EQ(Plays("Fanfare"), 1);
    EXPECT_GE(soundAt, 0.3);
    // A step can only show on a frame boundary, hence one frame of tolerance: 0.3 s is seen at
    // frame 3 (0.375), 0.5 s at frame 4 (0.5) and 1.2 s at frame 10 (1.25).
    EXPECT_LT(soundAt, 0.3 + 0.125);
    EXPECT_GE(vfxAt, 0.5);
    EXPECT_LT(vfxAt, 0.5 + 0.125);
    EXPECT_GE(buttonAt, 1.2);
    EXPECT_LT(buttonAt, 1.2 + 0.125);
    // The record held 600 right after the tap; the label is read only after these frames have
    // passed.
    EXPECT_EQ(balance->currencyText->GetText(), "600") << "the shown balance dropped by the price";

    Tap(reveal->continueButton.Get());
    EXPECT_TRUE(RunUntil([this] { return ui->GetScreen<NewWeaponScreenUI>() == nullptr; }));
    // The same object as before the purchase: the shop stayed open under the reveal and was not
    // rebuilt.
    EXPECT_EQ(ui->GetScreen<WeaponsScreenUI>(), shop);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(WeaponsScreenTest, TheShopAndTheRevealOnTopEachDrawTheirOwnPreviewWhichGoesWithTheScreen) {
    SetRecord(400, 1000);
    WeaponsScreenUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tap(shop->UnlockButton());
    NewWeaponScreenUI* reveal = ui->GetScreen<NewWeaponScreenUI>();
    ASSERT_NE(reveal, nullptr);
    // One more frame, so that both previews have been drawn since the reveal opened.
    Frames(1);

    Morvent::RenderSceneLoader* shopLoader = shop->renderSceneLoader.Get();
    Morvent::RenderSceneLoader* revealLoader = reveal->renderSceneLoader.Get();
    ASSERT_NE(shopLoader->GetRenderScene(), revealLoader->GetRenderScene());
    EXPECT_EQ(world->FindAll<WeaponRenderScene>().size(), 2u);
    EXPECT_EQ(render->LiveRenderTextures(), 2);
    // Each instance sits at the template's position moved by its loader's offset.
    EXPECT_FLOAT_EQ(shopLoader->GetRenderScene()->GetTransform()->Position().x, 1000);
    EXPECT_FLOAT_EQ(revealLoader->GetRenderScene()->GetTransform()->Position().x, 2000);
    EXPECT_FLOAT_EQ(revealLoader->GetRenderScene()->GetTransform()->Position().y, -500);
    const std::vector<Engine::Renderer*> inShop = DrawnPreview(shopLoader);
    const std::vector<Engine::Renderer*> inReveal = DrawnPreview(revealLoader);
    EXPECT_EQ(Sorted(inShop),
              Sorted(ModelOf(static_cast<WeaponRenderScene*>(shopLoader->GetRenderScene()), 2)));
    EXPECT_EQ(Sorted(inReveal),
              Sorted(ModelOf(static_cast<WeaponRenderScene*>(revealLoader->GetRenderScene()), 2)));
    // Both previews show weapon 2, so only the addresses tell the instances apart; one shared
    // renderer would mean one shared scene.
    for (Engine::Renderer* r : inShop) {
        EXPECT_EQ(std::find(inReveal.begin(), inReveal.end(), r), inReveal.end()) << "two instances";
    }

    // Hiding a screen clears its view, releases its texture and removes its instance.
    std::shared_ptr<Engine::RenderTexture> revealTexture = revealLoader->RenderTexture();
    // The texture pointer copied above keeps the object alive after its loader is gone, so its
    // released state can still be asked for. The live count then falls from 2 to 1, and to 0 with
    // the shop.
    ui->HideScreen<NewWeaponScreenUI>();
    ASSERT_TRUE(RunUntil([this] { return ui->GetScreen<NewWeaponScreenUI>() == nullptr; }));
    Frames(1);
    EXPECT_FALSE(revealTexture->IsCreated());
    EXPECT_EQ(render->LiveRenderTextures(), 1);
    EXPECT_EQ(world->FindAll<WeaponRenderScene>().size(), 1u);
    ui->HideScreen<WeaponsScreenUI>();
    ASSERT_TRUE(RunUntil([this] { return ui->GetScreen<WeaponsScreenUI>() == nullptr; }));
    Frames(1);
    EXPECT_EQ(render->LiveRenderTextures(), 0);
    EXPECT_TRUE(world->FindAll<WeaponRenderScene>().empty());
}

TEST_F(WeaponsScreenTest, ARevealGoneBeforeItsDelaysEndedDoesNothingLater) {
    // Shows the reveal directly, without a shop or a purchase, so any unlock sound could only come
    // from its own delayed steps.
    auto parameters = std::make_shared<NewWeaponScreenUI::Parameters>();
    parameters->Weapon = WeaponsManager::GetWeaponConfig(3);
    NewWeaponScreenUI* reveal = ui->ShowScreen<NewWeaponScreenUI>(parameters);
    ASSERT_NE(reveal, nullptr);
    reveal->Hide({});
    ASSERT_TRUE(RunUntil([this] { return ui->GetScreen<NewWeaponScreenUI>() == nullptr; }));
    // Two seconds, longer than all the delays, so a step left pending would have run by now and
    // played the sound or logged an error.
    Frames(16);
    EXPECT_EQ(Plays("Fanfare"), 0);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(WeaponsScreenTest, TheMainMenusWeaponsButtonOpensTheShop) {
    SetRecord(400, 0);
    Morvent::UI::Screens::MainMenuScreenUI* menu = ShowMenu(false);
    ASSERT_NE(menu, nullptr);
    // Waits until the menu is fully shown before tapping it.
    ASSERT_TRUE(RunUntil([menu] { return menu->IsShown(); }));
    Tap(menu->WeaponsButton());
    WeaponsScreenUI* shop = ui->GetScreen<WeaponsScreenUI>();
    ASSERT_NE(shop, nullptr);
    // The title of weapon 1, the default selection, shows that the shop opened filled in from the
    // record.
    EXPECT_EQ(shop->title->GetText(), "Service Rifle");
}
