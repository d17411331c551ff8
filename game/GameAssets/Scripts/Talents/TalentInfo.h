#pragma once
// What every node of one talent type shares: its Hard price, its bonus per bought node and its texts.

#include <cstdint>
#include <memory>
#include <string>

#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "GameAssets/Scripts/Talents/ETalentType.h"
#include "engine/render/Sprite.h"

namespace Morvent::Talents {

struct TalentInfo {
    // nullptr when the icon is absent from the build (logged once).
    std::shared_ptr<Engine::Sprite> IconSprite() const { return Icon.Get(); }

    template <class V>
    void Fields(V& v) {
        v("Talent", Talent);
        v("Price", Price);
        v("Value", Value);
        v("Icon", Icon);
        v("Title", Title);
        v("Description", Description);
        v("ShortDescription", ShortDescription);
    }

    // Authored.
    ETalentType Talent = ETalentType::Health;
    std::int32_t Price = 0;            // Hard, per node of this type
    float Value = 0.0f;                // bonus per bought node (units by type, see ETalentType)
    AssetByPath<Engine::Sprite> Icon;  // shown on the node and in the popup
    std::string Title;                 // shown on the node and in the popup
    std::string Description;           // shown in the popup
    std::string ShortDescription;      // shown on the node
};

}  // namespace Morvent::Talents
