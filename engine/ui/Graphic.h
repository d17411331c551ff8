#pragma once
// Base of everything a canvas draws: a colour, a hit-target flag and the rectangle of its object. A
// graphic with raycastTarget off is never hit by pointers (it neither takes nor blocks touches). Adding a
// graphic to an object without a rectangle transform gives the object one.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() { SkipFrameCalls(); }

    Color GetColor() const { return color; }
    void SetColor(Color value);
    float Alpha() const { return color.a; }
    void SetAlpha(float value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value);

    RectTransform* Rectangle() const;
    Canvas* GetCanvas() const;
    // The colour's alpha times the canvas groups' alphas above it.
    float EffectiveAlpha() const;

    // Whether a screen point hits this graphic (its rectangle by default).
    virtual bool HitTest(Vector2 screen) const;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace Engine
