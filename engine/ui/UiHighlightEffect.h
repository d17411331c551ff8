#pragma once
// A UI visual effect (an animated highlight sweeping across its object's graphic). Renderers draw it
// while it is enabled on an active object; disabled it draws nothing extra. The sweep's phase runs
// 0..1 in unscaled time, `speed` sweeps per second.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class UiHighlightEffect final : public Component {
public:
    bool IsDrawing() const { return IsActiveAndEnabled(); }
    float Phase() const { return phase; }
    Color GetColor() const { return color; }

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("speed", speed);
        v("width", width);
    }

protected:
    void OnEnable() override { phase = 0; }
    void OnFrame() override;

private:
    Color color{1, 1, 1, 0.5f};
    float speed = 0.5f;  // sweeps per second
    float width = 0.2f;  // of the graphic's width
    float phase = 0;
};

}  // namespace Engine
