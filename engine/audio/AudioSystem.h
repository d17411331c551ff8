#pragma once
// The audio model of one world. At every audio update (step 8 of the frame, after the late-frame calls,
// on unscaled time) it:
//   1. picks the hearing listener (the enabled listener enabled last) and sends its pose to the backend;
//   2. sends the listener's filters when they differ from those sent last;
//   3. advances every playing source's clip and one-shots to the frame's unscaled time, ending those whose
//      clip ran out, and sends the others their settings and the pose of their transform;
//   4. lets the backend finish the update.
// Sources and listeners register themselves; the system exists from the first registration on.

#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public WorldSystem {
public:
    // The running world's audio system: Find() gives nullptr when none exists yet (or no world runs),
    // Get() creates it.
    static AudioSystem* Find();
    static AudioSystem& Get();

    // After the UI layouts of step 8 (0), tweens (100) and animation (200): sources are often first played
    // from inside those systems' steps, and a system created then is placed after the one running.
    static constexpr int kOrder = 500;
    int Order() const override { return kOrder; }

    void AfterLateFrame(float unscaledDelta) override;

    AudioListener* Hearing() const;
    // The filters the hearing listener's object asks for now (neutral without a listener).
    ListenerFilters CurrentFilters() const;
    // Sources with something playing or paused, in the order they started.
    std::vector<AudioSource*> PlayingSources() const;

    // Registration, called by the components.
    void Track(AudioSource* source);
    void ListenerEnabled(AudioListener* listener);
    void ListenerDisabled(AudioListener* listener);

private:
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;  // enabling order; the last live one hears
    ListenerFilters sentFilters;
    unsigned backendGeneration = 0;
    Ref<AudioListener> lastListener;
    Vector3 lastListenerPosition;
};

}  // namespace Engine
