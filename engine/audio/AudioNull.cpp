/*
 * Follows voices without playing them and turns each event into a log record. The voice map holds
 * the latest settings per id, and every voice record is a snapshot of that entry, so later updates
 * do not alter what was logged. A start creates the entry, updates overwrite its settings
 * silently, and a stop records it and then removes it. Calls other than a start ignore ids that
 * are not in the map.
 */
#include "engine/audio/AudioNull.h"

#include <cstdio>

namespace Engine {

const char* AudioRecordKindName(AudioRecordKind kind) {
    switch (kind) {
        case AudioRecordKind::Play:
            return "Play";
        case AudioRecordKind::OneShot:
            return "OneShot";
        case AudioRecordKind::Pause:
            return "Pause";
        case AudioRecordKind::UnPause:
            return "UnPause";
        case AudioRecordKind::Stop:
            return "Stop";
        case AudioRecordKind::End:
            return "End";
        case AudioRecordKind::Filters:
            return "Filters";
    }
    return "Unknown";
}

// Copies the voice's state together with the listener filters in force at that moment. The clip
// position stays 0 here; StartVoice fills it in.
AudioRecord NullAudioBackend::RecordOf(AudioRecordKind kind, VoiceId id, const Voice& voice,
                                       double now) const {
    AudioRecord r;
    r.kind = kind;
    r.time = now;
    r.voice = id;
    r.clip = voice.clip;
    r.source = voice.source;
    r.volume = voice.settings.volume;
    r.pitch = voice.settings.pitch;
    r.loop = voice.settings.loop;
    r.mute = voice.settings.mute;
    r.spatialBlend = voice.settings.spatialBlend;
    r.position = voice.settings.position;
    r.filters = filters;
    return r;
}

void NullAudioBackend::StartVoice(VoiceId id, VoiceKind kind, const std::shared_ptr<const AudioClip>& clip,
                                  const VoiceSettings& settings, double position, const std::string& source,
                                  double now) {
    // A restart under a known id reuses the entry, so each field is set again, including the pause
    // flag.
    Voice& voice = voices[id];
    voice.kind = kind;
    voice.clip = clip ? clip->Name() : std::string();
    voice.source = source;
    voice.settings = settings;
    voice.paused = false;
    AudioRecord r = RecordOf(kind == VoiceKind::OneShot ? AudioRecordKind::OneShot : AudioRecordKind::Play,
                             id, voice, now);
    r.clipPosition = position;
    Record(std::move(r));
}

void NullAudioBackend::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
    auto it = voices.find(id);
    if (it != voices.end()) it->second.settings = settings;
}

void NullAudioBackend::PauseVoice(VoiceId id, bool paused, double now) {
    auto it = voices.find(id);
    // Only a real change is logged: pausing a paused voice leaves no second record.
    if (it == voices.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    Record(RecordOf(paused ? AudioRecordKind::Pause : AudioRecordKind::UnPause, id, it->second, now));
}

void NullAudioBackend::StopVoice(VoiceId id, VoiceEnd why, double now) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    // Recorded before the erase, because the record is built from the entry that goes away.
    Record(
        RecordOf(why == VoiceEnd::Ended ? AudioRecordKind::End : AudioRecordKind::Stop, id, it->second, now));
    voices.erase(it);
}

void NullAudioBackend::SetFilters(const ListenerFilters& value, double now) {
    // Stored as well as logged, so that voice records made from now on carry the new filters.
    filters = value;
    AudioRecord r;
    r.kind = AudioRecordKind::Filters;
    r.time = now;
    r.filters = value;
    Record(std::move(r));
}

std::vector<AudioRecord> NullAudioBackend::Records(AudioRecordKind kind, std::string_view clip) const {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : log) {
        // An empty `clip` matches by kind alone; otherwise the name must match exactly.
        if (r.kind == kind && (clip.empty() || r.clip == clip)) out.push_back(r);
    }
    return out;
}

std::string NullAudioBackend::Describe() const {
    std::string out;
    char line[256];
    for (const AudioRecord& r : log) {
        // Filter records belong to no voice, so they print the filter values in place of clip,
        // source and position.
        if (r.kind == AudioRecordKind::Filters) {
            std::snprintf(line, sizeof line, "%.4f Filters lowPass=%.1f highPass=%.1f reverb=%s\n", r.time,
                          r.filters.lowPassCutoff, r.filters.highPassCutoff,
                          ReverbPresetName(r.filters.reverb));
        } else {
            std::snprintf(line, sizeof line,
                          "%.4f %s %s source=%s volume=%.3f pitch=%.3f at=(%.2f, %.2f, %.2f)\n", r.time,
                          AudioRecordKindName(r.kind), r.clip.c_str(), r.source.c_str(), r.volume, r.pitch,
                          r.position.x, r.position.y, r.position.z);
        }
        out += line;
    }
    return out;
}

}  // namespace Engine
