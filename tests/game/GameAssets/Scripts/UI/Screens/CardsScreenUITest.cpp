// The card collection and the reveal on their authored templates, tapped through the pointer dispatcher:
// the grid's order (unlocked first, enabled only, placeholders last), the selection, the counter, the
// unlock button's states, and an unlock with its order of effects, the centred tile and the reveal with
// its delayed sound. A small bank of four cards shows the ordering rules; the rest runs on the real cards.

#include "GameAssets/Scripts/UI/Screens/CardsScreenUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioBank.h"
#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Common/Extensions.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/UI/Screens/NewCardScreenUI.h"
#include "engine/storage/Fields.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::Cards::CardConfig;
using Morvent::Cards::CardContentUI;
using Morvent::Cards::CardsBank;
using Morvent::Cards::CardsParameters;
using Morvent::UI::Screens::CardsScreenUI;
using Morvent::UI::Screens::NewCardScreenUI;

namespace {

// The test sounds plus the card-unlock sound of the reveal template.
constexpr const char* kBankWithUnlockSound = R"({"items": [
    {"id": 1, "name": "Beep", "soundList": ["Tests/Clips/Beep"]},
    {"id": 4, "name": "Wobble", "soundList": ["Tests/Clips/Beep"]},
    {"id": 10, "name": "MenuTheme", "soundList": ["Tests/Clips/MenuTheme"]},
    {"id": 54, "name": "CardUnlocked", "soundList": ["Tests/Clips/PickA"]}
]})";

}  // namespace

// Runs the collection screen with the sounds of the reveal added to the menu fixture. Tests that
// need a known order call UseSmallBank before OpenCollection; the others keep the real cards and
// read prices and counts from the game.
class CardsScreenTest : public MenuTest {
protected:
    // The base set-up comes first, then the audio bank is replaced. The instance in use is
    // released before the new bank goes into the cache, so the next Instance() call picks it up;
    // the last check proves that it did.
    void SetUp() override {
        MenuTest::SetUp();
        auto bank = std::make_shared<Morvent::Audio::AudioBank>();
        ASSERT_TRUE(Engine::FromJsonText(kBankWithUnlockSound, *bank).ok);
        Morvent::Audio::AudioBank::ReleaseInstance();
        Engine::Resources::Put(Morvent::Audio::AudioBank::ResourcePath(), bank);
        ASSERT_EQ(Morvent::Audio::AudioBank::Instance(), bank.get());
    }
    // Both the cache entry and the instance are cleared for each config. Leaving either one would
    // let a later test see the small bank or its parameters. Clearing them is harmless to the
    // tests that never called UseSmallBank.
    void TearDown() override {
        Engine::Resources::Put(CardsBank::ResourcePath(), nullptr);
        CardsBank::ReleaseInstance();
        Engine::Resources::Put(CardsParameters::ResourcePath(), nullptr);
        CardsParameters::ReleaseInstance();
        MenuTest::TearDown();
    }

    // Cards A (1), B (2), C (3, disabled) and D (4), in that bank order, with `parameters`.
    void UseSmallBank(const std::string& parameters) {
        // Each config is parsed, put into the cache and only then has its old instance released,
        // so the next access finds the new one. An ASSERT that fails in here leaves only this
        // helper, not the calling test.
        auto bank = std::make_shared<CardsBank>();
        ASSERT_TRUE(Engine::FromJsonText(R"({"items": [
            {"id": 1, "type": 0, "title": "A", "shards": 1},
            {"id": 2, "type": 1, "title": "B", "shards": 2},
            {"id": 3, "type": 2, "title": "C", "shards": 3, "isEnabled": false},
            {"id": 4, "type": 5, "title": "D", "shards": 4}]})",
                                         *bank)
                        .ok);
        Engine::Resources::Put(CardsBank::ResourcePath(), bank);
        CardsBank::ReleaseInstance();
        auto config = std::make_shared<CardsParameters>();
        ASSERT_TRUE(Engine::FromJsonText(parameters, *config).ok) << parameters;
        Engine::Resources::Put(CardsParameters::ResourcePath(), config);
        CardsParameters::ReleaseInstance();
    }

    // Returns once the show animation has had time to end, so that the tests can tap at once. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    CardsScreenUI* OpenCollection() {
        CardsScreenUI* screen = ui->ShowScreen<CardsScreenUI>();
        EXPECT_NE(screen, nullptr);
        FinishAnimations();
        return screen;
    }
    // A tile without a card, which is how a placeholder appears, is written as "-", so one vector
    // comparison checks the order, the number of tiles and the placeholders together.
    static std::vector<std::string> TileTitles(const CardsScreenUI& screen) {
        std::vector<std::string> titles;
        for (const auto& tile : screen.SpawnedCards())
            titles.push_back(tile->Card() ? tile->Card()->Title() : "-");
        return titles;
    }
    // The tile template's looks, by their object names.
    static bool Locked(const CardContentUI& tile) {
        // Both looks are checked, since a tile with "Locked" and "Normal" active together would
        // show one over the other.
        return tile.Owner()->FindChild("Locked")->IsActive() &&
               !tile.Owner()->FindChild("Normal")->IsActive();
    }
    static bool Selected(const CardContentUI& tile) {
        return tile.Owner()->FindChild("Selection")->IsActive();
    }
};

TEST_F(CardsScreenTest,
       TheGridShowsUnlockedCardsThenLockedOnesInBankOrderThenPlaceholdersAndSelectsTheFirst) {
    UseSmallBank(R"({"initialCards": [{"id": 2}, {"id": 4}], "fakeCards": 2, "unlockOrder": [{"id": 1}],
                     "unlockPrices": [50]})");
    CardsScreenUI* screen = OpenCollection();
    // Cards 2 and 4 are unlocked and come first as B and D, A follows as the only enabled locked
    // card, disabled C is left out, and "fakeCards": 2 adds the two dashes.
    EXPECT_EQ(TileTitles(*screen), (std::vector<std::string>{"B", "D", "A", "-", "-"}));
    const auto& tiles = screen->SpawnedCards();
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_FALSE(Locked(*tiles[0]));
    EXPECT_FALSE(Locked(*tiles[1]));
    // The range covers A and both placeholders, so a placeholder has the same locked look as a
    // real locked card.
    for (std::size_t i = 2; i < 5; ++i) EXPECT_TRUE(Locked(*tiles[i])) << i;
    EXPECT_EQ(screen->PreviewCard()->Card()->Title(), "B");
    EXPECT_TRUE(Selected(*tiles[0]));
    // The second number counts tiles, not bank entries: three enabled cards and two placeholders
    // make 5, of which 2 are unlocked.
    EXPECT_EQ(screen->unlockedCardsText->GetText(), "2/5");

    // A locked card can be looked at; a placeholder does nothing.
    Tap(tiles[2].Get());
    EXPECT_EQ(screen->PreviewCard()->Card()->Title(), "A");
    EXPECT_TRUE(Selected(*tiles[2]));
    EXPECT_FALSE(Selected(*tiles[0]));
    // Tile 4 is the last placeholder. The preview and the last selected tile have to stay on A,
    // not become empty.
    Tap(tiles[4].Get());
    EXPECT_EQ(screen->PreviewCard()->Card()->Title(), "A");
    EXPECT_EQ(screen->LastSelectedCard(), tiles[2].Get());
}

TEST_F(CardsScreenTest, WithNoCardUnlockedTheFirstEnabledCardIsPreviewedWithItsLockedLook) {
    UseSmallBank(R"({"initialCards": [], "fakeCards": 0, "unlockOrder": [{"id": 4}], "unlockPrices": [50]})");
    CardsScreenUI* screen = OpenCollection();
    // Card 4 is next in the unlock order, yet the grid keeps the bank order A, B, D; the unlock
    // order has no effect on where a locked card stands.
    EXPECT_EQ(TileTitles(*screen), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(screen->PreviewCard()->Card()->Title(), "A");
    EXPECT_TRUE(Locked(*screen->SpawnedCards()[0]));
    EXPECT_TRUE(Selected(*screen->SpawnedCards()[0]));
    EXPECT_EQ(screen->unlockedCardsText->GetText(), "0/3");
}

TEST_F(CardsScreenTest, TheUnlockButtonShowsThePriceTakesTapsOnlyWhenAffordableAndGoesWhenAllAreUnlocked) {
    int price = 0;
    // The price is read from the real parameters, so the test holds when they are changed.
    ASSERT_TRUE(Morvent::Global::CardsManager().TryGetUnlockPrice(price));
    struct Row {
        int balance;
        // The two sides of the limit: one short of the price refuses, exactly the price is enough.
        bool interactable;
    } rows[] = {{price - 1, false}, {price, true}};
    for (const Row& row : rows) {
        // The balance is set before the screen opens, so each row checks the state the button gets
        // on opening.
        SetBalance(row.balance);
        CardsScreenUI* screen = OpenCollection();
        EXPECT_TRUE(screen->UnlockButton()->Owner()->IsActiveInTree());
        EXPECT_EQ(screen->unlockPriceText->GetText(), Morvent::IntegerFormatter::FormatToShort(price));
        EXPECT_EQ(screen->UnlockButton()->Interactable(), row.interactable) << row.balance;
        // The tap is sent in both rows. In the first it must open nothing; in the second it really
        // buys a card, which is why that row comes last: the price read above is compared before
        // the purchase.
        Tap(screen->UnlockButton());
        EXPECT_EQ(ui->GetScreen<NewCardScreenUI>() != nullptr, row.interactable) << row.balance;
        // The first row has no reveal to hide. Both screens are closed and their animations run
        // out, so the next row opens a new collection.
        ui->HideScreen<NewCardScreenUI>();
        ui->HideScreen<CardsScreenUI>();
        FinishAnimations();
    }

    UseSmallBank(
        R"({"initialCards": [{"id": 1}, {"id": 2}, {"id": 4}], "fakeCards": 1, "unlockPrices": [50]})");
    // With 1000 against a price of 50, a missing button can only mean that nothing is left to
    // unlock, not that the card is too dear.
    SetBalance(1000);
    CardsScreenUI* screen = OpenCollection();
    EXPECT_FALSE(screen->UnlockButton()->Owner()->IsActive());
    // All three enabled cards are unlocked, and the one placeholder makes the total 4.
    // Placeholders do not keep the button visible.
    EXPECT_EQ(screen->unlockedCardsText->GetText(), "3/4");
}

TEST_F(CardsScreenTest,
       AnUnlockSpendsCountsSelectsAndCentresTheNewCardAndRevealsItWithItsSoundAfterTheDelay) {
    SetBalance(250);
    int price = 0;
    // Read before the tap, because the purchase moves on to the next card and its price may
    // differ.
    ASSERT_TRUE(Morvent::Global::CardsManager().TryGetUnlockPrice(price));
    CardsScreenUI* screen = OpenCollection();
    Engine::ScrollView* grid = screen->cardsScrollView.Get();
    grid->SetVerticalNormalizedPosition(0);  // scrolled down to the placeholders
    Frames(1);
    // Makes sure the grid really starts at the bottom; otherwise the scroll to the new tile could
    // not be told from a grid that never moved.
    ASSERT_LT(grid->VerticalNormalizedPosition(), 0.01f);
    const std::string before = screen->unlockedCardsText->GetText();
    int unlockedEvents = 0;
    bool spentBeforeTheEvent = false;
    // The balance is looked at inside the listener, since after the tap it would be spent in
    // either order. This shows that the payment comes before the event.
    const auto token = Morvent::EventBus::CardUnlocked.AddListener([&] {
        ++unlockedEvents;
        spentBeforeTheEvent = Balance() == 250 - price;
    });
    Tap(screen->UnlockButton());
    // The listener refers to local variables of this test, so it is removed before they go out of
    // scope.
    Morvent::EventBus::CardUnlocked.RemoveListener(token);

    EXPECT_EQ(unlockedEvents, 1);
    EXPECT_TRUE(spentBeforeTheEvent);
    EXPECT_EQ(Balance(), 250 - price);
    // Only the part before the slash may change. From "2/5" the number is 2 and the rest is "/5",
    // so "3/5" is expected: an unlock turns a locked tile into an unlocked one and adds none.
    const int unlocked = std::stoi(before.substr(0, before.find('/')));
    EXPECT_EQ(screen->unlockedCardsText->GetText(),
              std::to_string(unlocked + 1) + before.substr(before.find('/')));
    NewCardScreenUI* reveal = ui->GetScreen<NewCardScreenUI>();
    ASSERT_NE(reveal, nullptr);
    const CardConfig* card = reveal->PreviewCard()->Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Morvent::Global::CardsManager().IsCardUnlocked(card->ID()));
    ASSERT_NE(screen->LastSelectedCard(), nullptr);
    // Config pointers are compared, so the reveal, the selected tile and the preview must all show
    // the very same card, not just equal titles.
    EXPECT_EQ(screen->LastSelectedCard()->Card(), card);
    EXPECT_EQ(screen->PreviewCard()->Card(), card);
    EXPECT_FALSE(Locked(*screen->LastSelectedCard()));

    // The frame after the unlock, once the new grid is laid out, it scrolls the new tile to the middle.
    EXPECT_LT(grid->VerticalNormalizedPosition(), 0.01f);
    Frames(1);
    // The expected position is worked out only after the frame, from the new layout; before it the
    // new tiles have no final places to measure.
    const Engine::Vector2 centred = Morvent::Extensions::CalculateNormalizedPosition(
        grid, Engine::GetRectTransform(screen->LastSelectedCard()->Owner()));
    EXPECT_NEAR(grid->VerticalNormalizedPosition(), centred.y, 1e-3f);
    EXPECT_GT(grid->VerticalNormalizedPosition(), 0.5f) << "the unlocked card sits in the first rows";

    // The reveal's sound, soundDelay (0.4 s) after the screen was created in the tap's release frame.
    const int framesToSound = static_cast<int>(std::ceil(reveal->soundDelay / 0.125f));
    // A shorter delay would make the frame count below negative or place the sound before the
    // first check.
    ASSERT_GE(framesToSound, 2);
    Frames(framesToSound - 2);
    EXPECT_EQ(Plays("PickA"), 0);
    Frames(1);
    EXPECT_EQ(Plays("PickA"), 1);

    // Saved: a new run finds the card unlocked and the balance spent.
    Morvent::Saves::SavesManager::Unload();
    // Unloading drops the progress held in memory, and the same store is then attached again, so
    // the two checks below can only pass on what was written to it.
    Morvent::Saves::SavesManager::UseStore(progress.Store());
    EXPECT_TRUE(Morvent::Global::CardsManager().IsCardUnlocked(card->ID()));
    EXPECT_EQ(Balance(), 250 - price);
}
