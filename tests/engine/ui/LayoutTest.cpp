// Layout groups place children at step 8a: rows, columns, grids, ignored elements, flexible sizes and
// content that grows with its children.

#include <memory>
#include <new>

#include "engine/core/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::Vector2;

class Layouts : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas", 0);
        // A 600 x 200 panel spanning x 100..700, y 100..300.
        panel = MakeRect("Panel", canvas->Owner(), {400, 200}, {600, 200});
    }
    Engine::RectTransform* Child(const std::string& name, Vector2 size) {
        return MakeRect(name, panel->Owner(), {0, 0}, size);
    }
    // The child's left and top edges in screen pixels.
    static Vector2 LeftTop(const Engine::RectTransform* r) {
        Engine::Vector3 corners[4];
        r->GetWorldCorners(corners);
        return {corners[1].x, corners[1].y};
    }
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* panel = nullptr;
};

TEST_F(Layouts, AHorizontalGroupPlacesChildrenAtStep8aWithPaddingSpacingAndAlignment) {
    auto* row = panel->Owner()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetPadding({20, 0, 10, 0});
    row->SetSpacing(10);
    Engine::RectTransform* a = Child("a", {100, 50});
    Engine::RectTransform* b = Child("b", {150, 80});
    EXPECT_EQ(LeftTop(a), Vector2(50, 125));  // not placed until step 8a
    Frames(1);
    EXPECT_EQ(LeftTop(a), Vector2(120, 290));
    EXPECT_EQ(LeftTop(b), Vector2(230, 290));
    EXPECT_EQ(b->Size(), Vector2(150, 80));  // sizes are the children's own

    // A child added in a frame gets its place at that frame's step 8a; an ignored one keeps its own.
    Engine::RectTransform* c = Child("c", {50, 50});
    Engine::RectTransform* free = Child("free", {10, 10});
    free->SetAnchoredPosition({500, 20});
    free->Owner()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    Frames(1);
    EXPECT_EQ(LeftTop(c), Vector2(390, 290));
    EXPECT_EQ(free->Position(), Engine::Vector3(600, 120, 0));

    // Inactive children leave a gap-free row; the block centres when aligned so.
    b->Owner()->SetActive(false);
    row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    Frames(1);
    // Content 100 + 10 + 50 = 160 in 580 of room: starts 210 in; heights centre in 190.
    EXPECT_EQ(LeftTop(a), Vector2(100 + 20 + 210, 300 - 10 - 70));
    EXPECT_EQ(LeftTop(c), Vector2(100 + 20 + 210 + 110, 300 - 10 - 70));
}

TEST_F(Layouts, ControlledSizesTakePreferredSizesAndShareTheRoomByFlexibility) {
    auto* row = panel->Owner()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetChildControlSize(true, true);
    row->SetChildForceExpand(false, true);
    Engine::RectTransform* fixed = Child("fixed", {1, 1});
    fixed->Owner()->AddComponent<Engine::LayoutElement>()->SetPreferredSize(100, 40);
    Engine::RectTransform* grow1 = Child("grow1", {1, 1});
    grow1->Owner()->AddComponent<Engine::LayoutElement>()->SetFlexibleSize(1, -1);
    Engine::RectTransform* grow3 = Child("grow3", {1, 1});
    grow3->Owner()->AddComponent<Engine::LayoutElement>()->SetFlexibleSize(3, -1);
    Frames(1);
    EXPECT_EQ(fixed->Size(), Vector2(100, 200));
    EXPECT_EQ(grow1->Size(), Vector2(125, 200));
    EXPECT_EQ(grow3->Size(), Vector2(375, 200));
    EXPECT_EQ(LeftTop(grow3), Vector2(325, 300));
}

TEST_F(Layouts, AVerticalGroupWithAFitterGrowsItsContentWithItsChildren) {
    auto* column = panel->Owner()->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(5);
    column->SetPadding({0, 0, 10, 10});
    panel->Owner()->AddComponent<Engine::ContentSizeFitter>()->SetFit(
        Engine::ContentSizeFitter::FitMode::Unconstrained, Engine::ContentSizeFitter::FitMode::PreferredSize);
    panel->SetPivot({0.5f, 1});  // grows downwards from its top edge, now at y = 200
    for (int i = 0; i < 4; ++i) Child("row" + std::to_string(i), {600, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(panel->Height(), 10 + 4 * 100 + 3 * 5 + 10);
    EXPECT_EQ(LeftTop(Engine::GetRectTransform(panel->Owner()->Child(0))), Vector2(100, 200 - 10));
    EXPECT_EQ(LeftTop(Engine::GetRectTransform(panel->Owner()->Child(3))), Vector2(100, 200 - 10 - 315));
}

TEST_F(Layouts, AGridFillsRowsFromTheUpperLeftWithAsManyColumnsAsFit) {
    auto* grid = panel->Owner()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize({100, 80});
    grid->SetSpacing({20, 10});
    for (int i = 0; i < 7; ++i) Child("cell" + std::to_string(i), {1, 1});
    Frames(1);
    EXPECT_EQ(grid->ColumnCount(), 5);  // 5 x 100 + 4 x 20 = 580 <= 600
    EXPECT_EQ(grid->RowCount(), 2);
    auto cell = [&](int i) { return Engine::GetRectTransform(panel->Owner()->Child(i)); };
    EXPECT_EQ(LeftTop(cell(0)), Vector2(100, 300));
    EXPECT_EQ(LeftTop(cell(4)), Vector2(100 + 4 * 120, 300));
    EXPECT_EQ(LeftTop(cell(6)), Vector2(100 + 120, 300 - 90));
    EXPECT_EQ(cell(6)->Size(), Vector2(100, 80));

    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    Frames(1);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(LeftTop(cell(6)), Vector2(100, 300 - 180));
}

TEST_F(Layouts, AScreenChangeRebuildsLayoutsAtTheNextStep8a) {
    panel->SetAnchors({0, 0}, {1, 0});  // stretched across the canvas
    panel->SetSizeDelta({0, 200});
    panel->SetAnchoredPosition({0, 200});
    auto* row = panel->Owner()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetChildAlignment(Engine::TextAnchor::UpperRight);
    Engine::RectTransform* a = Child("a", {100, 50});
    Frames(1);
    EXPECT_EQ(LeftTop(a).x, 1920 - 100);
    Engine::Screen::SetSize(2400, 1080);
    Frames(1);
    EXPECT_EQ(LeftTop(a).x, 2400 - 100);
}

// Rectangles and layouts find the running world's UI system through a kept answer: it must follow the
// running world, a system made later, and a world ended and another made in its place.
TEST(UiSystemLookup, FollowsTheRunningWorldAndForgetsAnEndedOne) {
    auto outer = std::make_unique<Engine::World>();
    Engine::UiSystem& outerUi = Engine::UiSystem::Get();
    EXPECT_EQ(Engine::UiSystem::Find(), &outerUi);
    {
        Engine::World inner;
        EXPECT_EQ(Engine::UiSystem::Find(), nullptr) << "a world of its own, without a UI yet";
        Engine::UiSystem& innerUi = Engine::UiSystem::Get();
        EXPECT_EQ(Engine::UiSystem::Find(), &innerUi);
    }
    EXPECT_EQ(Engine::UiSystem::Find(), &outerUi);
    outer.reset();
    EXPECT_EQ(Engine::UiSystem::Find(), nullptr);

    // A world made where an ended one stood.
    alignas(Engine::World) unsigned char place[sizeof(Engine::World)];
    auto* first = new (place) Engine::World;
    Engine::UiSystem::Get();
    ASSERT_NE(Engine::UiSystem::Find(), nullptr);
    first->~World();
    auto* second = new (place) Engine::World;
    EXPECT_EQ(Engine::UiSystem::Find(), nullptr);
    second->~World();
}
