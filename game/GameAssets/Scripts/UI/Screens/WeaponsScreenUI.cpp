/*
 * Routes taps, purchases and the first display of the weapons screen through one path:
 * OnWeaponClicked decides on selection, then Preview fills the title, stats and model. Show must
 * fetch the render scene before it taps the selected tile, because Preview passes the model to
 * that scene. A purchase goes through the same tap, then opens the reveal screen. The unlock
 * button is refreshed separately by UpdateUnlockButton, at creation and after each purchase
 * attempt.
 */
#include "GameAssets/Scripts/UI/Screens/WeaponsScreenUI.h"

#include <memory>

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/UI/Screens/NewWeaponScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::UI::Screens::WeaponsScreenUI)

namespace Morvent::UI::Screens {

using Weapons::WeaponContentUI;
using Weapons::WeaponsManager;

std::string WeaponsScreenUI::FormatRankNeed(const std::string& format, int rank) {
    std::string out;
    out.reserve(format.size() + 4);
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Near the end of the string compare looks at fewer than three characters, so a cut-off
        // "{0" does not match and is copied as it stands. With rank 12, "Rank {0}" becomes "Rank
        // 12".
        if (format.compare(i, 3, "{0}") == 0) {
            out += std::to_string(rank);
            // Skips two characters here and the third through the loop's own increment.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

void WeaponsScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (backButton) backButton->Clicked.Add(this, &WeaponsScreenUI::OnBackClicked);
    if (unlockButton) unlockButton->Clicked.Add(this, &WeaponsScreenUI::OnUnlockButtonClicked);
    for (const Engine::Ref<WeaponContentUI>& tile : weapons) {
        if (!tile) continue;
        // Each handler holds its own reference to its tile; a null result at click time is ignored
        // by OnWeaponClicked.
        Engine::Ref<WeaponContentUI> tapped = tile;
        tile->Clicked.Add([this, tapped] { OnWeaponClicked(tapped.Get()); }, this);
    }
    UpdateUnlockButton();
}

void WeaponsScreenUI::Show(ScreenParametersPtr parameters) {
    ScreenUI::Show(std::move(parameters));
    // Cleared first, so a show without a usable loader does not keep the scene of an earlier show.
    weaponRenderScene = nullptr;
    if (renderSceneLoader) {
        weaponRenderScene = dynamic_cast<Weapons::WeaponRenderScene*>(renderSceneLoader->GetRenderScene());
    }
    if (!weaponRenderScene) {
        Engine::Log::Error(Owner()->Name() +
                           ": the preview loader holds no WeaponRenderScene; the weapons show no model.");
    }
    const int selected = WeaponsManager::SelectedWeapon();
    // Going through the tap handler also restores the selection mark, provided the tile is primary
    // and the weapon is owned.
    if (WeaponContentUI* tile = FindTile(selected)) {
        OnWeaponClicked(tile);
    } else {
        Engine::Log::Error(Owner()->Name() + ": no tile shows the selected weapon " +
                           std::to_string(selected) +
                           "; add one to the template. Its preview is shown without a tile.");
        Preview(selected);
    }
}

WeaponContentUI* WeaponsScreenUI::FindTile(int id) const {
    for (const Engine::Ref<WeaponContentUI>& tile : weapons) {
        if (tile && tile->ID() == id) return tile.Get();
    }
    return nullptr;
}

void WeaponsScreenUI::OnWeaponClicked(WeaponContentUI* tile) {
    if (tile == nullptr) return;
    const int id = tile->ID();
    if (tile->Primary() && WeaponsManager::IsWeaponPurchased(id)) {
        // The old mark is cleared before the new one is set. When the selected tile is tapped
        // again both are the same tile, and the reverse order would leave it unmarked.
        if (WeaponContentUI* previous = lastSelectedWeapon.Get()) previous->SetSelectedState(false);
        lastSelectedWeapon = tile;
        tile->SetSelectedState(true);
        WeaponsManager::SelectWeapon(id);
    }
    Preview(id);
}

void WeaponsScreenUI::Preview(int id) {
    const Weapons::WeaponConfig* weapon = WeaponsManager::GetWeaponConfig(id);
    // For an unknown ID the title and stat bars keep what they showed before.
    if (weapon == nullptr) {
        Engine::Log::Error(Owner()->Name() + ": weapon " + std::to_string(id) +
                           " is not in the weapon bank; its tile previews nothing.");
    } else {
        if (title) title->SetText(weapon->Title());
        ShowStat(damageSlider.Get(), damageText.Get(), weapon->Damage());
        ShowStat(fireRateSlider.Get(), fireRateText.Get(), weapon->FireRate());
        ShowStat(accuracySlider.Get(), accuracyText.Get(), weapon->Accuracy());
    }
    if (weaponRenderScene) weaponRenderScene->SetWeapon(id);
}

void WeaponsScreenUI::ShowStat(Engine::Slider* slider, Engine::Text* text, int value) {
    if (slider) slider->SetValue(static_cast<float>(value));
    if (text) text->SetText(std::to_string(value));
}

void WeaponsScreenUI::OnUnlockButtonClicked() {
    const Weapons::WeaponConfig* weapon = WeaponsManager::PurchaseNextWeapon();
    // Refreshed even when nothing was bought, since the button must reflect the current price,
    // rank and balance.
    UpdateUnlockButton();
    if (weapon == nullptr) return;
    // Runs after the purchase because OnWeaponClicked checks ownership before it selects.
    if (WeaponContentUI* tile = FindTile(weapon->ID())) {
        OnWeaponClicked(tile);
    } else {
        Preview(weapon->ID());
    }
    if (UIController* ui = Global::UIController()) {
        auto parameters = std::make_shared<NewWeaponScreenUI::Parameters>();
        parameters->Weapon = weapon;
        ui->ShowScreen<NewWeaponScreenUI>(parameters);
    }
}

void WeaponsScreenUI::UpdateUnlockButton() {
    if (!unlockButton) return;
    // The checks run in order: something left to sell, then rank, then balance. The price is
    // written only when the first two pass. At a price of 500, a balance of 500 enables the button
    // and 499 disables it.
    int price = 0;
    int rank = 0;
    if (!WeaponsManager::TryGetUnlockPrice(price, rank)) {
        unlockButton->Owner()->SetActive(false);
        return;
    }
    Ranks::RanksManager& ranks = Global::RanksManager();
    int number = 0;
    bool isMax = false;
    ranks.GetRank(ranks.PlayerPoints(), number, isMax);
    if (number < rank) {
        unlockButton->Owner()->SetActive(false);
        if (rankNeedText) rankNeedText->SetText(FormatRankNeed(rankNeedTextFormat, rank));
        return;
    }
    if (unlockPriceText) unlockPriceText->SetText(IntegerFormatter::FormatToShort(price));
    unlockButton->SetInteractable(Economy::CurrencyTypeExtensions::GetAmount(Economy::ECurrencyType::Hard) >=
                                  price);
}

}  // namespace Morvent::UI::Screens
