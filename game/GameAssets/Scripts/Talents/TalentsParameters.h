#pragma once
// The talent tree, "Parameters/TalentsParameters": its nodes and one info per talent type used.
// Limits the content keeps (checked by the content tests): node 1 exists, ids are unique, every unlocker
// is a node, every node is reachable from node 1, and every type used by a node has an info.

#include <vector>

#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Talents/ETalentType.h"
#include "GameAssets/Scripts/Talents/TalentInfo.h"
#include "GameAssets/Scripts/Talents/TalentNode.h"

namespace Morvent::Talents {

class TalentsParameters : public ParametersAsset<TalentsParameters> {
public:
    const std::vector<TalentNode>& Nodes() const { return nodes; }
    const std::vector<TalentInfo>& TalentInfos() const { return talentInfos; }

    // The first node with `id`, or nullptr.
    const TalentNode* GetNode(int id) const {
        for (const TalentNode& node : nodes) {
            if (node.ID == id) return &node;
        }
        return nullptr;
    }
    // The first info of `type`, or nullptr.
    const TalentInfo* GetInfo(ETalentType type) const {
        for (const TalentInfo& info : talentInfos) {
            if (info.Talent == type) return &info;
        }
        return nullptr;
    }

    template <class V>
    void Fields(V& v) {
        v("nodes", nodes);
        v("talentInfos", talentInfos);
    }

private:
    // Authored.
    std::vector<TalentNode> nodes;
    std::vector<TalentInfo> talentInfos;
};

}  // namespace Morvent::Talents
