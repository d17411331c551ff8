#pragma once
// One perk card: an item of the card bank ("DataBanks/CardsBank"). Cards are compared by identity: every
// reference to a card (configuration lists, offers, the round's active cards, bus events) points at the
// bank's own item.

#include <cstdint>
#include <string>

#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/Common/DataBanks/DataBankItem.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/render/Sprite.h"

namespace Morvent::Cards {

struct CardConfig : DataBanks::DataBankItem {
    ECardType Type() const { return type; }
    const std::string& Title() const { return title; }
    // A disabled card is never offered, never counts as locked and is not shown in the collection.
    bool IsEnabled() const { return isEnabled; }
    const std::string& Description() const { return description; }
    const AssetByPath<Engine::Sprite>& Icon() const { return icon; }
    // Fragments needed to buy the card (1..5), shown as that many stars.
    int Shards() const { return shards; }
    // Effect strength v; its unit depends on the kind (a factor, health points, fragments).
    float Value() const { return value; }
    // Effect period or length d in seconds, for the kinds that use one.
    float Duration() const { return duration; }

    template <class V>
    void Fields(V& v) {
        DataBankItem::Fields(v);
        v("type", type);
        v("title", title);
        v("isEnabled", isEnabled);
        v("description", description);
        v("icon", icon);
        v("shards", shards);
        v("value", value);
        v("duration", duration);
    }

    // Authored (in this order after the id).
    ECardType type = ECardType::Berserk;
    std::string title;
    bool isEnabled = true;
    std::string description;  // may span several lines
    AssetByPath<Engine::Sprite> icon;
    std::int32_t shards = 1;
    float value = 0.0f;
    float duration = 0.0f;  // seconds
};

}  // namespace Morvent::Cards
