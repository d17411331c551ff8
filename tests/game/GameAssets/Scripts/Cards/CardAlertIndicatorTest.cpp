// The card alert mark: shown exactly while a card is left to unlock and the Hard balance covers its
// price, re-evaluated on every currency change while it is enabled.

#include "GameAssets/Scripts/Cards/CardAlertIndicator.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/GameAssets/Scripts/Cards/CardsFixture.h"

using Morvent::Cards::CardAlertIndicator;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;

namespace {

// Resolves id 1 to the mark's own object.
class OwnObject : public Engine::ObjectReferenceContext {
public:
    explicit OwnObject(Engine::SceneObject* object) : object(object) {}
    Engine::JsonValue WriteReference(const Engine::EngineObject&) override { return Engine::JsonValue(); }
    bool ReadReference(const Engine::JsonValue&, Engine::EngineObject*& target, std::string&) override {
        target = object;
        return true;
    }
    Engine::SceneObject* object;
};

}  // namespace

class CardAlertTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        world = std::make_unique<Engine::World>();
        world->CreateScene("Scenes/Boot", "Boot");
        markObject = Engine::SceneObject::Create("CardsAlert");
        markObject->SetActive(false);
        group = markObject->AddComponent<Engine::CanvasGroup>();
        auto* mark = markObject->AddComponent<CardAlertIndicator>();
        OwnObject ids(markObject);
        ASSERT_TRUE(Engine::FromJsonText(R"({"canvasGroup": 1})", *mark, &ids).ok);
    }
    void TearDown() override {
        world.reset();
        CardsTest::TearDown();
    }

    std::unique_ptr<Engine::World> world;
    Engine::SceneObject* markObject = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

TEST_F(CardAlertTest, TheMarkFollowsWhetherTheNextUnlockIsAffordable) {
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 100);  // the first unlock's price, while disabled
    markObject->SetActive(true);
    EXPECT_EQ(group->Alpha(), 1.0f) << "evaluated when enabled";

    Cards().UnlockNextCard();  // spends 100; the next costs 150
    EXPECT_EQ(group->Alpha(), 0.0f);
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 149);
    EXPECT_EQ(group->Alpha(), 0.0f);
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 1);
    EXPECT_EQ(group->Alpha(), 1.0f);

    // With every card unlocked it stays hidden, however rich the player is.
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 20000);
    while (Cards().UnlockNextCard() != nullptr) {
    }
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 1);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(CardAlertTest, ADisabledMarkStopsListening) {
    markObject->SetActive(true);
    EXPECT_EQ(group->Alpha(), 0.0f);
    markObject->SetActive(false);
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 1000);
    EXPECT_EQ(group->Alpha(), 0.0f);
    markObject->SetActive(true);
    EXPECT_EQ(group->Alpha(), 1.0f);
}
