// Configuration assets: the authored general configuration loads by its type-named path, is cached, and a
// missing asset is looked for again.

#include "GameAssets/Scripts/GeneralParameters.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Global.h"
#include "engine/resources/Resources.h"

namespace ParametersTests {
// Checks how configuration assets are found by type name and then cached, once with the authored
// general configuration and once with a type whose asset the test supplies itself. The cached
// instance is static and outlasts a test, so both tests release it before their first lookup.
// AbsentParameters has no fields to read, as only its path and its identity matter.
class AbsentParameters : public Morvent::ParametersAsset<AbsentParameters> {
public:
    template <class V>
    void Fields(V&) {}
};
}  // namespace ParametersTests

using Morvent::GeneralParameters;
using ParametersTests::AbsentParameters;

TEST(ParametersAssets, TheGeneralConfigurationLoadsFromItsTypeNamedPathOnceWithItsAuthoredValues) {
    GeneralParameters::ReleaseInstance();
    EXPECT_EQ(GeneralParameters::ResourcePath(), "Parameters/GeneralParameters");
    const GeneralParameters* general = Morvent::Global::GeneralParameters();
    ASSERT_NE(general, nullptr) << "assets/Parameters/GeneralParameters.json must exist and load";
    EXPECT_EQ(general, GeneralParameters::Instance());
    EXPECT_TRUE(general->WallsLayer().Contains(8));
    EXPECT_FALSE(general->WallsLayer().Contains(9));
    // The three team colours differ, so the gameplay screen's rows can be told apart.
    const auto same = [](const Engine::Color& a, const Engine::Color& b) {
        // Alpha is left out, so two colours that differ only in transparency count as the same.
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    EXPECT_FALSE(same(general->FirstTeamColor(), general->SecondTeamColor()));
    EXPECT_FALSE(same(general->FirstTeamColor(), general->PlayerColor()));
    EXPECT_EQ(general->FirstTeamColor().a, 1.0f);
}

TEST(ParametersAssets, AMissingAssetGivesNothingAndIsLoadedOnceItAppears) {
    AbsentParameters::ReleaseInstance();
    EXPECT_EQ(AbsentParameters::ResourcePath(), "Parameters/AbsentParameters");
    // This failed lookup must not be remembered, or the same call after Put would still give null.
    EXPECT_EQ(AbsentParameters::Instance(), nullptr);
    auto made = std::make_shared<AbsentParameters>();
    Engine::Resources::Put(AbsentParameters::ResourcePath(), made);
    EXPECT_EQ(AbsentParameters::Instance(), made.get());
    // Takes the asset out of the resources but not out of the instance cache, which is what the
    // next line tells apart.
    Engine::Resources::Put(AbsentParameters::ResourcePath(), nullptr);
    EXPECT_EQ(AbsentParameters::Instance(), made.get()) << "cached for the process";
    // Leaves neither a cached instance nor a resource entry behind for later tests.
    AbsentParameters::ReleaseInstance();
}
