#pragma once
// A canvas: the root of a UI tree drawn as a screen overlay. Root canvases draw in ascending sorting order
// (ties in hierarchy order); a nested canvas draws with its parent unless it sets override sorting, which
// sorts it among the root canvases by its own order. Within a canvas, later siblings draw on top.
//
// A root canvas covers the screen: its rectangle is the screen size divided by the scale factor, scaled
// by it, so children are laid out in reference pixels and land on screen pixels. Scale factor =
// (W / refW)^(1 - m) x (H / refH)^m with m = matchWidthOrHeight (1: match height). The UI re-applies it
// when the screen size changes (next step 8a). Nested canvases use their root's scale factor.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

class Canvas final : public Component {
public:
    Canvas() { SkipFrameCalls(); }

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    // The order this canvas draws at: its own for root and override canvases, else its parent canvas's.
    int EffectiveSortingOrder() const;

    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    Vector2 ReferenceResolution() const { return referenceResolution; }
    // Stored for renderers; no effect on layout or input.
    int AdditionalShaderChannels() const { return additionalShaderChannels; }
    void SetAdditionalShaderChannels(int value) {
        VisualChanges::Note();
        additionalShaderChannels = value;
    }

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    // The outermost enabled canvas of this tree (itself for a root canvas).
    Canvas* RootCanvas();
    // The root canvas's scale factor for the current screen.
    float ScaleFactor();

    // (W / refW)^(1 - m) x (H / refH)^m, with m clamped to 0..1 and sizes below 1 pixel treated as 1.
    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, float match);

    // Internal: sizes a root canvas's rectangle to the screen.
    void ApplyScreen(Vector2 screen);

    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("referenceResolution", referenceResolution);
        v("additionalShaderChannels", additionalShaderChannels);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The nearest enabled canvas above this one's object, or nullptr.
    Canvas* ParentCanvas() const;
    // Every canvas on the objects above this one's, nearest object first and each object's in component
    // order, enabled or not: where the nearest enabled canvas is looked for. It depends only on parents
    // and components, so it is kept until the hierarchy epoch moves (which also covers every removal).
    const std::vector<Canvas*>& CanvasesAbove() const;

    // Authored.
    int sortingOrder = 0;
    bool overrideSorting = false;
    float matchWidthOrHeight = 1.0f;
    Vector2 referenceResolution{1920.0f, 1080.0f};  // pixels
    int additionalShaderChannels = 0;
    // Runtime.
    float scaleFactor = 1.0f;
    mutable std::vector<Canvas*> canvasesAbove;
    mutable std::uint64_t canvasesAboveEpoch = 0;  // 0: never taken
};

// The nearest enabled canvas from `object` upward, or nullptr.
Canvas* FindCanvas(const SceneObject* object);

// Marks a canvas as taking pointer events: only graphics of canvases with an enabled raycaster (on the
// canvas or on a canvas it is nested in) are hit by pointers.
class GraphicRaycaster final : public Component {
public:
    GraphicRaycaster() { SkipFrameCalls(); }
    template <class V>
    void Fields(V&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
