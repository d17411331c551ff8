/*
 * Shows the card collection as a grid of tiles with a preview of the selected card and a button
 * that unlocks the next one. OnCreate fills the grid and sets up the button; each unlock updates
 * the button and rebuilds the whole grid, so tiles never outlive a change of state. Selection runs
 * through OnCardClicked, whether it comes from a click, from the first fill or from an unlock.
 * After an unlock the new card's tile is selected and scrolled to, and the new-card screen opens.
 */
#include "GameAssets/Scripts/UI/Screens/CardsScreenUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Common/Extensions.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/UI/Screens/NewCardScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::UI::Screens::CardsScreenUI)

namespace Morvent::UI::Screens {

namespace {

// The composite format with {0} and {1} replaced.
std::string FormatCounter(const std::string& format, int unlocked, int total) {
    std::string out;
    // The loop's own step adds one to the two skipped here, which passes the three characters of a
    // mark. "{0}/{1}" with 3 and 20 gives "3/20"; a cut-off mark such as "{0" at the end is copied
    // as text.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += std::to_string(unlocked);
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out += std::to_string(total);
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

void CardsScreenUI::OnCreate() {
    // The base call comes first because it finds the canvas group and animator and turns touches
    // off.
    ScreenUI::OnCreate();
    if (backButton) backButton->Clicked.Add(this, &CardsScreenUI::OnBackClicked);
    FillCards();
    UpdateUnlockButton();
    if (unlockButton) unlockButton->Clicked.Add(this, &CardsScreenUI::OnUnlockButtonClicked);
}

// Creates an empty tile under the grid's content, or logs and returns nullptr when the template or
// the content is missing; callers must check the result.
Cards::CardContentUI* CardsScreenUI::CreateTile() {
    const std::shared_ptr<Engine::ObjectTemplate> tileTemplate = cardContentTemplate.Get();
    Engine::SceneObject* content =
        cardsScrollView && cardsScrollView->Content() ? cardsScrollView->Content()->Owner() : nullptr;
    if (!tileTemplate || !content) {
        Engine::Log::Error(
            "CardsScreenUI: the tile template or the grid's content is missing; author "
            "cardContentTemplate and cardsScrollView.content.");
        return nullptr;
    }
    return Engine::Instantiate<Cards::CardContentUI>(tileTemplate.get(), content);
}

void CardsScreenUI::FillCards() {
    for (const Engine::Ref<Cards::CardContentUI>& tile : spawnedCards) {
        if (tile) Engine::Destroy(tile->Owner());
    }
    spawnedCards.clear();
    // The old selection belongs to a tile destroyed above, so it is dropped before OnCardClicked
    // could try to clear its highlight.
    lastSelectedCard = nullptr;

    const Cards::CardsBank* bank = Global::CardsBank();
    const Cards::CardsParameters* parameters = Global::CardsParameters();
    Cards::CardsManager& cards = Global::CardsManager();
    std::vector<const Cards::CardConfig*> ordered;
    if (bank) {
        // Pointers into the bank's own items, not copies; OnUnlockButtonClicked later finds a tile
        // by comparing such a pointer.
        for (const Cards::CardConfig& card : bank->Items()) ordered.push_back(&card);
    }
    // Puts unlocked cards first and keeps the bank's order within both groups: A locked, B
    // unlocked, C locked, D unlocked becomes B, D, A, C.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&cards](const Cards::CardConfig* a, const Cards::CardConfig* b) {
                         return cards.IsCardUnlocked(a->ID()) && !cards.IsCardUnlocked(b->ID());
                     });

    int unlocked = 0;
    int enabled = 0;
    for (const Cards::CardConfig* card : ordered) {
        // A disabled card gets no tile and is left out of both counts.
        if (!card->IsEnabled()) continue;
        ++enabled;
        Cards::CardContentUI* tile = CreateTile();
        if (!tile) return;
        tile->SetCard(card);
        if (cards.IsCardUnlocked(card->ID())) {
            ++unlocked;
        } else {
            tile->Lock();
        }
        // The handler holds a reference instead of the bare pointer, so it can tell when the tile
        // has been destroyed by a rebuild.
        Engine::Ref<Cards::CardContentUI> clicked(tile);
        tile->Clicked.Add(
            [this, clicked] {
                if (clicked) OnCardClicked(clicked.Get());
            },
            tile);
        spawnedCards.emplace_back(tile);
    }
    if (spawnedCards.empty()) {
        Engine::Log::Error("CardsScreenUI: the card bank holds no enabled card, so nothing is selected.");
    } else {
        // The first tile is an unlocked card if there is one, because of the sort above.
        OnCardClicked(spawnedCards.front().Get());
    }

    // Placeholders are locked tiles with no card and no click handler, so they cannot be selected,
    // yet they count towards the total: 2 unlocked of 5 enabled cards with 4 placeholders shows 2
    // and 9.
    const int placeholders = parameters ? parameters->FakeCards() : 0;
    for (int i = 0; i < placeholders; ++i) {
        Cards::CardContentUI* tile = CreateTile();
        if (!tile) return;
        tile->Lock();
        spawnedCards.emplace_back(tile);
    }
    if (unlockedCardsText) {
        unlockedCardsText->SetText(FormatCounter(unlockedCardsTextFormat, unlocked, placeholders + enabled));
    }
}

void CardsScreenUI::OnCardClicked(Cards::CardContentUI* tile) {
    if (!tile) return;
    if (previewCard) previewCard->SetCard(tile->Card());
    // The old highlight goes off before the new one comes on, so clicking the selected tile again
    // leaves it highlighted.
    if (lastSelectedCard) lastSelectedCard->SetSelectionActive(false);
    lastSelectedCard = tile;
    tile->SetSelectionActive(true);
}

void CardsScreenUI::UpdateUnlockButton() {
    if (!unlockButton) return;
    int price = 0;
    if (!Global::CardsManager().TryGetUnlockPrice(price)) unlockButton->Owner()->SetActive(false);
    if (unlockPriceText) unlockPriceText->SetText(IntegerFormatter::FormatToShort(price));
    // An amount equal to the price is enough: 100 buys a card priced at 100.
    unlockButton->SetInteractable(Economy::CurrencyTypeExtensions::GetAmount(Economy::ECurrencyType::Hard) >=
                                  price);
}

void CardsScreenUI::OnUnlockButtonClicked() {
    const Cards::CardConfig* card = Global::CardsManager().UnlockNextCard();
    UpdateUnlockButton();
    // Rebuilding also sorts again, so the newly unlocked card moves up among the unlocked ones and
    // its tile must be looked up afresh below.
    FillCards();
    // When no card was unlocked, the button and grid are still refreshed, but nothing is selected
    // anew and no screen opens.
    if (!card) return;
    Cards::CardContentUI* unlockedTile = nullptr;
    for (const Engine::Ref<Cards::CardContentUI>& tile : spawnedCards) {
        if (tile && tile->Card() == card) {
            unlockedTile = tile.Get();
            break;
        }
    }
    if (unlockedTile) {
        OnCardClicked(unlockedTile);
        // The grid lays its new tiles out during this frame; the tile is centred once it has its place.
        Engine::Ref<Engine::ScrollView> grid = cardsScrollView;
        // Both references are checked again in the callback, since the grid or the tile may be
        // gone by the next frame.
        Engine::Ref<Cards::CardContentUI> centred(unlockedTile);
        RoutinesHolder::InvokeOnNextFrame([grid, centred] {
            if (!grid || !centred) return;
            grid->SetNormalizedPosition(Extensions::CalculateNormalizedPosition(
                grid.Get(), Engine::GetRectTransform(centred->Owner())));
        });
    }
    if (UIController* ui = Global::UIController()) {
        auto parameters = std::make_shared<NewCardScreenUI::Parameters>();
        // Opening the screen does not depend on the tile: the card is passed on even when no tile
        // for it was found.
        parameters->Card = card;
        ui->ShowScreen<NewCardScreenUI>(parameters);
    }
}

}  // namespace Morvent::UI::Screens
