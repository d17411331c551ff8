#pragma once
// The sound and music service: a scene-resident service of the boot scene. Every sound plays on a
// temporary scene object of its own, created under the listener's object; at most one music object
// exists at a time. Two switches, sound effects and music, are kept in the progress record and copied
// from it before the service's first frame.
//
// - Play(sound): creates the sound object (a clip drawn from the item's list, its volume, a random pitch
//   when the item has one), sets looping from the item, starts it only while sounds are on, and destroys
//   it after the clip's length unless it loops (a looping object is left to the caller). nullptr when
//   the reference is empty, names no item of the bank (logged) or the item has no clip.
// - PlayMusic(music): replaces the music object by a new looping one, started only while music is on, and
//   remembers the request even when music is off, so switching music on later plays it from its start.
// - SetSoundsEnabled applies to later sounds (one already playing plays to its end); SetMusicEnabled
//   destroys the music object and, when switched on, plays the last requested music again.
// Both switches are stored in the progress record (stored and flushed at once).

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Common/StaticComponent.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"

namespace Morvent::Audio {

class AudioManager : public StaticComponent<AudioManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("menuMusic", menuMusic);
        v("gameplayMusic", gameplayMusic);
        v("listener", listener);
    }

    Engine::AudioSource* Play(const AudioID& sound);
    void PlayMenuMusic() { PlayMusic(menuMusic); }
    void PlayGameplayMusic() { PlayMusic(gameplayMusic); }
    void PlayMusic(const AudioID& music);
    void StopMusic() { StopCurrentMusic(); }

    void SetSoundsEnabled(bool value);
    void SetMusicEnabled(bool value);

    bool IsSoundsEnabled() const { return isSoundsEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    Engine::AudioListener* Listener() const { return listener.Get(); }
    // The music object's source, or nullptr when there is none.
    Engine::AudioSource* CurrentMusic() const { return currentMusicObject.Get(); }
    const AudioID& LastPlayedMusic() const { return lastPlayedMusic; }
    const AudioID& MenuMusic() const { return menuMusic; }
    const AudioID& GameplayMusic() const { return gameplayMusic; }

protected:
    // Copies the two switches from the progress record.
    void OnFirstFrame() override;

private:
    // A new scene object under the listener with an audio source set up from the item, not started.
    Engine::AudioSource* CreateSoundObject(const AudioID& sound);
    void StopCurrentMusic();

    // Authored in the boot scene.
    AudioID menuMusic;
    AudioID gameplayMusic;
    Engine::Ref<Engine::AudioListener> listener;  // parent of every sound and music object

    // Runtime.
    bool isSoundsEnabled = true;
    bool isMusicEnabled = true;
    AudioID lastPlayedMusic;  // id 0 until music was requested
    Engine::Ref<Engine::AudioSource> currentMusicObject;
};

}  // namespace Morvent::Audio
