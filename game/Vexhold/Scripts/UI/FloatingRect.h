#pragma once
// Keeps a screen rectangle over a world point: late in every frame its position becomes the main camera's
// projection of the target's position (targetType Transform) or of `position` (targetType Position),
// clamped to the screen. A point behind the camera sticks to the side edge opposite its mirrored
// projection (the right edge when that falls on the left half), so the rectangle points the short way
// round.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Quenra::Vexhold {

enum class FloatingRectTargetType : int { Transform = 0, Position = 1 };

class FloatingRect : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("targetType", targetType);
        v("target", target);
        v("position", position);
    }

    // The rectangle's screen point for this frame (pixels, depth).
    virtual Engine::Vector3 GetPosition() const;

    FloatingRectTargetType targetType = FloatingRectTargetType::Transform;
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 position;  // world point for targetType Position

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::RectTransform> rectTransform;
};

}  // namespace Quenra::Vexhold
