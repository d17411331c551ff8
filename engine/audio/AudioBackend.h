#pragma once
// What turns the audio model into sound. The audio system owns the playback clock: it decides when a voice
// starts, where it is in its clip, when it ends, and tells the backend. A backend only renders (or records)
// what it is told, so playback times are the same with every backend and deterministic headless.
//
// Calls come from the main thread. `now` is the world's unscaled time in seconds. Ids a backend does not
// know (a voice started before the backend was installed) are ignored.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"

namespace Engine {

enum class VoiceEnd {
    Stopped,  // Stop, a restart by Play, a clip change, or the source went inactive or away
    Ended,    // a non-looping clip reached its end
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Short name for the log ("null", "OpenAL").
    virtual const char* Name() const = 0;

    // A voice starts `clip` at `position` seconds into it. `source` names the source's scene object.
    virtual void StartVoice(VoiceId id, VoiceKind kind, const std::shared_ptr<const AudioClip>& clip,
                            const VoiceSettings& settings, double position, const std::string& source,
                            double now) = 0;
    // The voice's settings as of this audio update (every update, for every playing voice).
    virtual void UpdateVoice(VoiceId id, const VoiceSettings& settings) = 0;
    // Pause holds the voice where it is; resume continues from there.
    virtual void PauseVoice(VoiceId id, bool paused, double now) = 0;
    // The voice is over; `now` is the moment it stopped (for Ended, the moment its clip ran out, which lies
    // within the frame that noticed it).
    virtual void StopVoice(VoiceId id, VoiceEnd why, double now) = 0;

    // The hearing listener, every audio update.
    virtual void SetListener(const ListenerPose& pose) = 0;
    // Called when the hearing listener's filters differ from those applied last (a backend starts with
    // the neutral ListenerFilters).
    virtual void SetFilters(const ListenerFilters& filters, double now) = 0;

    // Once at the end of every audio update, after the calls above.
    virtual void EndUpdate() {}

    // The app went to the background (true) or came back (false). While suspended nothing is heard: the
    // voices playing at the suspension are held where they are and exactly those continue on the return,
    // while voices paused or held at pitch 0 stay as they were. Calls in between (a voice started, paused
    // or resumed by a focus-loss call) are taken as usual and apply on the return.
    virtual void SetSuspended(bool suspended) { (void)suspended; }
};

}  // namespace Engine
