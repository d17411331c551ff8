// Scroll views: normalised position both ways, dragging content, the elastic edge and the scrolling
// switch.

#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::TouchPhase;
using Engine::Vector2;

class ScrollViews : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
        // A 400 x 400 viewport at the screen centre (y 340..740) holding a 1200 px tall list.
        Engine::RectTransform* viewport = MakeRect("Scroll View", canvas->Owner(), kCenter, {400, 400});
        viewport->Owner()->AddComponent<Engine::Image>();
        scroll = viewport->Owner()->AddComponent<Engine::ScrollView>();
        content = Engine::EnsureRectTransform(Engine::CreateUiObject("Content", viewport->Owner()));
        content->SetPivot({0.5f, 1});
        content->SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 1200});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
    }
    void Drag(Vector2 from, Vector2 to, bool release = true) {
        Touch(0, TouchPhase::Began, from);
        Frames(1);
        Touch(0, TouchPhase::Moved, (from + to) / 2);
        Frames(1);
        Touch(0, TouchPhase::Moved, to);
        Frames(1);
        if (release) {
            Touch(0, TouchPhase::Ended, to);
            Frames(1);
        }
    }
    static constexpr Vector2 kCenter{960, 540};
    Engine::ScrollView* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ScrollViews, NormalisedPositionIsOneAtTheTopAndMovesTheContentWhenWritten) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);  // fits: nothing hidden
    std::vector<Vector2> changes;
    scroll->onValueChanged.Add([&](Vector2 v) { changes.push_back(v); });

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 800);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetNormalizedPosition({0.5f, 0.25f});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
    scroll->SetVerticalNormalizedPosition(7);  // clamped
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes[1].y, 0.25f);
}

TEST_F(ScrollViews, DraggingMovesTheContentWithTheFingerOnlyWhileScrollingIsOn) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    Drag(kCenter, kCenter + Vector2(30, 100));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 500);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);  // horizontal scrolling is off
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.375f);

    scroll->SetEnabled(false);
    Drag(kCenter, kCenter + Vector2(0, 100));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 500);

    scroll->SetEnabled(true);
    scroll->SetInertia(true);
    Drag(kCenter, kCenter + Vector2(0, 100));
    const float released = content->AnchoredPosition().y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(released, 600);  // the release frame already coasts
    EXPECT_GT(speed, 0);
    Frames(30);
    EXPECT_GT(content->AnchoredPosition().y, released);
    EXPECT_LT(scroll->Velocity().y, speed);
    Frames(600);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(content->AnchoredPosition().y, 800 + 1e-3);
}

TEST_F(ScrollViews, DraggingPastAnEdgeGivesWayElasticallyAndSpringsBack) {
    Drag(kCenter, kCenter - Vector2(0, 100), /*release=*/false);
    // 100 px past the top shows as 400 x (1 - 1 / (100 x 0.55 / 400 + 1)) = 48.35 px.
    EXPECT_NEAR(content->AnchoredPosition().y, -48.35f, 0.01f);
    Touch(0, TouchPhase::Ended, kCenter - Vector2(0, 100));
    Frames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);

    scroll->SetMovementType(Engine::ScrollView::MovementType::Clamped);
    Drag(kCenter, kCenter - Vector2(0, 100), /*release=*/false);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
}
