// Cost of UI pointer work on a busy screen: 500 buttons (25 x 20) on two canvases, one with a canvas
// group that lets touches through. Measures a hit test, a full tap frame (down, up, click) through the
// input system, and a layout rebuild of the grid.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace {

struct Screen500 {
    LogCapture quiet;
    std::unique_ptr<World> world = std::make_unique<World>();
    GridLayoutGroup* grid = nullptr;
    int clicks = 0;

    Screen500() {
        Screen::ResetToHeadless();
        world->CreateScene("Scenes/Bench", "Bench");
        // An overlay canvas above everything that lets touches through.
        SceneObject* overlay = CreateUiObject("Overlay", nullptr);
        overlay->AddComponent<Canvas>()->SetSortingOrder(10);
        overlay->AddComponent<GraphicRaycaster>();
        overlay->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        Image* shade = CreateUiObject("Shade", overlay)->AddComponent<Image>();
        GetRectTransform(shade->Owner())->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});

        SceneObject* canvas = CreateUiObject("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        SceneObject* panel = CreateUiObject("Panel", canvas);
        GetRectTransform(panel)->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({70, 50});
        grid->SetSpacing({6, 4});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 25);
        for (int i = 0; i < 500; ++i) {
            SceneObject* b = CreateUiObject("Button" + std::to_string(i), panel);
            b->AddComponent<Image>();
            b->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
            Text* label = CreateUiObject("Label", b)->AddComponent<Text>();
            label->SetText(std::to_string(i));
            label->SetRaycastTarget(false);
        }
        world->RunFrame();  // layouts place the grid
    }
    // Centre of button i in screen pixels.
    Vector2 CenterOf(int i) const {
        const int column = i % 25;
        const int row = i / 25;
        return {column * 76.0f + 35, 1080 - (row * 54.0f + 25)};
    }
};

void BM_UiRaycastOver500Widgets(benchmark::State& state) {
    Screen500 screen;
    UiSystem& ui = UiSystem::Get();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.Raycast(screen.CenterOf(i)));
        i = (i + 37) % 500;
    }
}
BENCHMARK(BM_UiRaycastOver500Widgets);

// One frame per iteration carrying a whole tap (down and up) on a different button each time.
void BM_UiTapFrameOver500Widgets(benchmark::State& state) {
    Screen500 screen;
    InputSystem& input = InputSystem::Get();
    int i = 0;
    for (auto _ : state) {
        input.QueueTouch(1, TouchPhase::Began, screen.CenterOf(i));
        input.QueueTouch(1, TouchPhase::Ended, screen.CenterOf(i));
        screen.world->RunFrame();
        i = (i + 37) % 500;
    }
    if (screen.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap missed its button");
}
BENCHMARK(BM_UiTapFrameOver500Widgets);

void BM_UiGridRebuildOf500Children(benchmark::State& state) {
    Screen500 screen;
    UiSystem& ui = UiSystem::Get();
    float spacing = 6;
    for (auto _ : state) {
        spacing = spacing == 6 ? 5 : 6;
        screen.grid->SetSpacing({spacing, 4});
        ui.RebuildLayouts();
    }
}
BENCHMARK(BM_UiGridRebuildOf500Children);

}  // namespace
