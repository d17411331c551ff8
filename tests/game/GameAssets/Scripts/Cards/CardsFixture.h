#pragma once
// A card service of its own per test over a fresh progress record and the authored card content, with
// helpers to swap in another cards configuration, find cards by id and list ids.

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

class CardsTest : public ProgressRecordTest {
protected:
    void SetUp() override {
        ProgressRecordTest::SetUp();
        Restart();
    }
    void TearDown() override {
        Morvent::Cards::CardsManager::ReleaseInstance();
        Engine::Resources::Put(Morvent::Cards::CardsParameters::ResourcePath(), nullptr);
        Morvent::Cards::CardsParameters::ReleaseInstance();
        Engine::Random::ClearScript();
        ProgressRecordTest::TearDown();
    }
    // A new service, initialised as at start-up.
    void Restart() {
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Cards::CardsManager::Instance().Initialize();
    }
    // Replaces the authored cards configuration by one read from `json`.
    void UseParameters(const std::string& json) {
        auto parameters = std::make_shared<Morvent::Cards::CardsParameters>();
        ASSERT_TRUE(Engine::FromJsonText(json, *parameters).ok) << json;
        Engine::Resources::Put(Morvent::Cards::CardsParameters::ResourcePath(), parameters);
        Morvent::Cards::CardsParameters::ReleaseInstance();
    }

    Morvent::Cards::CardsManager& Cards() { return Morvent::Cards::CardsManager::Instance(); }
    static const Morvent::Cards::CardConfig* Card(int id) {
        return Morvent::Cards::CardsBank::Instance()->GetItem(id);
    }
    static std::vector<const Morvent::Cards::CardConfig*> CardsOf(const std::vector<int>& ids) {
        std::vector<const Morvent::Cards::CardConfig*> cards;
        for (int id : ids) cards.push_back(Card(id));
        return cards;
    }
    static std::vector<int> Ids(const std::vector<const Morvent::Cards::CardConfig*>& cards) {
        std::vector<int> ids;
        for (const Morvent::Cards::CardConfig* card : cards) ids.push_back(card != nullptr ? card->ID() : 0);
        return ids;
    }
};
