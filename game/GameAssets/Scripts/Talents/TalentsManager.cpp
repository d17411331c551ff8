/*
 * Answers what can be bought and what the bought nodes are worth by combining the authored tree
 * with the ids in the progress record. No state or total is cached: each query reads the record
 * again, so a purchase shows in the next call. Initialize has to run first, since without the tree
 * nothing can be bought and every total is 0.
 */
#include "GameAssets/Scripts/Talents/TalentsManager.h"

#include <string>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Talents/TalentsData.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "engine/log/Log.h"

namespace Morvent::Talents {

namespace {

constexpr int kRootNode = 1;

}  // namespace

void TalentsManager::Initialize() {
    Engine::Log::Info("Start-up: initialising TalentsManager.");
    parameters = Global::TalentsParameters();
    if (parameters == nullptr) {
        Engine::Log::Error("TalentsManager: no " + TalentsParameters::ResourcePath() +
                           "; the talent tree is empty.");
    }
}

TalentsData& TalentsManager::Data() {
    return Global::SavesManager().TalentsData();
}

ETalentState TalentsManager::GetNodeState(int id) const {
    const TalentsData& data = Data();
    // Tested before the tree is consulted, so a bought id that the tree lacks still reads as
    // Purchased and logs no error.
    if (data.IsTalentPurchased(id)) return ETalentState::Purchased;
    if (id == kRootNode) return ETalentState::Ready;
    const TalentNode* node = parameters != nullptr ? parameters->GetNode(id) : nullptr;
    if (node == nullptr) {
        Engine::Log::Error("TalentsManager: node " + std::to_string(id) + " is not in " +
                           TalentsParameters::ResourcePath() + "; it reads as inactive.");
        return ETalentState::Inactive;
    }
    // One bought unlocker is enough: with Unlockers {2, 3} and only 3 bought, the node is Ready. A
    // node other than the root with an empty list stays Inactive.
    for (int unlocker : node->Unlockers) {
        if (data.IsTalentPurchased(unlocker)) return ETalentState::Ready;
    }
    return ETalentState::Inactive;
}

bool TalentsManager::CanPurchase(int id) const {
    // The null test is needed besides the state: the root reads as Ready even without a tree, and
    // parameters is used on the next line.
    if (GetNodeState(id) != ETalentState::Ready || parameters == nullptr) return false;
    const TalentNode* node = parameters->GetNode(id);
    const TalentInfo* info = node != nullptr ? parameters->GetInfo(node->Talent) : nullptr;
    if (info == nullptr) return false;
    // A balance equal to the price is enough: 60 Hard buys a node priced at 60, 59 does not.
    return Economy::CurrencyTypeExtensions::GetAmount(Economy::ECurrencyType::Hard) >= info->Price;
}

void TalentsManager::Purchase(int id) {
    const TalentNode* node = parameters != nullptr ? parameters->GetNode(id) : nullptr;
    const TalentInfo* info = node != nullptr ? parameters->GetInfo(node->Talent) : nullptr;
    if (info == nullptr) {
        Engine::Log::Error("TalentsManager: node " + std::to_string(id) +
                           " or the info of its type is not in " + TalentsParameters::ResourcePath() +
                           "; nothing is bought.");
        return;
    }
    // Keeps each id in the record once. GetTotalValue adds a bonus per recorded id, so a second
    // entry would count the node twice.
    if (Data().IsTalentPurchased(id)) {
        Engine::Log::Warning("TalentsManager: node " + std::to_string(id) +
                             " is already bought; nothing is bought.");
        return;
    }
    // The node is recorded before the money goes, so code that re-evaluates on the currency change
    // already finds it Purchased.
    Data().PurchaseTalent(id);
    Economy::CurrencyTypeExtensions::Spend(Economy::ECurrencyType::Hard, info->Price);
    EventBus::TalentPurchased.Invoke();
}

bool TalentsManager::CanPurchaseAnyTalent() const {
    if (parameters == nullptr) return false;
    for (const TalentNode& node : parameters->Nodes()) {
        if (CanPurchase(node.ID)) return true;
    }
    return false;
}

float TalentsManager::GetTotalValue(ETalentType type) const {
    if (parameters == nullptr) return 0.0f;
    const TalentInfo* info = parameters->GetInfo(type);
    float total = 0.0f;
    for (int id : Data().PurchasedTalents()) {
        const TalentNode* node = parameters->GetNode(id);
        // Skips bought ids that the tree lacks and nodes of other types. With a Value of 0.1 and
        // three bought nodes of the type, the total is about 0.3, which for a reward type means
        // income x 1.3.
        if (node == nullptr || node->Talent != type || info == nullptr) continue;
        total += info->Value;
    }
    return total;
}

}  // namespace Morvent::Talents
