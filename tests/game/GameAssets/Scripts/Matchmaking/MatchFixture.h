/*
 * Layers a playable match environment on the progress-record fixture: the record is opened first,
 * the three services start over it, and the teardown undoes this in reverse. A configuration is
 * swapped by putting a parsed asset at its resource path and releasing the cached instance, and a
 * null put there gives the path back to the authored asset. Matchmaker holds the roster as static
 * state which the slot helper edits in place, so a test creates a match before it touches a slot.
 */
#pragma once
// A match of its own per test: a fresh progress record, the card, rank and talent services started as at
// start-up over the authored content, and helpers to swap in other configurations and read the roster.

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

class MatchTest : public ProgressRecordTest {
protected:
    using Matchmaker = Morvent::Matchmaking::Matchmaker;
    using Member = Morvent::Matchmaking::MatchMemberInfo;

    void SetUp() override {
        ProgressRecordTest::SetUp();
        StartServices();
    }
    void TearDown() override {
        // The services go first, while the configuration and the record they were started over
        // still exist.
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        Restore<Morvent::Cards::CardsParameters>();
        Restore<Morvent::Matchmaking::MatchmakingParameters>();
        Restore<Morvent::Maps::MapsParameters>();
        Restore<Morvent::Ranks::RanksParameters>();
        Engine::Resources::Put(Morvent::Cards::CardsBank::ResourcePath(), nullptr);
        Morvent::Cards::CardsBank::ReleaseInstance();
        // Scripted values a test left unused would otherwise feed the draws of the next test.
        Engine::Random::ClearScript();
        ProgressRecordTest::TearDown();
    }
    // New card, rank and talent services, initialised in the start-up order.
    void StartServices() {
        // All three old services are gone before the first new one starts, so no new service is
        // initialised beside a leftover one.
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        Morvent::Cards::CardsManager::Instance().Initialize();
        Morvent::Ranks::RanksManager::Instance().Initialize();
        Morvent::Talents::TalentsManager::Instance().Initialize();
    }

    // Replaces the authored configuration asset T by one read from `json`.
    template <class T>
    void Use(const std::string& json) {
        auto asset = std::make_shared<T>();
        // A failed ASSERT returns from this helper only: the previous configuration stays in place
        // and the calling test runs on.
        ASSERT_TRUE(Engine::FromJsonText(json, *asset).ok) << json;
        Engine::Resources::Put(T::ResourcePath(), asset);
        T::ReleaseInstance();
    }
    template <class T>
    static void Restore() {
        Engine::Resources::Put(T::ResourcePath(), nullptr);
        T::ReleaseInstance();
    }
    void UseBank(const std::string& json) {
        auto bank = std::make_shared<Morvent::Cards::CardsBank>();
        ASSERT_TRUE(Engine::FromJsonText(json, *bank).ok) << json;
        Engine::Resources::Put(Morvent::Cards::CardsBank::ResourcePath(), bank);
        Morvent::Cards::CardsBank::ReleaseInstance();
    }

    // Slot 0 is the player, 1 to 4 the teammates and 5 to 9 the opponents; at() throws for an
    // index outside the roster.
    static Member& Slot(int i) { return *Matchmaker::GetMatchMembers().at(static_cast<std::size_t>(i)); }
    static const Morvent::Cards::CardConfig* Card(int id) {
        return Morvent::Cards::CardsBank::Instance()->GetItem(id);
    }
    // A null card becomes 0, so the result keeps the length and order of the input.
    static std::vector<int> Ids(const std::vector<const Morvent::Cards::CardConfig*>& cards) {
        std::vector<int> ids;
        for (const auto* card : cards) ids.push_back(card != nullptr ? card->ID() : 0);
        return ids;
    }
};
