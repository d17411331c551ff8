#pragma once
// An outline drawn around every renderer of a body (this object and its descendants), seen through walls.
// Switched with the component's enabled flag; bodies usually start with it off.

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"

namespace Engine {

class Outline : public Component {
public:
    Outline() { SkipFrameCalls(); }

    Color GetColor() const { return color; }
    void SetColor(Color value) {
        VisualChanges::Note();
        color = value;
    }
    // Line width in pixels of the output, >= 0.
    float Width() const { return width; }
    void SetWidth(float pixels) {
        VisualChanges::Note();
        width = pixels > 0 ? pixels : 0.0f;
    }

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("width", width);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Authored.
    Color color = Color::Red();
    float width = 2.0f;  // pixels
};

}  // namespace Engine
