#pragma once
// An automatic map door: it opens by itself while any fighter, of either side and living or dead, is near
// and closes again when nobody is. Its open state is decided anew every frame from the registered bodies;
// the motion is exponential smoothing toward the open or closed pose. Two forms:
// - swinging (`rotationOpen`): the hinge `pivot` turns `rotation` degrees about the vertical axis when
//   open and back to no rotation when closed; it opens for a body within 3.0 units of the door;
// - sliding: the door's own object moves between the local position it was created at (closed) and
//   `openedPosition` (open); it opens for a body within 5.0 units of the door's current position.
// While either side holds the NoDoors card the door's object is switched off (hidden, no collision, no
// per-frame work); when the card is cleared the object comes back at its closed position (a swinging
// door's hinge keeps its last turn and swings closed over the next frames). Unrelated to the framework's
// interactive door.

#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Morvent::Cards {
struct CardConfig;
}

namespace Morvent::Gameplay {

class Door : public Engine::Component {
public:
    // Opening distance of a swinging door, units (a body at exactly this distance opens it).
    static constexpr float DistanceToRotationOpen = 3.0f;
    // Opening distance of a sliding door, units.
    static constexpr float DistanceToOpen = 5.0f;
    // Smoothing per second of a sliding door's position.
    static constexpr float OpenSpeed = 3.5f;
    // Smoothing per second of a swinging door's hinge.
    static constexpr float RotationSpeed = 10.0f;

    template <class V>
    void Fields(V& v) {
        v("rotationOpen", rotationOpen);
        v("openedPosition", openedPosition);
        v("pivot", pivot);
        v("rotation", rotation);
    }

    bool RotationOpen() const { return rotationOpen; }
    Engine::Transform* Pivot() const { return pivot.Get(); }
    Engine::Vector3 OpenedPosition() const { return openedPosition; }
    Engine::Vector3 InitialPosition() const { return initialPosition; }
    bool IsOpened() const { return isOpened; }

    void OnCardActivated(Matchmaking::EMatchMemberTeam team, const Cards::CardConfig* card);
    void OnCardDeactivated(Matchmaking::EMatchMemberTeam team, const Cards::CardConfig* card);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    // True when a registered body stands within `distance` of the door (the distance itself included).
    bool AnyoneWithin(float distance) const;

    // Authored.
    bool rotationOpen = false;             // true: swinging on `pivot`; false: sliding
    Engine::Vector3 openedPosition;        // local position of an open sliding door
    Engine::Ref<Engine::Transform> pivot;  // the hinge a swinging door turns
    float rotation = 0;                    // degrees about the vertical axis of an open swinging door

    // Runtime.
    Engine::Vector3 initialPosition;  // local position at creation: a sliding door's closed position
    bool isOpened = false;            // recomputed every frame
};

}  // namespace Morvent::Gameplay
