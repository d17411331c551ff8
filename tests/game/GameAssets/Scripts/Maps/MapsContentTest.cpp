// The authored map rotation: at least two maps, each with a title, a loadable scene and excluded cards
// that exist, and enough unlocked cards left on every map for a full first offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"

using Morvent::Global;

TEST(MapsContent, EveryMapHasATitleALoadableSceneAndKnownExcludedCards) {
    // The capture starts before anything is loaded, so the error count at the end covers what
    // reading the parameters and every scene logs.
    Engine::LogCapture log;
    const auto* parameters = Global::MapsParameters();
    ASSERT_NE(parameters, nullptr);
    ASSERT_GE(parameters->Maps().size(), 2u);
    std::set<std::string> scenes;
    for (const Morvent::Maps::MapConfig& map : parameters->Maps()) {
        SCOPED_TRACE(map.Title());
        EXPECT_FALSE(map.Title().empty());
        EXPECT_TRUE(map.Preview().IsSet());
        EXPECT_NE(Engine::Resources::Load<Engine::SceneAsset>(map.Scene()), nullptr) << map.Scene();
        scenes.insert(map.Scene());
        // An authored id that finds no card shows up as a resolved list shorter than the id list.
        EXPECT_EQ(map.ExcludedCards().size(), map.ExcludedCardIds().size());
    }
    // The set drops repeats, so three maps of which two name the same scene would give 2 against
    // 3.
    EXPECT_EQ(scenes.size(), parameters->Maps().size()) << "two maps share a scene";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(MapsContent, EveryMapLeavesAFullOfferOfInitialCards) {
    const auto* maps = Global::MapsParameters();
    const auto* cards = Global::CardsParameters();
    ASSERT_NE(maps, nullptr);
    ASSERT_NE(cards, nullptr);
    for (const Morvent::Maps::MapConfig& map : maps->Maps()) {
        const auto excluded = map.ExcludedCards();
        int offered = 0;
        for (const auto* card : cards->InitialCards()) {
            // Cards are matched by address, not by id, so both lists have to point at the same
            // CardConfig objects.
            if (card->IsEnabled() && std::find(excluded.begin(), excluded.end(), card) == excluded.end())
                ++offered;
        }
        // Reaching the limit exactly is enough: with offers of four, four remaining cards pass and
        // three fail.
        EXPECT_GE(offered, cards->MaxCards()) << map.Title();
    }
}
