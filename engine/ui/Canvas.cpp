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
    if (IsActiveAndEnabled() && IsRootCanvas()) ApplyScreen(UiSystem::ScreenSize());
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    const SceneObject* o = Owner();
    Canvas* parent = o ? FindCanvas(o->Parent()) : nullptr;
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* o = Owner();
    return !o || FindCanvas(o->Parent()) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Canvas* c = this; c;) {
        root = c;
        const SceneObject* o = c->Owner();
        c = o ? FindCanvas(o->Parent()) : nullptr;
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
