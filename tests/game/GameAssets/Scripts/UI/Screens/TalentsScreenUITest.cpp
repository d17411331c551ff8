// The talent tree and the node popup on their authored templates, tapped through the pointer dispatcher:
// the lines from every node to its unlockers (also at another canvas scale), the node states and alerts
// on a new record, the popup of a node one cannot afford, and a purchase that refreshes the tree.

#include "GameAssets/Scripts/UI/Screens/TalentsScreenUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Talents/TalentNodeContentUI.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "GameAssets/Scripts/UI/Screens/TalentNodePopupUI.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiHighlightEffect.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::Talents::ETalentState;
using Morvent::Talents::TalentNodeContentUI;
using Morvent::UI::Screens::TalentNodePopupUI;
using Morvent::UI::Screens::TalentsScreenUI;

// Opens the talent tree and reads it back from the scene rather than from the screen's own
// bookkeeping: node widgets by id, their visible look, and line ends from world corners. The tests
// combine these readings with real taps, the balance and the stored record. Widget and line
// pointers belong to one opening of the screen, so they are collected anew after each reopening.
class TalentsScreenTest : public MenuTest {
protected:
    TalentsScreenUI* OpenTree() {
        TalentsScreenUI* screen = ui->ShowScreen<TalentsScreenUI>();
        EXPECT_NE(screen, nullptr);
        FinishAnimations();
        return screen;
    }
    static std::map<int, TalentNodeContentUI*> Widgets(const TalentsScreenUI& screen) {
        std::map<int, TalentNodeContentUI*> widgets;
        // The map keeps the first widget of an id, so a duplicate leaves it smaller; comparing its
        // size with the node count reveals that.
        for (TalentNodeContentUI* w : screen.Owner()->GetComponentsInChildren<TalentNodeContentUI>(true))
            widgets.emplace(w->ID(), w);
        return widgets;
    }
    // The state the widget shows, from its three looks; "?" when not exactly one is shown.
    static std::string Look(const TalentNodeContentUI& w) {
        const bool inactive = w.inactiveState->IsActive(), ready = w.readyState->IsActive(),
                   bought = w.purchasedState->IsActive();
        // The three flags add up as 0 or 1: a widget showing both ready and purchased gives 2 and
        // reads "?", which matches no expected look.
        if (inactive + ready + bought != 1) return "?";
        return inactive ? "inactive" : ready ? "ready" : "purchased";
    }
    // The lines under the content: the objects made from the line template, first siblings.
    static std::vector<Engine::RectTransform*> Lines(const TalentsScreenUI& screen) {
        // Whatever sits directly under the content without a node widget counts as a line, so any
        // other object placed there would upset the line counts.
        std::vector<Engine::RectTransform*> lines;
        Engine::SceneObject* content = screen.content->Owner();
        for (int i = 0; i < content->ChildCount(); ++i) {
            if (content->Child(i)->GetComponent<TalentNodeContentUI>() == nullptr)
                lines.push_back(Engine::GetRectTransform(content->Child(i)));
        }
        return lines;
    }
    // Every line runs from one node's centre to another's: its ends in screen pixels.
    static void LineEnds(const Engine::RectTransform& line, Engine::Vector2& a, Engine::Vector2& b) {
        Engine::Vector3 corners[4];
        line.GetWorldCorners(corners);
        // Corners 0 and 1 bound one end of the line, 2 and 3 the other, and averaging each pair
        // removes the thickness. Corners (0,-5), (0,5), (200,5), (200,-5) give a = (0,0) and b =
        // (200,0).
        a = {(corners[0].x + corners[1].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f};
        b = {(corners[2].x + corners[3].x) * 0.5f, (corners[2].y + corners[3].y) * 0.5f};
    }
    static bool Near(Engine::Vector2 p, Engine::Vector3 q) {
        // Half a pixel per axis absorbs rounding from scaling and rotation; depth is ignored.
        return std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f;
    }

    // Every (node, unlocker) pair of the tree joined by a line, at the current screen size.
    void ExpectEveryUnlockerJoined() {
        TalentsScreenUI* screen = OpenTree();
        const auto widgets = Widgets(*screen);
        const auto lines = Lines(*screen);
        int pairs = 0;
        for (const auto& node : Morvent::Global::TalentsParameters()->Nodes()) {
            for (int unlocker : node.Unlockers) {
                ++pairs;
                // The lookup by at() throws when a node or unlocker has no widget, so the authored
                // tree must hold one for every configured node.
                const Engine::Vector3 from = widgets.at(node.ID)->Owner()->GetTransform()->Position();
                const Engine::Vector3 to = widgets.at(unlocker)->Owner()->GetTransform()->Position();
                bool joined = false;
                for (const Engine::RectTransform* line : lines) {
                    Engine::Vector2 a, b;
                    LineEnds(*line, a, b);
                    // Direction counts: the line must start at the node and end at its unlocker,
                    // so one drawn the other way round is not accepted.
                    joined = joined || (Near(a, from) && Near(b, to));
                }
                EXPECT_TRUE(joined) << "node " << node.ID << " to " << unlocker;
            }
        }
        // Together with the search above, equal counts rule out spare or doubled lines.
        EXPECT_EQ(static_cast<int>(lines.size()), pairs);
        EXPECT_EQ(screen->LineCount(), pairs);
        for (const Engine::RectTransform* line : lines) {
            // With n lines, indices 0 to n-1 must all be lines, so the nodes come later among the
            // siblings and are drawn over them.
            EXPECT_LT(line->Owner()->SiblingIndex(), static_cast<int>(lines.size())) << "behind the nodes";
        }
        // Leaves no open tree behind, so a second call builds its lines at the new screen size.
        ui->HideScreen<TalentsScreenUI>();
        FinishAnimations();
    }
};

TEST_F(TalentsScreenTest, EveryNodeIsJoinedToEachOfItsUnlockersByALineBehindTheNodesAtAnyCanvasScale) {
    ExpectEveryUnlockerJoined();
    // A smaller screen scales the canvas: the lines still end at the nodes.
    Engine::Screen::SetSize(1280, 720);
    // Gives the canvas a frame at the new size before the tree opens again.
    Frames(1);
    ExpectEveryUnlockerJoined();
}

TEST_F(TalentsScreenTest, ANodeWithTwoUnlockersGetsTwoLinesAndAnUnlockerWithoutAWidgetNone) {
    // Nodes 1, 2 and 5 only: 2 is unlocked by 1, 5 by 2 and by 3, which has no widget here.
    std::string widgets;
    for (int id : {1, 2, 5}) {
        if (!widgets.empty()) widgets += ",";
        // Object ids become 11, 12 and 15, clear of the 1 and 2 used by the screen and its
        // content. The x positions 200, 400 and 1000 give each line a distinct length.
        widgets += R"({"id": )" + std::to_string(10 + id) + R"(, "name": "Node)" + std::to_string(id) +
                   R"(", "transform": {"type": "RectTransform", "anchoredPosition": {"x": )" +
                   std::to_string(id * 200) + R"(, "y": 0}},
                      "components": [{"type": "TalentNodeContentUI", "id": )" +
                   std::to_string(id) + "}]}";
    }
    // The content field names its object by id, here the child with id 2.
    const std::string node =
        R"({"id": 1, "name": "TalentsScreenUI", "transform": {"type": "RectTransform"},
            "components": [{"type": "TalentsScreenUI", "content": 2, "treeLineTemplate": "Templates/UI/TreeLine"},
                           {"type": "CanvasGroup"}, {"type": "Animator", "controller": "Tests/ScreenAnimator"}],
            "children": [{"id": 2, "name": "Content", "transform": {"type": "RectTransform"}, "children": [)" +
        widgets + "]}]}";
    PutTemplate("Screens/TalentsScreenUI", node.c_str());
    TalentsScreenUI* screen = ui->ShowScreen<TalentsScreenUI>();
    ASSERT_NE(screen, nullptr);
    // Of the pairs 2-1, 5-2 and 5-3, the last has no end to draw to and is skipped.
    EXPECT_EQ(screen->LineCount(), 2);
    const auto lines = Lines(*screen);
    ASSERT_EQ(lines.size(), 2u);
    // Creation order is node order; each new line becomes the first child: node 5's line comes first.
    EXPECT_NEAR(lines[0]->Width(), 600, 1e-3) << "node 5 to node 2";
    // Both nodes lie at y 0 with the unlocker to the left, so the line points along negative x.
    // That is a half turn, which may be reported as 180 or -180.
    EXPECT_NEAR(std::abs(lines[0]->LocalZRotation()), 180, 1e-3);
    EXPECT_NEAR(lines[1]->Width(), 200, 1e-3) << "node 2 to node 1";
}

TEST_F(TalentsScreenTest, OnANewRecordOnlyTheRootTakesTapsAndItsPopupCannotBuyWithoutTheMoney) {
    const int price =
        Morvent::Global::TalentsParameters()->GetInfo(Morvent::Talents::ETalentType::Health)->Price;
    // One short of the price: the root is ready by its place in the tree, yet neither its alert
    // nor the purchase may follow.
    SetBalance(price - 1);
    TalentsScreenUI* screen = OpenTree();
    const auto widgets = Widgets(*screen);
    ASSERT_EQ(widgets.size(), Morvent::Global::TalentsParameters()->Nodes().size());
    for (const auto& [id, w] : widgets) {
        EXPECT_EQ(Look(*w), id == 1 ? "ready" : "inactive") << id;
        EXPECT_EQ(w->Button()->Interactable(), id == 1) << id;
        EXPECT_FALSE(w->alertObject->IsActive()) << id;
    }
    EXPECT_EQ(screen->GetFirstNodeButton(), widgets.at(1)->Button());
    EXPECT_EQ(widgets.at(1)->title->GetText(), "Toughness");

    // The popup lookup means something only because the same kind of tap on node 1 does open it
    // below.
    Tap(widgets.at(2)->Button());
    EXPECT_EQ(ui->GetScreen<TalentNodePopupUI>(), nullptr) << "an inactive node ignores taps";
    Tap(widgets.at(1)->Button());
    TalentNodePopupUI* popup = ui->GetScreen<TalentNodePopupUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->GetText(), "Toughness");
    EXPECT_EQ(popup->priceText->GetText(), Morvent::IntegerFormatter::FormatToShort(price));
    EXPECT_FALSE(popup->PurchaseButton()->Interactable());
    EXPECT_FALSE(popup->uiEffect->IsActiveAndEnabled()) << "the shine waits for the popup to appear";
    FinishAnimations();
    EXPECT_TRUE(popup->uiEffect->IsActiveAndEnabled());
    // A tap on the disabled button must change neither the node's state nor the balance.
    Tap(popup->PurchaseButton());
    EXPECT_EQ(Morvent::Global::TalentsManager().GetNodeState(1), ETalentState::Ready);
    EXPECT_EQ(Balance(), price - 1);

    // The price is now covered, but the open tree is not told, so its alert stays off until the
    // screen is shown again.
    SetBalance(price);
    EXPECT_FALSE(widgets.at(1)->alertObject->IsActive()) << "the alert follows purchases, not the balance";
    ui->HideScreen<TalentNodePopupUI>();
    ui->HideScreen<TalentsScreenUI>();
    FinishAnimations();
    screen = OpenTree();
    // Reads the widgets of the new screen, because the earlier map points into the hidden one.
    EXPECT_TRUE(Widgets(*screen).at(1)->alertObject->IsActive());
}

TEST_F(TalentsScreenTest, BuyingARootNodeSpendsHidesThePopupAndRefreshesEveryNodeOfTheTree) {
    SetBalance(1000);
    TalentsScreenUI* screen = OpenTree();
    const auto widgets = Widgets(*screen);
    Tap(widgets.at(1)->Button());
    FinishAnimations();
    TalentNodePopupUI* popup = ui->GetScreen<TalentNodePopupUI>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->PurchaseButton()->Interactable());
    Tap(popup->PurchaseButton());
    // The root costs 150: 1000 - 150 = 850.
    EXPECT_EQ(Balance(), 850);
    EXPECT_EQ(Plays("Beep"), 3) << "two clicks and the purchase sound";
    // Checked before the animations finish, while the popup still exists. The node checks below
    // therefore also prove that the tree refreshes without waiting for it to close.
    EXPECT_TRUE(popup->IsHiding());
    for (const auto& [id, w] : widgets) {
        // Buying node 1 opens 2 and 3, and the remaining 850 covers them, so both also raise the
        // alert. Nodes further down still lack a purchased unlocker.
        const char* expected = id == 1 ? "purchased" : (id == 2 || id == 3) ? "ready" : "inactive";
        EXPECT_EQ(Look(*w), expected) << id;
        EXPECT_EQ(w->alertObject->IsActive(), id == 2 || id == 3) << id;
    }
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<TalentNodePopupUI>(), nullptr);
    // Looks into the stored text itself, so a purchase held only in memory would fail.
    EXPECT_EQ(progress.Stored().find(R"("talentsData":{"purchasedTalents":[1]})") != std::string::npos, true)
        << progress.Stored();
}
