// The authored talent tree keeps the limits the talent service relies on: node 1 is the root, ids are
// unique, unlockers are nodes, every node can be reached from the root, and every type used has an info
// with a price and a value; the block chance of the whole tree stays well below certainty.

#include <gtest/gtest.h>

#include <set>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"

using Morvent::Talents::ETalentType;
using Morvent::Talents::TalentInfo;
using Morvent::Talents::TalentNode;
using Morvent::Talents::TalentsParameters;

TEST(TalentsContent, TheAuthoredTreeGrowsFromNodeOneAndPricesEveryTypeItUses) {
    TalentsParameters::ReleaseInstance();
    const TalentsParameters* tree = Morvent::Global::TalentsParameters();
    ASSERT_NE(tree, nullptr) << "assets/Parameters/TalentsParameters.json must exist and load";
    ASSERT_NE(tree->GetNode(1), nullptr) << "node 1 is the root";

    std::set<int> ids;
    for (const TalentNode& node : tree->Nodes()) {
        EXPECT_TRUE(ids.insert(node.ID).second) << "node " << node.ID << " appears twice";
        EXPECT_TRUE(node.ID == 1 || !node.Unlockers.empty()) << "node " << node.ID << " can never unlock";
        for (int unlocker : node.Unlockers) {
            EXPECT_NE(tree->GetNode(unlocker), nullptr)
                << "node " << node.ID << " names unlocker " << unlocker;
            EXPECT_NE(unlocker, node.ID);
        }
        const TalentInfo* info = tree->GetInfo(node.Talent);
        ASSERT_NE(info, nullptr) << "node " << node.ID << " has a type without info";
        EXPECT_GT(info->Price, 0);
        EXPECT_GT(info->Value, 0.0f);
        EXPECT_FALSE(info->Title.empty());
        EXPECT_FALSE(info->ShortDescription.empty());
        EXPECT_NE(info->IconSprite(), nullptr) << info->Icon.Path();
    }

    // Reachable: the root, then every node with a reachable unlocker, until nothing changes.
    std::set<int> reachable{1};
    for (bool grew = true; grew;) {
        grew = false;
        for (const TalentNode& node : tree->Nodes()) {
            if (reachable.count(node.ID)) continue;
            for (int unlocker : node.Unlockers) {
                if (reachable.count(unlocker)) {
                    reachable.insert(node.ID);
                    grew = true;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(reachable, ids);

    float blockChance = 0.0f;
    for (const TalentNode& node : tree->Nodes()) {
        if (node.Talent == ETalentType::BlockChance) blockChance += tree->GetInfo(node.Talent)->Value;
    }
    EXPECT_LT(blockChance, 0.25f);
    TalentsParameters::ReleaseInstance();
}
