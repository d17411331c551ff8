#pragma once
// The talent tree service: node states, purchases with Hard currency and the summed bonus of each type.
// A plain service created on first use (Global::TalentsManager()), initialised once at start-up after
// difficulty. It reads TalentsParameters and changes the progress record's talentsData, reached through
// the record on every call.
//
// Node state, first match wins: Purchased when bought; Ready for node 1; Ready when any of its unlockers
// is bought; otherwise Inactive.
//
// A purchase records the node (saved), then spends the type's price, then raises TalentPurchased, so its
// listeners see the new balance and the new state. It makes no test of money or state: the talent
// popup offers it only while CanPurchase holds. A node already bought, or one the tree lacks, is not
// bought again (logged). Main thread only.

#include "GameAssets/Scripts/Common/Singleton.h"
#include "GameAssets/Scripts/Talents/ETalentState.h"
#include "GameAssets/Scripts/Talents/ETalentType.h"

namespace Morvent::Talents {

struct TalentsData;
class TalentsParameters;

class TalentsManager : public Singleton<TalentsManager> {
public:
    // Takes the talent tree.
    void Initialize();

    ETalentState GetNodeState(int id) const;
    // The node is Ready and the Hard balance covers its type's price.
    bool CanPurchase(int id) const;
    void Purchase(int id);
    // CanPurchase holds for some node of the tree.
    bool CanPurchaseAnyTalent() const;
    // The sum of the type's value over the bought nodes of that type (n x Value for n nodes).
    float GetTotalValue(ETalentType type) const;

private:
    friend class Singleton<TalentsManager>;
    TalentsManager() = default;

    static TalentsData& Data();

    // Runtime.
    const TalentsParameters* parameters = nullptr;  // set by Initialize
};

}  // namespace Morvent::Talents
