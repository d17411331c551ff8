/*
 * Finds canvases by walking up the object tree, works out each one's sorting order and scale, and
 * fits root canvases to the screen. The outermost enabled canvas holds the scale factor that
 * nested ones read through ScaleFactor. The upward queries share one cached list of canvases,
 * filtered by enabled state at each use. Enabling registers a canvas with the UI system first and
 * then sizes it if it is a root. The raycaster does nothing but join and leave that system.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::Canvas)
ENGINE_COMPONENT(Engine::GraphicRaycaster)

namespace Engine {

// Unlike ParentCanvas, the search starts on the object itself, so a canvas on `object` is found
// before one above it.
Canvas* FindCanvas(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* canvas = dynamic_cast<Canvas*>(c.get());
            if (canvas && canvas->IsActiveAndEnabled()) return canvas;
        }
    }
    return nullptr;
}

void Canvas::SetSortingOrder(int value) {
    VisualChanges::Note();
    sortingOrder = value;
    UiSystem::NotifyOrderChanged();
}

void Canvas::SetOverrideSorting(bool value) {
    VisualChanges::Note();
    overrideSorting = value;
    UiSystem::NotifyOrderChanged();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    VisualChanges::Note();
    matchWidthOrHeight = value;
    // A disabled or nested canvas just stores the value; OnEnable applies it if the canvas is a
    // root by then.
    if (IsActiveAndEnabled() && IsRootCanvas()) ApplyScreen(UiSystem::ScreenSize());
}

const std::vector<Canvas*>& Canvas::CanvasesAbove() const {
    const std::uint64_t epoch = SceneObject::HierarchyEpoch();
    // The cache holds raw pointers, so it may be used only while the epoch stands still. Enabled
    // state is not part of it, which is why callers test IsActiveAndEnabled themselves.
    if (canvasesAboveEpoch == epoch) return canvasesAbove;
    canvasesAbove.clear();
    const SceneObject* o = Owner();
    for (const SceneObject* up = o ? o->Parent() : nullptr; up; up = up->Parent()) {
        for (const auto& c : up->Components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(c.get())) canvasesAbove.push_back(canvas);
        }
    }
    canvasesAboveEpoch = epoch;
    return canvasesAbove;
}

Canvas* Canvas::ParentCanvas() const {
    for (Canvas* c : CanvasesAbove()) {
        if (c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    Canvas* parent = ParentCanvas();
    // The recursion stops at the first override or root canvas: a plain canvas inside an override
    // canvas of order 5 draws at 5, whatever the root's order.
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

// The outermost enabled canvas: on the highest object above that has an enabled canvas, its first one
// (each object's first enabled canvas is the one the walk upward steps through).
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    const SceneObject* rootOwner = nullptr;
    for (Canvas* c : CanvasesAbove()) {
        // The list runs from nearest to farthest, so later matches replace earlier ones. The owner
        // test keeps a second enabled canvas on the same object from replacing the first.
        if (c->Owner() != rootOwner && c->IsActiveAndEnabled()) {
            root = c;
            rootOwner = c->Owner();
        }
    }
    return root;
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    return root->scaleFactor;
}

float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
    const float m = std::isnan(match) ? 1.0f : Mathf::Clamp01(match);
    const float w = std::max(screen.x, 1.0f) / std::max(reference.x, 1.0f);
    const float h = std::max(screen.y, 1.0f) / std::max(reference.y, 1.0f);
    // A geometric blend of both ratios. A 2400x1080 screen with a 1920x1080 reference gives w =
    // 1.25 and h = 1, so match 1 yields 1 and match 0 yields 1.25. Raising sizes to at least 1
    // keeps the ratios positive, so ApplyScreen can divide by the result.
    return std::pow(w, 1.0f - m) * std::pow(h, m);
}

void Canvas::ApplyScreen(Vector2 screen) {
    scaleFactor = ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
    RectTransform* r = EnsureRectTransform(Owner());
    // The rectangle covers the screen in reference pixels; its scale maps them onto screen pixels.
    r->SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    r->SetLocalRotation(Quaternion::Identity());
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta(screen / scaleFactor);
    // With the pivot in the middle, the screen's centre is the position that makes the rectangle
    // cover it; the depth is kept.
    r->SetPosition({screen.x * 0.5f, screen.y * 0.5f, r->Position().z});
    UiSystem::NotifyRectChanged();
}

void Canvas::OnCreate() {
    EnsureRectTransform(Owner());
}

void Canvas::OnEnable() {
    UiSystem& ui = UiSystem::Get();
    ui.AddCanvas(this);
    if (IsRootCanvas()) ApplyScreen(UiSystem::ScreenSize());
}

void Canvas::OnDisable() {
    if (World* w = World::Current()) {
        if (UiSystem* ui = w->FindSystem<UiSystem>()) ui->RemoveCanvas(this);
    }
}

void GraphicRaycaster::OnEnable() {
    UiSystem::Get().AddRaycaster(this);
}

void GraphicRaycaster::OnDisable() {
    if (World* w = World::Current()) {
        if (UiSystem* ui = w->FindSystem<UiSystem>()) ui->RemoveRaycaster(this);
    }
}

}  // namespace Engine
