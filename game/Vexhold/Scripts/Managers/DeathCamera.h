#pragma once
// The spectator camera after the player's death. It first looks at the killer from a random spot near the
// dead body; two seconds later it rides along with a living bot teammate (at that bot's camera pivot),
// and two seconds after each followed teammate dies it moves on to another. The round controller restores
// it between rounds and the next player body switches it off.
//
// The restore ends the following: a follow step still waiting is stopped and the followed bot's death no
// longer moves the camera, so the camera never rides a bot of the next round (whose respawn would destroy
// it with the bot).

#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Morvent::AI {
class AIActor;
}

namespace Quenra::Vexhold {

class Actor;

class DeathCamera : public Engine::Component {
public:
    DeathCamera() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("lookDistance", lookDistance);
        v("lookOffset", lookOffset);
    }

    // Takes over the view around the dead body `self`, looking at `killer`; nothing without a killer.
    void Enable(Actor* self, Actor* killer);
    // Camera and audio listener off.
    void Disable();
    // Stops following: the pending follow step ends, the followed bot's death listener goes, and the camera
    // becomes a child of its parent from before the follow again, keeping its place in the world.
    void Restore();

    Engine::Camera* GetCamera() const { return camera.Get(); }
    Engine::AudioListener* GetAudioListener() const { return audioListener.Get(); }
    bool IsOn() const;

protected:
    void OnCreate() override;

private:
    Engine::Routine FollowRoutine();
    void OnFollowedDied();
    // Ends the follow routine and the followed bot's listener; the camera's parent is left as it is.
    void StopFollowing();
    void ReturnToCachedParent();

    // Authored.
    float lookDistance = 5.0f;  // largest horizontal offset from the dead body, scene units
    Engine::Vector3 lookOffset;

    // Runtime.
    Engine::Ref<Engine::Transform> cachedParent;
    Engine::RoutineHandle followRoutine;
    Engine::Ref<Morvent::AI::AIActor> followed;  // the bot ridden along with, whose death is listened to
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::AudioListener> audioListener;
};

}  // namespace Quenra::Vexhold
