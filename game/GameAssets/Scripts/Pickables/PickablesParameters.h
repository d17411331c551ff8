#pragma once
// The map pickups' configuration, "Parameters/PickablesParameters": for each kind the pickup template, how
// many of the map's point groups a round fills (a whole number drawn from x to y, both included), the
// reward per pickup and the sound the player hears on collecting one. Every value is authored.

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/math/Vector2Int.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent::Pickables {

class PickablesParameters : public ParametersAsset<PickablesParameters> {
public:
    // The pickup templates (a PickableObject on the root); nullptr (logged once) when absent.
    std::shared_ptr<Engine::ObjectTemplate> FragmentTemplate() const { return fragmentTemplate.Get(); }
    Engine::Vector2Int FragmentsGroups() const { return fragmentsGroups; }
    float FragmentsReward() const { return fragmentsReward; }
    const Audio::AudioID& FragmentSound() const { return fragmentSound; }
    std::shared_ptr<Engine::ObjectTemplate> MoneyTemplate() const { return moneyTemplate.Get(); }
    Engine::Vector2Int MoneyGroups() const { return moneyGroups; }
    int MoneyReward() const { return moneyReward; }
    const Audio::AudioID& MoneySound() const { return moneySound; }

    template <class V>
    void Fields(V& v) {
        v("fragmentTemplate", fragmentTemplate);
        v("fragmentsGroups", fragmentsGroups);
        v("fragmentsReward", fragmentsReward);
        v("fragmentSound", fragmentSound);
        v("moneyTemplate", moneyTemplate);
        v("moneyGroups", moneyGroups);
        v("moneyReward", moneyReward);
        v("moneySound", moneySound);
    }

private:
    // Authored.
    AssetByPath<Engine::ObjectTemplate> fragmentTemplate;
    Engine::Vector2Int fragmentsGroups;  // groups of fragment points per round, x to y included
    float fragmentsReward = 0;           // fragments per fragment pickup
    Audio::AudioID fragmentSound;        // the player collects a fragment pickup
    AssetByPath<Engine::ObjectTemplate> moneyTemplate;
    Engine::Vector2Int moneyGroups;  // groups of money points per round, x to y included
    int moneyReward = 0;             // money per money pickup
    Audio::AudioID moneySound;       // the player collects a money pickup
};

}  // namespace Morvent::Pickables
