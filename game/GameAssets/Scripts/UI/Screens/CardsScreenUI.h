#pragma once
// The card collection: a scrolling grid of every enabled card (the unlocked ones first, then the locked
// ones, each group in bank order), then CardsParameters' placeholder tiles that hint at cards to come; a
// large preview of the selected tile's card; a counter of unlocked cards; and the button that unlocks
// the next card for Hard currency and opens the reveal screen.
//
// - When created: the back button hides the screen, the grid is filled, the unlock button updated and
//   bound. Shown without parameters (the main menu's cards button).
// - Filling: tiles of the last fill are destroyed; a tile per enabled card (locked ones get the locked
//   look and stay clickable); the first tile is selected; then the placeholders (locked, no card, no
//   click); counter = unlockedCardsTextFormat with {0} = unlocked enabled cards, {1} = placeholders +
//   enabled cards.
// - Unlock button: hidden for good once every enabled card is unlocked; otherwise it shows the next
//   price in short form and takes taps exactly while the Hard balance covers it.
// - Unlock, in this order: CardsManager::UnlockNextCard (records, spends, raises CardUnlocked), the unlock
//   button updated, the grid filled again, the new card's tile selected, on the next frame the grid
//   scrolled so that tile is centred, and NewCardScreenUI shown with the new card.

#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardContentUI.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class CardsScreenUI : public ScreenUI {
public:
    // The card tutorial focuses it.
    ButtonUI* UnlockButton() const { return unlockButton.Get(); }
    Cards::CardContentUI* PreviewCard() const { return previewCard.Get(); }
    Cards::CardContentUI* LastSelectedCard() const { return lastSelectedCard.Get(); }
    // The tiles of the last fill in grid order, placeholders last.
    const std::vector<Engine::Ref<Cards::CardContentUI>>& SpawnedCards() const { return spawnedCards; }

    void OnCardClicked(Cards::CardContentUI* tile);

    template <class V>
    void Fields(V& v) {
        v("backButton", backButton);
        v("cardContentTemplate", cardContentTemplate);
        v("cardsScrollView", cardsScrollView);
        v("previewCard", previewCard);
        v("unlockButton", unlockButton);
        v("unlockPriceText", unlockPriceText);
        v("unlockedCardsText", unlockedCardsText);
        v("unlockedCardsTextFormat", unlockedCardsTextFormat);
    }

    // Authored.
    Engine::Ref<ButtonUI> backButton;
    AssetByPath<Engine::ObjectTemplate> cardContentTemplate;  // root has a CardContentUI
    Engine::Ref<Engine::ScrollView> cardsScrollView;          // tiles are created under its content
    Engine::Ref<Cards::CardContentUI> previewCard;
    Engine::Ref<ButtonUI> unlockButton;
    Engine::Ref<Engine::Text> unlockPriceText;
    Engine::Ref<Engine::Text> unlockedCardsText;
    std::string unlockedCardsTextFormat;  // {0} unlocked cards, {1} total

protected:
    void OnCreate() override;

private:
    void FillCards();
    void UpdateUnlockButton();
    void OnUnlockButtonClicked();
    void OnBackClicked() { Hide({}); }
    // A tile from the template under the grid's content, or nullptr (logged).
    Cards::CardContentUI* CreateTile();

    // Runtime.
    Engine::Ref<Cards::CardContentUI> lastSelectedCard;
    std::vector<Engine::Ref<Cards::CardContentUI>> spawnedCards;
};

}  // namespace Morvent::UI::Screens
