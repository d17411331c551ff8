#pragma once
// The hit-direction marks of the gameplay screen: four screen-edge marks, one per side, one of which
// flashes when the player's body is hit, showing from which side the attacker shot.
//
// Side, from the signed horizontal angle a in degrees from the player's camera forward to the attacker
// (positive to the right):  Top -45 <= a < 45,  Right 45 <= a < 135,  Left -135 <= a < -45,  Bottom
// otherwise. An attacker straight above or below the camera gives a = 0 (Top).
// Flash: alpha 1, held 0.5 s, then 1 - t each frame while t <= 1 s, finally 0. A new hit from the same
// side restarts the whole flash; the four sides flash independently. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"

namespace Quenra::Vexhold {
class Actor;
}

namespace Morvent::UI {

class DamageIndicatorController : public Engine::Component {
public:
    static constexpr float kHoldSeconds = 0.5f;

    enum class Direction { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    struct Indicator {
        Direction direction = Direction::Top;
        Engine::Ref<Engine::CanvasGroup> sprite;  // the fading group holding the edge mark
        Engine::RoutineHandle fadeRoutine;        // the running flash, not saved

        template <class V>
        void Fields(V& v) {
            v("direction", direction);
            v("sprite", sprite);
        }
    };

    DamageIndicatorController() { SkipFrameCalls(); }

    // The side of a hit seen from `cameraPosition` looking along `cameraForward`, the attacker at
    // `attacker`; vertical offsets are ignored.
    static Direction DirectionOf(Engine::Vector3 cameraPosition, Engine::Vector3 cameraForward,
                                 Engine::Vector3 attacker);

    // The first indicator of `direction` flashes; nothing happens when none has it.
    void ShowIndicator(Direction direction);

    const std::vector<Indicator>& Indicators() const { return indicators; }

    template <class V>
    void Fields(V& v) {
        v("indicators", indicators);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPlayerDamageReceived(Quenra::Vexhold::Actor* player, Quenra::Vexhold::Actor* attacker);
    Engine::Routine ShowIndicatorRoutine(Engine::Ref<Engine::CanvasGroup> sprite);

    // Authored.
    std::vector<Indicator> indicators;
};

}  // namespace Morvent::UI
