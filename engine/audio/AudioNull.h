#pragma once
// The null audio backend: plays nothing and records what would have played. Used headless, when no output
// device opens, and by tests, which read its public log: every play, one-shot, pause, resume, stop, clip
// end and filter change, with the time, clip, source, volume, pitch and position at that moment.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

enum class AudioRecordKind { Play, OneShot, Pause, UnPause, Stop, End, Filters };
// "Play", "OneShot", ...
const char* AudioRecordKindName(AudioRecordKind kind);

struct AudioRecord {
    AudioRecordKind kind = AudioRecordKind::Play;
    double time = 0;  // unscaled seconds of the world clock
    VoiceId voice = 0;
    std::string clip;    // clip name; empty for filter changes
    std::string source;  // name of the source's scene object
    float volume = 0;    // effective volume (a one-shot's scale included)
    float pitch = 0;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0;
    Vector3 position;         // world position of the source
    double clipPosition = 0;  // seconds into the clip where a play starts
    ListenerFilters filters;  // for Filters records
};

class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceKind kind = VoiceKind::Play;
        std::string clip;
        std::string source;
        VoiceSettings settings;
        bool paused = false;
    };

    const char* Name() const override { return "null"; }

    void StartVoice(VoiceId id, VoiceKind kind, const std::shared_ptr<const AudioClip>& clip,
                    const VoiceSettings& settings, double position, const std::string& source,
                    double now) override;
    void UpdateVoice(VoiceId id, const VoiceSettings& settings) override;
    void PauseVoice(VoiceId id, bool paused, double now) override;
    void StopVoice(VoiceId id, VoiceEnd why, double now) override;
    void SetListener(const ListenerPose& pose) override { listener = pose; }
    void SetFilters(const ListenerFilters& filters, double now) override;
    void SetSuspended(bool value) override { suspended = value; }

    // Everything recorded, in call order.
    const std::vector<AudioRecord>& Log() const { return log; }
    // Whether records are kept (they are unless this is turned off; off also drops those kept). The
    // executable turns it off: nobody reads them there, and a headless run left going would hold every
    // sound it ever played. Voices and their settings are followed either way.
    void KeepLog(bool keep) {
        keepLog = keep;
        if (!keep) std::vector<AudioRecord>().swap(log);
    }
    void ClearLog() { log.clear(); }
    // The records of one kind, optionally only those of clip `clip`, in call order.
    std::vector<AudioRecord> Records(AudioRecordKind kind, std::string_view clip = {}) const;
    // One line per record ("1.250 OneShot Gunshot source=Gun volume=0.80 pitch=1.00"), for failure output.
    std::string Describe() const;

    // Voices playing now (paused ones included) with their latest settings.
    const std::map<VoiceId, Voice>& Voices() const { return voices; }
    const ListenerPose& Listener() const { return listener; }
    const ListenerFilters& Filters() const { return filters; }
    // Whether the app is in the background (see AudioBackend::SetSuspended).
    bool Suspended() const { return suspended; }

private:
    AudioRecord RecordOf(AudioRecordKind kind, VoiceId id, const Voice& voice, double now) const;
    void Record(AudioRecord record) {
        if (keepLog) log.push_back(std::move(record));
    }

    std::vector<AudioRecord> log;
    bool keepLog = true;
    std::map<VoiceId, Voice> voices;
    ListenerPose listener;
    ListenerFilters filters;
    bool suspended = false;
};

}  // namespace Engine
