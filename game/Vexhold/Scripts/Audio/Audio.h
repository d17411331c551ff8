#pragma once
// A sound player of the framework: owns one audio source on a scene object of its owner (its target) and
// plays sound profiles on it, one role per player (a gun's fire, reload, empty reload ...). Each play copies
// the whole profile onto the source, draws a random pitch when the profile asks for one and runs the
// profile's custom events along the clip. Nothing starts while the game's sound-effects switch is off;
// settings and custom events still apply.
//
// - Equip(target, profile): adds the source to `target` the first time (later calls do nothing while the
//   source lives).
// - Play forms: equip, apply the profile, randomise the pitch, start the custom events, then restart the
//   source with the profile's clip, or with `clip` in the clip forms (the profile itself is never changed).
// - PlayOneShot forms: the same preparation, then the clip (the profile's or `clip`) plays once over
//   whatever the source plays.
// - Pause, Unpause, Stop: on the source when it exists; nothing otherwise.
// - Update(profile): remembers the profile and copies every setting onto the live source.
// - RandomizedPitch(): the profile's pitch, or with dymaicPitch a uniform draw in
//   [time scale x pitch, (time scale + pitchFactor) x pitch].
//
// Custom events: a routine on the source that adds the frame time each frame, from the play on until one
// second past the clip's playing length (length / pitch), and calls every event whose location the
// position (elapsed / playing length) passes: once, in the frame whose step reaches past it (a location
// that a frame lands on exactly fires in the next frame). An event at location 0 or less never fires. A
// zero-length
// clip or a pitch of 0 or less has no playing length to locate anything in: no event fires.

#include <memory>

#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Quenra::Vexhold {

class Audio {
public:
    using ProfilePtr = std::shared_ptr<AudioProfile>;
    using ClipPtr = std::shared_ptr<Engine::AudioClip>;

    virtual ~Audio() = default;

    virtual void Equip(Engine::SceneObject* newTarget, const ProfilePtr& profile);
    virtual void Play(const ProfilePtr& profile);
    virtual void Play(Engine::SceneObject* newTarget, const ProfilePtr& profile);
    virtual void Play(const ProfilePtr& profile, const ClipPtr& clip);
    virtual void Play(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip);
    virtual void PlayOneShot(const ProfilePtr& profile);
    virtual void PlayOneShot(Engine::SceneObject* newTarget, const ProfilePtr& profile);
    virtual void PlayOneShot(const ProfilePtr& profile, const ClipPtr& clip);
    virtual void PlayOneShot(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip);
    virtual void Pause();
    virtual void Unpause();
    virtual void Stop();
    virtual void Update(const ProfilePtr& profile);
    virtual void UpdatePitch();
    virtual void RandomizePitch();
    virtual float RandomizedPitch();

    const ProfilePtr& AudioProfileInUse() const { return audioProfile; }
    // The source, or nullptr before the first Equip and once it is gone.
    Engine::AudioSource* Source() const { return audioSource.Get(); }
    Engine::SceneObject* Target() const { return target.Get(); }

    // The game's sound-effects switch (on when the game's sound service is absent).
    static bool SoundsEnabled();

private:
    // Steps shared by every play: equip, apply, randomise the pitch, start the custom events with `clip`.
    // False when there is no source to play on.
    bool Prepare(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip);
    // Applies `profile` with `clip` in place of its own.
    void Apply(const ProfilePtr& profile, const ClipPtr& clip);
    void InvokeCustomEvents(float pitch, const ClipPtr& clip);
    void StartPlay(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip);
    void StartOneShot(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip);

    ProfilePtr audioProfile;                       // the profile last applied
    Engine::Ref<Engine::AudioSource> audioSource;  // created on the first Equip
    Engine::Ref<Engine::SceneObject> target;       // carries the source
};

}  // namespace Quenra::Vexhold
