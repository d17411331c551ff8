/*
 * Shared behaviour of drawable UI elements: setters that report visual changes, lookups of the
 * rectangle, canvas and group alpha through the owner, and registration with the UI system while
 * enabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Graphic::SetColor(Color value) {
    // Writing the same colour reports no change, so setting it every frame costs no redraw note.
    if (value == color) return;
    VisualChanges::Note();
    color = value;
}

void Graphic::SetAlpha(float value) {
    if (value == color.a) return;
    VisualChanges::Note();
    color.a = value;
}

void Graphic::SetRaycastTarget(bool value) {
    VisualChanges::Note();
    // Only a real change of the flag tells the UI system that its order data is affected.
    if (raycastTarget == value) return;
    raycastTarget = value;
    UiSystem::NotifyOrderChanged();
}

RectTransform* Graphic::Rectangle() const {
    return GetRectTransform(Owner());
}

Canvas* Graphic::GetCanvas() const {
    return FindCanvas(Owner());
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::EffectiveAlpha(Owner());
}

bool Graphic::HitTest(Vector2 screen) const {
    const RectTransform* r = Rectangle();
    // A graphic whose object has no rectangle is never hit.
    return r && r->ContainsScreenPoint(screen);
}

void Graphic::OnCreate() {
    EnsureRectTransform(Owner());
}

void Graphic::OnEnable() {
    UiSystem::Get().AddGraphic(this);
}

void Graphic::OnDisable() {
    if (World* w = World::Current()) {
        if (UiSystem* ui = w->FindSystem<UiSystem>()) ui->RemoveGraphic(this);
    }
}

}  // namespace Engine
