// The profile popup on its authored template: the name edit (capped by the field, stored as typed and
// shown literally), the refused empty name with its hint, and the avatar choice that the panel follows.

#include "GameAssets/Scripts/Ranks/UI/PlayerProfilePopup.h"

#include <gtest/gtest.h>

#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Ranks/PlayerInfoPanelUI.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Json.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::UI::PlayerProfilePopup;
using Morvent::UI::Screens::MainMenuScreenUI;

// Opens the profile popup by the route a player takes: the menu is shown, its animations finish,
// and the edit button on the player panel is pressed. The tests then edit the name field or choose
// an avatar tile, leave the popup, and compare the rank data, the raised events and the menu's
// panel. The popup is handed over while it is still appearing, so a test that needs it settled
// calls `FinishAnimations` first.
class ProfileTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        menu = ShowMenu(false);
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use `menu` and
        // `popup` without null checks of their own.
        ASSERT_NE(menu, nullptr);
        FinishAnimations();
        menu->PlayerInfoPanel()->editButton->Clicked.Invoke();
        popup = ui->GetScreen<PlayerProfilePopup>();
        ASSERT_NE(popup, nullptr);
    }
    // Closing also applies the edits: two of the tests press nothing else before they find the new
    // name or avatar in the rank data.
    void Close() {
        FindButton(popup, "CloseButton")->Clicked.Invoke();
        FinishAnimations();
    }
    // The player's name as the stored progress record holds it, read back from its JSON text.
    std::string StoredName() const {
        const Engine::JsonParseResult parsed = Engine::JsonParse(progress.Stored());
        // The two placeholder texts differ, so a failed comparison tells a record that does not
        // parse from one that parses but holds no name.
        if (!parsed.ok) return "<unreadable record>";
        const Engine::JsonValue* ranks = parsed.value.Find("ranksData");
        const Engine::JsonValue* name = ranks ? ranks->Find("playerName") : nullptr;
        return name ? name->AsString() : "<no name>";
    }

    MainMenuScreenUI* menu = nullptr;
    PlayerProfilePopup* popup = nullptr;
};

TEST_F(ProfileTest, ItShowsTheNameThePlaceAndTheCountsOfTheProgressRecord) {
    EXPECT_EQ(popup->playerNameTextField->GetText(), Ranks().PlayerName());
    // The expected place is worked out from the player's current points, so this check does not
    // depend on the authored rank values.
    EXPECT_EQ(popup->placeText->GetText(), std::to_string(Ranks().GetPlayerPlace(Ranks().PlayerPoints())));
    EXPECT_EQ(popup->winsText->GetText(), "0");
    EXPECT_EQ(popup->mvpText->GetText(), "0");
    EXPECT_FALSE(popup->scrollView->IsEnabled()) << "no scrolling while the popup appears";
    FinishAnimations();
    EXPECT_TRUE(popup->scrollView->IsEnabled());
}

TEST_F(ProfileTest, ATypedNameIsCappedStoredAsTypedAndShownWithoutMarkup) {
    // The cap of 16 falls right after the ampersand and its space: opening tag 3, quoted word with
    // its backslash 6, closing tag 4, then space, ampersand, space. The capped name therefore
    // still holds a complete tag pair, both quotes and the backslash, and its trailing space must
    // survive too.
    const std::string typed = "<b>\"Bo\\b\"</b> & more text";
    popup->playerNameTextField->SetText(typed);
    const std::string capped = popup->playerNameTextField->GetText();
    ASSERT_EQ(popup->playerNameTextField->CharacterLimit(), 16) << "the authored limit";
    EXPECT_EQ(capped, typed.substr(0, 16));
    // Recording starts after the typing, so the one event counted is the one raised by closing.
    EventRecorder<> nameChanged(Morvent::EventBus::PlayerNameChanged);
    Close();
    EXPECT_EQ(nameChanged.Count(), 1);
    EXPECT_EQ(Ranks().PlayerName(), capped);
    EXPECT_EQ(StoredName(), capped) << "the record's JSON escapes the quotes and the backslash";
    Engine::Text* shown = menu->PlayerInfoPanel()->playerName.Get();
    EXPECT_FALSE(shown->RichText());
    EXPECT_EQ(shown->GetText(), capped);
    EXPECT_EQ(shown->VisibleText(), capped) << "the tags are shown, not applied";
}

TEST_F(ProfileTest, AnEmptyNameIsRefusedWithAHintThatTheNextPressHidesWhileSpacesAreAccepted) {
    const std::string before = Ranks().PlayerName();
    FinishAnimations();
    popup->playerNameTextField->SetText("");
    popup->applyButton->Clicked.Invoke();
    FinishAnimations();
    EXPECT_TRUE(popup->wrongNameHint->IsActive());
    EXPECT_FALSE(popup->IsHiding()) << "the popup stays open";
    // The queued press takes effect in the next frame, so a frame must run before the check. The
    // hint goes on the press itself, before the button is released.
    Engine::InputSystem::Get().QueueMouse(Engine::TouchPhase::Began, {5, 5});
    Frames(1);
    EXPECT_FALSE(popup->wrongNameHint->IsActive());
    // The release ends the press, so that no pointer is still held down in the steps that follow.
    Engine::InputSystem::Get().QueueMouse(Engine::TouchPhase::Ended, {5, 5});
    Frames(1);

    // Three spaces are not an empty name, and they are stored untrimmed.
    popup->playerNameTextField->SetText("   ");
    popup->applyButton->Clicked.Invoke();
    EXPECT_TRUE(popup->IsHiding());
    FinishAnimations();
    EXPECT_EQ(Ranks().PlayerName(), "   ");
    // Guards the check above: it would prove nothing if the name had been three spaces from the
    // start.
    EXPECT_NE(before, "   ");
}

TEST_F(ProfileTest, ClosingWithAnEmptyFieldKeepsTheNameButStoresTheChosenAvatar) {
    const std::string name = Ranks().PlayerName();
    const auto& tiles = popup->AvatarTiles();
    // There is one tile per avatar, in avatar order, which is why tile 3 below stands for avatar
    // index 3.
    ASSERT_EQ(static_cast<int>(tiles.size()), Ranks().GetAvatarsCount());
    ASSERT_EQ(popup->SelectedAvatar(), tiles[0].Get()) << "the saved avatar's tile is chosen";
    EXPECT_FALSE(tiles[0]->button->Interactable());

    // Raises the tile's own event, so the choice is made without going through its inner button.
    tiles[3]->Clicked.Invoke();
    EXPECT_EQ(popup->SelectedAvatar(), tiles[3].Get());
    EXPECT_TRUE(tiles[0]->button->Interactable()) << "the previous tile leaves its selected look";
    EXPECT_FALSE(tiles[0]->selectedState->IsActive());
    EXPECT_TRUE(tiles[3]->selectedState->IsActive());
    EXPECT_EQ(popup->avatar->GetSprite(), Ranks().GetAvatarSprite(3));

    popup->playerNameTextField->SetText("");
    // Both recorders start after the choice, so the single avatar event comes from closing. Unlike
    // the apply button, closing does not refuse an empty name: it leaves the old one in place and
    // still stores the avatar.
    EventRecorder<> avatarChanged(Morvent::EventBus::PlayerAvatarChanged);
    EventRecorder<> nameChanged(Morvent::EventBus::PlayerNameChanged);
    Close();
    EXPECT_EQ(avatarChanged.Count(), 1);
    EXPECT_EQ(nameChanged.Count(), 0);
    EXPECT_EQ(Ranks().PlayerName(), name);
    EXPECT_EQ(Ranks().PlayerAvatarIndex(), 3);
    EXPECT_EQ(menu->PlayerInfoPanel()->playerAvatar->GetSprite(), Ranks().GetAvatarSprite(3));
}
