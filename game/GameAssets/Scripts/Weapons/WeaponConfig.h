#pragma once
// One weapon of the shop, an item of WeaponsBank: its title, icons, the stat bars of the weapons screen
// and the framework weapon's object template the player carries in a match. Only primary weapons can be
// selected for matches and count when the shop decides whether anything is left to sell.

#include <cstdint>
#include <memory>
#include <string>

#include "GameAssets/Scripts/Common/DataBanks/DataBankItem.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent::Weapons {

struct WeaponConfig : DataBanks::DataBankItem {
    bool IsPrimary() const { return isPrimary; }
    const std::string& Title() const { return title; }
    // Pictures and the template are nullptr when absent from the build (logged once each).
    std::shared_ptr<Engine::Sprite> Icon() const { return icon.Get(); }
    std::shared_ptr<Engine::Sprite> SimpleIcon() const { return simpleIcon.Get(); }
    int Damage() const { return damage; }
    int FireRate() const { return fireRate; }
    int Accuracy() const { return accuracy; }
    std::shared_ptr<Engine::ObjectTemplate> Template() const { return weaponTemplate.Get(); }
    // The template's resource path as authored.
    const std::string& TemplatePath() const { return weaponTemplate.Path(); }

    template <class V>
    void Fields(V& v) {
        DataBankItem::Fields(v);
        v("isPrimary", isPrimary);
        v("title", title);
        v("icon", icon);
        v("simpleIcon", simpleIcon);
        v("damage", damage);
        v("fireRate", fireRate);
        v("accuracy", accuracy);
        v("template", weaponTemplate);
    }

    // Authored.
    bool isPrimary = false;
    std::string title;                       // shown by the weapons and new-weapon screens
    AssetByPath<Engine::Sprite> icon;        // large icon (nothing shows it)
    AssetByPath<Engine::Sprite> simpleIcon;  // flat icon of the touch controls' weapon button
    std::int32_t damage = 0;                 // stat bars of the weapons screen, 0..100
    std::int32_t fireRate = 0;
    std::int32_t accuracy = 0;
    AssetByPath<Engine::ObjectTemplate> weaponTemplate;  // authored as "template"
};

}  // namespace Morvent::Weapons
