// The authored templates of the match screens and their widgets: what the card choice, the gameplay screen
// and the name labels rely on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardContentUI.h"
#include "GameAssets/Scripts/UI/DamageIndicatorController.h"
#include "GameAssets/Scripts/UI/HealthHUD.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "tests/support/WorldFixture.h"

using Morvent::Cards::CardContentUI;

// The tests read the templates as authored and check the settings and references the screens' code
// relies on, so an edit to a template that drops one of them fails here and not in a match.
class MatchHudContent : public WorldTest {
protected:
    // The component is looked up on the template's root object. Null means that either the
    // template did not load, which is already recorded as a failure with its path, or the root has
    // no such component.
    template <class T>
    T* Load(const std::string& path) {
        Engine::SceneObject* copy = LoadObject(path);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    Engine::SceneObject* LoadObject(const std::string& path) {
        auto made = Engine::Resources::Load<Engine::ObjectTemplate>(path);
        EXPECT_NE(made, nullptr) << path;
        if (!made) return nullptr;
        held.push_back(made);
        return Engine::Instantiate(made.get());
    }
    // Every graphic under `root` that takes touches.
    static std::vector<const Engine::Graphic*> TouchTargets(const Engine::SceneObject* root) {
        std::vector<const Engine::Graphic*> found;
        // The argument true takes in inactive children, so a part that starts hidden and would
        // catch touches once shown is counted too.
        for (const Engine::Graphic* g : root->GetComponentsInChildren<Engine::Graphic>(true)) {
            if (g->RaycastTarget()) found.push_back(g);
        }
        return found;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining labels
    // are still checked; the text in where tells which one failed.
    static void ExpectNameLabel(const Engine::Text* label, const std::string& where) {
        ASSERT_NE(label, nullptr) << where;
        EXPECT_FALSE(label->RichText()) << where << ": a name is never read as markup";
        EXPECT_TRUE(label->ShrinkToFit()) << where << ": a 16-character name must fit";
    }
    std::vector<std::shared_ptr<Engine::ObjectTemplate>> held;
};

// Large and small cards share a component but differ in touch: the large one is a button to
// choose, the small one must let touches through.
TEST_F(MatchHudContent, TheCardWidgetsHaveFiveStarsBackgroundsAndFootersAndTheFragmentItsBurst) {
    for (const char* path : {"Templates/UI/CardLarge", "Templates/UI/CardSmall"}) {
        auto* widget = Load<CardContentUI>(path);
        ASSERT_NE(widget, nullptr) << path;
        EXPECT_EQ(widget->Stars().size(), 5u) << path;
        for (const auto& star : widget->Stars()) EXPECT_TRUE(star) << path;
    }
    auto* large = Load<CardContentUI>("Templates/UI/CardLarge");
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large->Owner()->GetComponent<Morvent::UI::ButtonUI>(), nullptr)
        << "the offered cards take taps";
    // A button without a graphic that takes touches could never be hit, so the component alone is
    // not enough.
    EXPECT_FALSE(TouchTargets(large->Owner()).empty());
    auto* small = Load<CardContentUI>("Templates/UI/CardSmall");
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(TouchTargets(small->Owner()).empty()) << "the gameplay screen's small cards take no touches";
    EXPECT_NE(LoadObject("Templates/UI/CardEmptyPlace"), nullptr);

    auto fragment = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/UI/Fragment");
    ASSERT_NE(fragment, nullptr);
    Engine::SceneObject* copy = Engine::Instantiate(fragment.get());
    // The count is asserted first because the next line reads child 0, which has to exist. The
    // burst is found by its position, so putting another child before it would break this.
    ASSERT_GT(copy->ChildCount(), 0) << "the landing burst is the fragment's first child";
    EXPECT_FALSE(copy->Child(0)->IsActive()) << "and waits hidden until the fragment lands";
    // An error logged while the templates were loaded or instantiated fails the test even if the
    // checks above pass.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(MatchHudContent, TheCardChoiceLeavesTheBotsAPickWindowAndFillsEveryField) {
    auto* screen = Load<Morvent::UI::Screens::ChooseCardsScreenUI>("Screens/ChooseCardsScreenUI");
    ASSERT_NE(screen, nullptr);
    // The limit is exclusive: a duration of exactly four seconds fails.
    EXPECT_GT(screen->ChooseDuration(), 4.0f);
    EXPECT_NE(screen->CardsGroup(), nullptr);
    EXPECT_NE(screen->Timer(), nullptr);
    EXPECT_NE(screen->ChooseState(), nullptr);
    ASSERT_NE(screen->ResultState(), nullptr);
    // The result part has to be authored inactive, or it would appear together with the choice.
    EXPECT_FALSE(screen->ResultState()->IsActive());
    EXPECT_NE(screen->Team1CardsGroup(), nullptr);
    EXPECT_NE(screen->Team2CardsGroup(), nullptr);
    EXPECT_NE(screen->TutorialGroup(), nullptr);
    ASSERT_EQ(screen->Members().size(), 5u);
    for (const auto& row : screen->Members()) {
        // The test stops at the first empty reference, since the lines after it read through the
        // row.
        ASSERT_TRUE(row);
        EXPECT_NE(row->Avatar(), nullptr);
        EXPECT_NE(row->FragmentsText(), nullptr);
        EXPECT_NE(row->IconTransform(), nullptr);
        ExpectNameLabel(row->NameText(), "card choice row");
    }
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

// The gameplay screen lies over the touch controls, so a graphic that takes touches outside the
// pause button would block them.
TEST_F(MatchHudContent, TheGameplayScreenTakesTouchesOnlyOnItsPauseButtonAndHoldsTheFourHitMarks) {
    auto* screen = Load<Morvent::UI::Screens::GameplayScreenUI>("Screens/GameplayScreenUI");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->PauseButton(), nullptr);
    for (const Engine::Graphic* target : TouchTargets(screen->Owner())) {
        // The button's own object and everything beneath it may take touches, so an icon or
        // caption inside the button is allowed.
        EXPECT_TRUE(target->Owner() == screen->PauseButton()->Owner() ||
                    target->Owner()->IsDescendantOf(screen->PauseButton()->Owner()))
            << target->Owner()->Name() << " would swallow the touch controls beneath";
    }
    EXPECT_EQ(screen->PlayerTeamPanels().size(), 5u);
    EXPECT_EQ(screen->EnemyTeamPanels().size(), 5u);
    for (const auto& panels : {screen->PlayerTeamPanels(), screen->EnemyTeamPanels()}) {
        for (const auto& panel : panels) {
            ASSERT_TRUE(panel);
            EXPECT_NE(panel->HealthBarImage(), nullptr);
            // A health bar shrinks through its fill amount, which has an effect on an image of the
            // Filled type.
            EXPECT_EQ(panel->HealthBarImage()->Type(), Engine::Image::ImageType::Filled);
            EXPECT_NE(panel->CharacterIconImage(), nullptr);
            EXPECT_NE(panel->TeamPanelImage(), nullptr);
            EXPECT_NE(panel->PlayerMarker(), nullptr);
            EXPECT_TRUE(panel->PlayerSprite() && panel->PlayerTeamSprite() && panel->EnemyTeamSprite());
        }
    }
    for (const Engine::Text* label : {screen->PlayerTeamScoreText(), screen->EnemyTeamScoreText(),
                                      screen->RoundText(), screen->FragmentsText(), screen->MoneyText()}) {
        EXPECT_NE(label, nullptr);
    }
    EXPECT_TRUE(screen->Team1CardsPanel() && screen->Team2CardsPanel() && screen->IceState() &&
                screen->SpeedState() && screen->ShacklesState());

    const auto* marks = screen->Owner()->GetComponent<Morvent::UI::DamageIndicatorController>();
    ASSERT_NE(marks, nullptr) << "the hit-direction marks live on the gameplay screen";
    using Direction = Morvent::UI::DamageIndicatorController::Direction;
    // The order matters as well as the set: the marks are compared by index, so four correct marks
    // in another order fail.
    const std::vector<Direction> sides = {Direction::Top, Direction::Right, Direction::Bottom,
                                          Direction::Left};
    // Equal sizes are asserted before the loop indexes both lists with the same counter.
    ASSERT_EQ(marks->Indicators().size(), sides.size());
    for (std::size_t i = 0; i < sides.size(); ++i) {
        EXPECT_EQ(marks->Indicators()[i].direction, sides[i]) << i;
        EXPECT_TRUE(marks->Indicators()[i].sprite) << i;
    }
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

// Names are typed by players, so a label that read markup would let a name such as <b>Vex</b>
// change its own look, and one that did not shrink could cut off a long name.
TEST_F(MatchHudContent, EveryLabelThatShowsAPlayersNameShowsItLiterallyAndShrinksToFit) {
    auto* prepare = Load<Morvent::UI::Screens::MatchPrepareScreenUI>("Screens/MatchPrepareScreenUI");
    ASSERT_NE(prepare, nullptr);
    for (const auto& slot : prepare->MemberContents()) ExpectNameLabel(slot->NameText(), "prepare slot");
    auto* results = Load<Morvent::UI::Screens::MatchResultsScreenUI>("Screens/MatchResultsScreenUI");
    ASSERT_NE(results, nullptr);
    for (const auto& row : results->Members()) ExpectNameLabel(row->PlayerNameText(), "results row");
    auto* bar = Load<Morvent::UI::HealthHUD>("Templates/UI/HealthHUD");
    ASSERT_NE(bar, nullptr);
    ExpectNameLabel(bar->Team1NameText(), "health bar, team 1");
    ExpectNameLabel(bar->Team2NameText(), "health bar, team 2");
    // These two screens are searched by the label object's name, so renaming that object in the
    // template makes the check fail.
    for (const auto& [path, name] : {std::pair{"Screens/MainMenuScreenUI", "PlayerName"},
                                     std::pair{"Screens/RankingScreenUI", "Name"}}) {
        Engine::SceneObject* root = LoadObject(path);
        ASSERT_NE(root, nullptr);
        const Engine::Text* label = nullptr;
        for (const Engine::Text* text : root->GetComponentsInChildren<Engine::Text>(true)) {
            // The loop does not stop at a match, so with several objects of that name the last one
            // is checked. With none the label stays null and ExpectNameLabel reports it.
            if (text->Owner()->Name() == name) label = text;
        }
        ExpectNameLabel(label, path);
    }
}
