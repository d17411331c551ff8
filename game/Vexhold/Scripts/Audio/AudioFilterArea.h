#pragma once
// Trigger volumes that change the listener's filters while a character stands in them. On every physics
// step in which a collider of an object with a CharacterManager stays inside, the area remembers that
// character and tells the scene's first AudioFiltersManager it was entered; when any collider leaves, an
// area that remembers a live character tells the manager it was exited and forgets the character. Colliders
// of objects without a character hub are ignored, and nothing happens without a filters manager.
//
// - AudioHighPassArea: high-pass toward `cutoffFrequency` while inside, back open when left.
// - AudioLowPassArea: low-pass likewise.
// - AudioReverbArea: the reverb preset of the filters manager of the entering character's body (its own
//   object, then children, then parents); back to off on the scene's manager when left.
// No code creates these volumes; they act only where a scene holds them.

#include "engine/audio/AudioSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsEvents.h"

namespace Quenra::Vexhold {
class AudioFiltersManager;
class CharacterManager;
}  // namespace Quenra::Vexhold

namespace Quenra::Vexhold::AudioManagement {

class AudioFilterArea : public Engine::Component, public Engine::ITriggerReceiver {
public:
    AudioFilterArea() { SkipFrameCalls(); }

    virtual void OnAreaEntered(CharacterManager* /*characterManager*/,
                               AudioFiltersManager* /*audioFiltersManager*/) {}
    virtual void OnAreaExited(CharacterManager* /*characterManager*/,
                              AudioFiltersManager* /*audioFiltersManager*/) {}

    // The character inside, or nullptr.
    CharacterManager* Character() const { return characterManager.Get(); }

    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

private:
    Engine::Ref<CharacterManager> characterManager;
};

class AudioHighPassArea : public AudioFilterArea {
public:
    template <class V>
    void Fields(V& v) {
        v("cutoffFrequency", cutoffFrequency);
        v("time", time);
    }
    void OnAreaEntered(CharacterManager* characterManager, AudioFiltersManager* manager) override;
    void OnAreaExited(CharacterManager* characterManager, AudioFiltersManager* manager) override;

    float cutoffFrequency = 10.0f;  // Hz
    float time = 1.0f;              // fraction per frame
};

class AudioLowPassArea : public AudioFilterArea {
public:
    template <class V>
    void Fields(V& v) {
        v("cutoffFrequency", cutoffFrequency);
        v("time", time);
    }
    void OnAreaEntered(CharacterManager* characterManager, AudioFiltersManager* manager) override;
    void OnAreaExited(CharacterManager* characterManager, AudioFiltersManager* manager) override;

    float cutoffFrequency = 5000.0f;  // Hz
    float time = 1.0f;                // fraction per frame
};

class AudioReverbArea : public AudioFilterArea {
public:
    template <class V>
    void Fields(V& v) {
        v("preset", preset);
    }
    void OnAreaEntered(CharacterManager* characterManager, AudioFiltersManager* manager) override;
    void OnAreaExited(CharacterManager* characterManager, AudioFiltersManager* manager) override;

    Engine::AudioReverbPreset preset = Engine::AudioReverbPreset::Off;
};

}  // namespace Quenra::Vexhold::AudioManagement
