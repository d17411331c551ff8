#pragma once
// The weapon HUD's crosshair: lines around a gap (the holder's rectangle) and a dot, driven by the firearm
// every frame. UpdateSize sets the gap to the firearm's spray amount x deltaSizeMultipler at once; Show
// eases lines and dot in, HideLines eases the lines out, HideAll eases both out twice as fast and closes
// the gap at half the smoothness rate. A FloatingRect on the crosshair (or below or above it) keeps it
// over the point the muzzle aims at.

#include "Vexhold/Scripts/UI/FloatingRect.h"
#include "Vexhold/Scripts/Weapons/IWeaponHUD.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Quenra::Vexhold {

class Crosshair : public Engine::Component, public ICrosshair {
public:
    Crosshair() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("deltaSizeMultipler", deltaSizeMultipler);
        v("smoothness", smoothness);
        v("fadeSpeed", fadeSpeed);
        v("holder", holder);
        v("lines", lines);
        v("dot", dot);
    }

    // ICrosshair.
    void UpdateSize(float currentSpray) override;
    void Show() override;
    void HideLines() override;
    void HideAll() override;
    bool HasFloatingRect() const override { return floatingRect.Get() != nullptr; }
    void SetFloatingTarget(const Engine::Vector3& worldPoint) override;

    FloatingRect* GetFloatingRect() const { return floatingRect.Get(); }
    Engine::RectTransform* Holder() const { return holder.Get(); }
    float LinesAlpha() const;
    float DotAlpha() const;

protected:
    void OnCreate() override;

private:
    // Authored.
    float deltaSizeMultipler = 1.0f;  // canvas pixels of gap per unit of spray
    float smoothness = 5.0f;
    float fadeSpeed = 10.0f;
    Engine::Ref<Engine::RectTransform> holder;
    Engine::Ref<Engine::CanvasGroup> lines;
    Engine::Ref<Engine::CanvasGroup> dot;

    // Runtime.
    Engine::Ref<FloatingRect> floatingRect;
};

}  // namespace Quenra::Vexhold
