// Sections: 1. library entry points and coordinate conversion; 2. device and context set-up; 3. clip
// buffers and the source pool; 4. voice settings and filters; 5. the backend calls.

#include "engine/audio/AudioOpenAL.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <unordered_map>

namespace Engine {

// ---- 1. Entry points and coordinates ---------------------------------------------------------------

namespace {

// Fetches an OpenAL extension function by name. The address arrives as an object pointer, so its
// bytes are copied into the function pointer rather than cast, and the size check guards that
// copy. An unknown name gives null, which the callers test.
template <class F>
F AlFunction(const char* name) {
    void* address = alGetProcAddress(name);
    F f = nullptr;
    static_assert(sizeof f == sizeof address);
    std::memcpy(&f, &address, sizeof f);
    return f;
}

// The same copy for functions of the device layer. A null device asks for functions that are
// needed before a device is open, as OpenLoopback does.
template <class F>
F AlcFunction(ALCdevice* device, const char* name) {
    void* address = alcGetProcAddress(device, name);
    F f = nullptr;
    static_assert(sizeof f == sizeof address);
    std::memcpy(&f, &address, sizeof f);
    return f;
}

// EFX is an extension, so its functions are looked up at run time. The effect code calls these
// pointers without testing them, which is why Load succeeds only when all of them were found.
struct EfxFunctions {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALEFFECTFV effectfv = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;

    bool Load() {
        genFilters = AlFunction<LPALGENFILTERS>("alGenFilters");
        deleteFilters = AlFunction<LPALDELETEFILTERS>("alDeleteFilters");
        filteri = AlFunction<LPALFILTERI>("alFilteri");
        filterf = AlFunction<LPALFILTERF>("alFilterf");
        genEffects = AlFunction<LPALGENEFFECTS>("alGenEffects");
        deleteEffects = AlFunction<LPALDELETEEFFECTS>("alDeleteEffects");
        effecti = AlFunction<LPALEFFECTI>("alEffecti");
        effectf = AlFunction<LPALEFFECTF>("alEffectf");
        effectfv = AlFunction<LPALEFFECTFV>("alEffectfv");
        genSlots = AlFunction<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
        deleteSlots = AlFunction<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots");
        sloti = AlFunction<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti");
        return genFilters && deleteFilters && filteri && filterf && genEffects && deleteEffects && effecti &&
               effectf && effectfv && genSlots && deleteSlots && sloti;
    }
};

// Our world is left-handed (z forward); OpenAL's is right-handed (-z forward). Mirroring z maps one onto the
// other and keeps left and right where they are.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Velocities pass through here as well as positions. Mirroring only one of the two would
    // reverse the Doppler shift of motion along z.
    out[2] = -v.z;
}

// Room presets in the order of AudioReverbPreset, from Generic on.
const EFXEAXREVERBPROPERTIES kReverbPresets[] = {
    EFX_REVERB_PRESET_GENERIC,    EFX_REVERB_PRESET_PADDEDCELL,    EFX_REVERB_PRESET_ROOM,
    EFX_REVERB_PRESET_BATHROOM,   EFX_REVERB_PRESET_LIVINGROOM,    EFX_REVERB_PRESET_STONEROOM,
    EFX_REVERB_PRESET_AUDITORIUM, EFX_REVERB_PRESET_CONCERTHALL,   EFX_REVERB_PRESET_CAVE,
    EFX_REVERB_PRESET_ARENA,      EFX_REVERB_PRESET_HANGAR,        EFX_REVERB_PRESET_CARPETEDHALLWAY,
    EFX_REVERB_PRESET_HALLWAY,    EFX_REVERB_PRESET_STONECORRIDOR, EFX_REVERB_PRESET_ALLEY,
    EFX_REVERB_PRESET_FOREST,     EFX_REVERB_PRESET_CITY,          EFX_REVERB_PRESET_MOUNTAINS,
    EFX_REVERB_PRESET_QUARRY,     EFX_REVERB_PRESET_PLAIN,         EFX_REVERB_PRESET_PARKINGLOT,
    EFX_REVERB_PRESET_SEWERPIPE,  EFX_REVERB_PRESET_UNDERWATER,    EFX_REVERB_PRESET_DRUGGED,
    EFX_REVERB_PRESET_DIZZY,      EFX_REVERB_PRESET_PSYCHOTIC,
};
// SetReverb reads entry preset - 1, so the value of the last preset must equal the number of
// entries. This catches a difference in length, not two entries in the wrong order.
static_assert(sizeof kReverbPresets / sizeof kReverbPresets[0] ==
              static_cast<size_t>(AudioReverbPreset::Psychotic));

// The EFX low-pass and high-pass filters are set by their gain at a fixed reference frequency (5000 Hz for
// high frequencies, 250 Hz for low ones). A cut-off maps to the gain a first-order filter with that cut-off
// has there, relative to the filter's open position, so the open cut-offs give exactly 1.
float LowPassGainHF(float cutoff) {
    // For a cut-off of 5000 Hz the raw gain is 0.707 and the open position's is 0.975, so the
    // result is about 0.725. At 1000 Hz it is about 0.2. The clamp keeps cut-offs above 22000 Hz
    // from giving a gain over 1.
    auto gain = [](float fc) { return 1.0f / std::sqrt(1.0f + (5000.0f / fc) * (5000.0f / fc)); };
    return std::clamp(gain(cutoff) / gain(22000.0f), 0.0f, 1.0f);
}

float HighPassGainLF(float cutoff) {
    auto gain = [](float fc) {
        // The ratio is the inverse of the low-pass case, so a higher cut-off gives a smaller gain:
        // 250 Hz gives r = 1 and about 0.71, and 1000 Hz gives r = 0.25 and about 0.24.
        const float r = 250.0f / fc;
        return r / std::sqrt(1.0f + r * r);
    };
    return std::clamp(gain(cutoff) / gain(10.0f), 0.0f, 1.0f);
}

}  // namespace

// ---- 2. Device and context -------------------------------------------------------------------------

struct OpenALAudioBackend::Impl {
    // An uploaded clip. The weak pointer keeps the cache from holding clips in memory and shows
    // when the clip is gone, so its device buffer can be deleted.
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    // A voice the audio system considers started. The shared pointer keeps the clip alive for as
    // long as the voice exists, so EndUpdate never deletes a buffer that a voice's source still
    // uses.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        ALuint source = 0;  // 0: silenced (no device source)
        VoiceSettings settings;
        bool paused = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback devices only
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;      // output devices with ALC_SOFT_pause_device
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    bool suspended = false;  // the app is in the background
    bool perSourceDistanceModel = false;

    // True only once the functions, the filter, the effect and the slot all exist. Code that
    // touches those objects tests this first.
    bool efx = false;
    EfxFunctions fx;
    ALuint directFilter = 0;
    ALuint reverbEffect = 0;
    ALuint reverbSlot = 0;
    bool eaxReverb = false;
    // These two say whether the filter and the slot currently do anything. SetFilter and SetReverb
    // write them, and ApplyFilters reads them for each voice.
    bool filterActive = false;
    bool reverbActive = false;

    std::vector<ALuint> freeSources;
    // Counts sources in the pool and those held by voices alike. It never goes down, because
    // sources return to the pool instead of being deleted before the destructor.
    int createdSources = 0;
    // Keyed by address, which can be reused after a clip is freed; BufferFor therefore checks the
    // weak pointer before it trusts an entry.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::map<VoiceId, Voice> voices;

    // Tears down in order of use. Releasing the voices moves their sources into the pool, so one
    // loop deletes all sources. Buffers and the effect slot follow, since OpenAL refuses to delete
    // either while a source still refers to it. The context is made non-current before it is
    // destroyed, and the device closes last. After a failed set-up the lists are empty and `efx`
    // is false, so only the context and device steps matter.
    ~Impl() {
        MakeCurrent();
        for (auto& [id, voice] : voices) Release(voice);
        voices.clear();
        for (ALuint s : freeSources) alDeleteSources(1, &s);
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
        if (efx) {
            fx.deleteSlots(1, &reverbSlot);
            fx.deleteEffects(1, &reverbEffect);
            fx.deleteFilters(1, &directFilter);
        }
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // OpenAL calls act on whichever context is current, and another backend can change that. When
    // a backend is replaced, the new one has already made its context current by the time the old
    // one's destructor clears it. Backend calls therefore come through here before they touch
    // OpenAL.
    void MakeCurrent() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Context settings and the EFX objects. False with `error` set when no context can be made.
    bool Init(const ALCint* attributes, std::string& error) {
        // On failure the caller drops the Impl, whose destructor destroys the context if there is
        // one and closes the device.
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            error = "the device gave no audio context";
            return false;
        }
        // The model for all sources where the per-source extension is missing; Apply can then not
        // choose linear rolloff.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        if (alIsExtensionPresent("AL_EXT_source_distance_model")) {
            alEnable(AL_SOURCE_DISTANCE_MODEL);
            perSourceDistanceModel = true;
        }
        alSpeedOfSound(343.3f);  // metres per second: one world unit is one metre
        alDopplerFactor(1.0f);
        InitEffects();
        // Clears any error left by the set-up, so that later checks see only their own calls.
        alGetError();
        return true;
    }

    // Returning early leaves `efx` false, and the backend then plays without filters and reverb.
    // The error state is cleared first, so that the check after the three creations speaks for
    // them alone.
    void InitEffects() {
        if (!alcIsExtensionPresent(device, "ALC_EXT_EFX") || !fx.Load()) return;
        alGetError();
        fx.genFilters(1, &directFilter);
        fx.genEffects(1, &reverbEffect);
        fx.genSlots(1, &reverbSlot);
        if (alGetError() != AL_NO_ERROR) return;
        // Tries the richer EAX reverb first and falls back to the standard one. Reading the error
        // for `eaxReverb` also clears it, so the last check reports on the fallback if that was
        // tried, and otherwise finds no error.
        fx.effecti(reverbEffect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        eaxReverb = alGetError() == AL_NO_ERROR;
        if (!eaxReverb) fx.effecti(reverbEffect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        efx = alGetError() == AL_NO_ERROR;
    }

    // ---- 3. Buffers and the source pool ----------------------------------------------------------

    // The device buffer holding `clip`, uploaded on first use as 16-bit mono or stereo. 0 for empty clips
    // or when the upload fails.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->Frames() == 0) return 0;
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            // A released clip no longer locks to the same pointer, so its entry fails this test
            // even when the address matches.
            if (it->second.clip.lock() == clip) return it->second.id;
            // Another clip now lives at the address of a released one.
            alDeleteBuffers(1, &it->second.id);
            buffers.erase(it);
        }
        const int channels = clip->Channels();
        // Mono stays mono because OpenAL positions only mono buffers in space. Two channels are
        // copied as they are, and more are mixed down to stereo.
        const int outChannels = channels == 1 ? 1 : 2;
        const size_t frames = static_cast<size_t>(clip->Frames());
        std::vector<std::int16_t> data(frames * outChannels);
        for (size_t f = 0; f < frames; ++f) {
            if (channels <= 2) {
                for (int c = 0; c < channels; ++c) {
                    data[f * outChannels + c] = ToInt16(clip->SampleAt(static_cast<int>(f * channels + c)));
                }
                continue;
            }
            // Even channels to the left, odd ones to the right.
            float left = 0, right = 0;
            for (int c = 0; c < channels; ++c)
                (c % 2 == 0 ? left : right) += clip->SampleAt(static_cast<int>(f * channels + c));
            // Turns each side's sum into an average when the channel count is even. With six
            // channels, 0, 2 and 4 are added on the left and scaled by 2 / 6, so three full-scale
            // channels give 1 again. ToInt16 clamps whatever goes beyond.
            const float share = 2.0f / static_cast<float>(channels);
            data[f * 2] = ToInt16(left * share);
            data[f * 2 + 1] = ToInt16(right * share);
        }
        // Drops older errors, so the check after the upload concerns only this buffer.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        alBufferData(id, outChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
                     static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip->Frequency());
        if (alGetError() != AL_NO_ERROR) {
            // Nothing is cached on failure, so the next start of this clip tries the upload again.
            alDeleteBuffers(1, &id);
            alGetError();
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }

    // Clamping comes before scaling, so the result fits 16 bits: 1.5 becomes 32767 and -1 becomes
    // -32767.
    static std::int16_t ToInt16(float sample) {
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    }

    // A free device source, a new one while the pool is below its size, or the source of the least
    // important voice when that one is less important than `priority`. 0 when none is to be had.
    ALuint AcquireSource(int priority) {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        // When the device refuses another source the counter stays as it is and the search for a
        // victim below takes over, so a device with fewer sources than kMaxSources still works.
        if (createdSources < kMaxSources) {
            alGetError();
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR) {
                ++createdSources;
                return s;
            }
        }
        Voice* victim = nullptr;
        for (auto& [id, voice] : voices) {
            // A larger number means less important, and equal priority never displaces. With
            // voices at 128 and 200 playing, a request at 150 takes the source of the one at 200,
            // while a request at 200 gets nothing. Voices without a source have nothing to give,
            // which also rules out the voice being started.
            if (voice.source == 0 || voice.settings.priority <= priority) continue;
            if (!victim || voice.settings.priority > victim->settings.priority) victim = &voice;
        }
        if (!victim) return 0;
        const ALuint s = victim->source;
        Reset(s);
        // The victim stays in the map without a source, so later calls for its id still find it.
        // The source keeps the victim's filter and send until StartVoice applies those of the new
        // voice.
        victim->source = 0;
        return s;
    }

    // Back to the initial state (not merely stopped), so the next play on it starts.
    static void Reset(ALuint source) {
        // Rewinding comes first because OpenAL does not let the buffer of a playing or paused
        // source be changed. It also leaves the source in the initial state, which Follow needs:
        // it does not start a stopped source. Detaching the buffer allows that buffer to be
        // deleted later.
        alSourceRewind(source);
        alSourcei(source, AL_BUFFER, 0);
    }

    // Gives the voice's source back to the pool, free of buffer, filter and reverb send. Zeroing
    // the id makes a second call harmless; otherwise the same source would enter the pool twice.
    void Release(Voice& voice) {
        if (voice.source == 0) return;
        Reset(voice.source);
        if (efx) {
            alSourcei(voice.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
            alSource3i(voice.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
        }
        freeSources.push_back(voice.source);
        voice.source = 0;
    }

    // ---- 4. Voice settings and filters -----------------------------------------------------------

    void Apply(const Voice& voice) const {
        const ALuint s = voice.source;
        const VoiceSettings& v = voice.settings;
        // Mute only takes the gain to 0. The source runs on, so the sound is at the right place in
        // the clip when mute ends.
        alSourcef(s, AL_GAIN, v.mute ? 0.0f : v.volume);
        alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        // OpenAL takes only positive pitches. At 0 or below the old value stays, and Follow holds
        // the source instead.
        if (v.pitch > 0) alSourcef(s, AL_PITCH, v.pitch);
        ALfloat position[3];
        // The blend is a switch at one half, not a mix: 0.4 plays beside the head and 0.5 fully in
        // the world. Both branches write relative mode, position, velocity and rolloff, because a
        // voice may change sides and pooled sources keep old values.
        if (v.spatialBlend >= 0.5f) {
            ALfloat velocity[3];
            ToAl(v.position, position);
            ToAl(v.velocity * v.dopplerLevel, velocity);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(s, AL_POSITION, position);
            alSourcefv(s, AL_VELOCITY, velocity);
            // The reference distance stays above 0, and the maximum never falls below it: a
            // minimum of 5 with a maximum of 2 uses 5 for both. With the inverse model and a
            // minimum of 1, a source 4 units away plays at a quarter of its gain.
            alSourcef(s, AL_REFERENCE_DISTANCE, std::max(v.minDistance, 0.01f));
            alSourcef(s, AL_MAX_DISTANCE, std::max(v.maxDistance, std::max(v.minDistance, 0.01f)));
            alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
            if (perSourceDistanceModel) {
                alSourcei(s, AL_DISTANCE_MODEL,
                          v.rolloff == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                                : AL_INVERSE_DISTANCE_CLAMPED);
            }
        } else {
            // Beside the listener's head, one unit away, turned towards the pan side.
            const ALfloat beside[3] = {v.stereoPan, 0.0f,
                                       -std::sqrt(std::max(0.0f, 1.0f - v.stereoPan * v.stereoPan))};
            // The position above is already in OpenAL's axes, where ahead is -z: pan 0 is straight
            // ahead, pan 1 fully right, and pan 0.6 gives z = -0.8. With no velocity and a rolloff
            // of 0, neither movement nor distance changes the sound.
            const ALfloat still[3] = {0.0f, 0.0f, 0.0f};
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcefv(s, AL_POSITION, beside);
            alSourcefv(s, AL_VELOCITY, still);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }

    void ApplyFilters(const Voice& voice) const {
        if (!efx || voice.source == 0) return;
        const VoiceSettings& v = voice.settings;
        // Either flag takes the voice out of both the filter and the reverb. The reverb-zone flag
        // removes only the reverb send, so such a voice is still filtered.
        const bool bypass = v.bypassEffects || v.bypassListenerEffects;
        alSourcei(voice.source, AL_DIRECT_FILTER,
                  filterActive && !bypass ? static_cast<ALint>(directFilter) : AL_FILTER_NULL);
        const bool send = reverbActive && !bypass && !v.bypassReverbZones;
        alSource3i(voice.source, AL_AUXILIARY_SEND_FILTER,
                   send ? static_cast<ALint>(reverbSlot) : AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }

    // Whether the voice's device source is to run now: not paused, not held at pitch 0, and the app is
    // not in the background.
    bool Runs(const Voice& voice) const { return !suspended && !voice.paused && voice.settings.pitch > 0; }

    // Runs the device source while the voice is to run, holds it otherwise.
    void Follow(const Voice& voice) const {
        if (voice.source == 0) return;
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        const bool run = Runs(voice);
        // A stopped source is one whose clip has run out. It is left alone, so the calls from
        // UpdateVoice cannot play a finished clip again while the audio system has yet to stop the
        // voice.
        if (run && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(voice.source);
        if (!run && state == AL_PLAYING) alSourcePause(voice.source);
    }

    void SetFilter(const ListenerFilters& f) {
        // The open cut-offs count as no filter. With both open the filter object is left as it
        // was, and ApplyFilters detaches it from the voices.
        const bool low = f.lowPassCutoff < 22000.0f;
        const bool high = f.highPassCutoff > 10.0f;
        filterActive = low || high;
        // A source takes a single direct filter, so two active cut-offs have to share one
        // band-pass.
        if (low && high) {
            fx.filteri(directFilter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
            fx.filterf(directFilter, AL_BANDPASS_GAIN, 1.0f);
            fx.filterf(directFilter, AL_BANDPASS_GAINHF, LowPassGainHF(f.lowPassCutoff));
            fx.filterf(directFilter, AL_BANDPASS_GAINLF, HighPassGainLF(f.highPassCutoff));
        } else if (low) {
            fx.filteri(directFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            fx.filterf(directFilter, AL_LOWPASS_GAIN, 1.0f);
            fx.filterf(directFilter, AL_LOWPASS_GAINHF, LowPassGainHF(f.lowPassCutoff));
        } else if (high) {
            fx.filteri(directFilter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
            fx.filterf(directFilter, AL_HIGHPASS_GAIN, 1.0f);
            fx.filterf(directFilter, AL_HIGHPASS_GAINLF, HighPassGainLF(f.highPassCutoff));
        }
    }

    void SetReverb(AudioReverbPreset preset) {
        // Off gives -1 and Generic gives 0. Anything outside the table is treated like Off and
        // empties the slot.
        const int index = static_cast<int>(preset) - 1;
        reverbActive = index >= 0 && index < static_cast<int>(std::size(kReverbPresets));
        if (!reverbActive) {
            fx.sloti(reverbSlot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
            return;
        }
        const EFXEAXREVERBPROPERTIES& p = kReverbPresets[index];
        const ALuint e = reverbEffect;
        // Must match the type chosen in InitEffects, since each effect type accepts only its own
        // parameters.
        if (eaxReverb) {
            fx.effectf(e, AL_EAXREVERB_DENSITY, p.flDensity);
            fx.effectf(e, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
            fx.effectf(e, AL_EAXREVERB_GAIN, p.flGain);
            fx.effectf(e, AL_EAXREVERB_GAINHF, p.flGainHF);
            fx.effectf(e, AL_EAXREVERB_GAINLF, p.flGainLF);
            fx.effectf(e, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
            fx.effectf(e, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
            fx.effectf(e, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
            fx.effectf(e, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
            fx.effectf(e, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
            fx.effectfv(e, AL_EAXREVERB_REFLECTIONS_PAN, p.flReflectionsPan);
            fx.effectf(e, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
            fx.effectf(e, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
            fx.effectfv(e, AL_EAXREVERB_LATE_REVERB_PAN, p.flLateReverbPan);
            fx.effectf(e, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
            fx.effectf(e, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
            fx.effectf(e, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
            fx.effectf(e, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
            fx.effectf(e, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
            fx.effectf(e, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
            fx.effectf(e, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
            fx.effectf(e, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
            fx.effecti(e, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
        } else {
            // The standard reverb has no low-frequency, panning, echo or modulation parameters, so
            // those preset values go unused here.
            fx.effectf(e, AL_REVERB_DENSITY, p.flDensity);
            fx.effectf(e, AL_REVERB_DIFFUSION, p.flDiffusion);
            fx.effectf(e, AL_REVERB_GAIN, p.flGain);
            fx.effectf(e, AL_REVERB_GAINHF, p.flGainHF);
            fx.effectf(e, AL_REVERB_DECAY_TIME, p.flDecayTime);
            fx.effectf(e, AL_REVERB_DECAY_HFRATIO, p.flDecayHFRatio);
            fx.effectf(e, AL_REVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
            fx.effectf(e, AL_REVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
            fx.effectf(e, AL_REVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
            fx.effectf(e, AL_REVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
            fx.effectf(e, AL_REVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
            fx.effectf(e, AL_REVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
            fx.effecti(e, AL_REVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
        }
        // A slot copies the effect when it is attached, so attach again after every change.
        fx.sloti(reverbSlot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverbEffect));
    }
};

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

// Defined here because destroying the pointer needs the complete Impl, which only this file has.
OpenALAudioBackend::~OpenALAudioBackend() = default;

// Opens the default output device. Each early return destroys the Impl, which closes whatever was
// opened by then, and leaves the reason in `error`.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "the default output device did not open";
        return nullptr;
    }
    if (!impl->Init(nullptr, error)) return nullptr;
    if (alcIsExtensionPresent(impl->device, "ALC_SOFT_pause_device")) {
        impl->pauseDevice = AlcFunction<LPALCDEVICEPAUSESOFT>(impl->device, "alcDevicePauseSOFT");
        impl->resumeDevice = AlcFunction<LPALCDEVICERESUMESOFT>(impl->device, "alcDeviceResumeSOFT");
        // Both functions or neither: a device that could be paused but not resumed would stay
        // silent after the first trip to the background.
        if (!impl->pauseDevice || !impl->resumeDevice) impl->pauseDevice = impl->resumeDevice = nullptr;
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

// Opens a device that plays to no output and produces samples only when Render asks for them. The
// functions are looked up without a device because they are needed to open one.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int frequency, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "the audio library has no loopback rendering";
        return nullptr;
    }
    auto openLoopback = AlcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto formatSupported =
        AlcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    auto render = AlcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (!openLoopback || !formatSupported || !render) {
        error = "the audio library's loopback functions are missing";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = openLoopback(nullptr);
    if (!impl->device) {
        error = "no loopback device opened";
        return nullptr;
    }
    // Clamped before the format is queried, so the query, the message and the context all use the
    // same rate; a request for 4000 becomes 8000.
    frequency = std::clamp(frequency, 8000, 192000);
    if (!formatSupported(impl->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot render stereo floats at " + std::to_string(frequency) + " Hz";
        return nullptr;
    }
    // Pairs of name and value, closed by a single 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    if (!impl->Init(attributes, error)) return nullptr;
    // Set only for loopback devices; this is how Render tells them from output devices.
    impl->renderSamples = render;
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

// ---- 5. Backend calls ------------------------------------------------------------------------------

void OpenALAudioBackend::StartVoice(VoiceId id, VoiceKind /*kind*/,
                                    const std::shared_ptr<const AudioClip>& clip,
                                    const VoiceSettings& settings, double position,
                                    const std::string& /*source*/, double /*now*/) {
    impl->MakeCurrent();
    Impl::Voice& voice = impl->voices[id];
    // A restart under the same id first returns the old source. This must happen before the clip
    // is replaced, because the old clip's buffer is still attached to that source.
    impl->Release(voice);
    voice.clip = clip;
    voice.settings = settings;
    voice.paused = false;
    const ALuint buffer = impl->BufferFor(clip);
    // The voice stays in the map even without a buffer or a source. It is then silent, but
    // updates, pauses and the final stop still find it.
    if (buffer == 0) return;
    voice.source = impl->AcquireSource(settings.priority);
    if (voice.source == 0) return;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    impl->Apply(voice);
    impl->ApplyFilters(voice);
    // The offset is set after the buffer, to which it refers, and before Follow, so that the
    // source starts there. In the background Follow starts nothing, and the source waits in its
    // initial state for the return.
    alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(position));
    impl->Follow(voice);
}

void OpenALAudioBackend::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
    auto it = impl->voices.find(id);
    if (it == impl->voices.end()) return;
    Impl::Voice& voice = it->second;
    // Compared before the settings are overwritten. Reattaching the filter and the send on every
    // update would be wasted work, as nothing else in the settings affects them.
    const bool bypassChanged = voice.settings.bypassEffects != settings.bypassEffects ||
                               voice.settings.bypassListenerEffects != settings.bypassListenerEffects ||
                               voice.settings.bypassReverbZones != settings.bypassReverbZones;
    voice.settings = settings;
    if (voice.source == 0) return;
    impl->MakeCurrent();
    impl->Apply(voice);
    if (bypassChanged) impl->ApplyFilters(voice);
    impl->Follow(voice);
}

void OpenALAudioBackend::PauseVoice(VoiceId id, bool paused, double /*now*/) {
    auto it = impl->voices.find(id);
    if (it == impl->voices.end()) return;
    // Repeated calls need no check, because Follow acts only when the source's state differs from
    // what is wanted.
    it->second.paused = paused;
    impl->MakeCurrent();
    impl->Follow(it->second);
}

void OpenALAudioBackend::StopVoice(VoiceId id, VoiceEnd /*why*/, double /*now*/) {
    auto it = impl->voices.find(id);
    if (it == impl->voices.end()) return;
    impl->MakeCurrent();
    // Released before the erase; otherwise the source would be lost to the pool while still
    // counting towards its size.
    impl->Release(it->second);
    impl->voices.erase(it);
}

void OpenALAudioBackend::SetListener(const ListenerPose& pose) {
    impl->MakeCurrent();
    // Without a listener the master gain goes to 0 while the sources run on and keep their place.
    // The last pose stays set, since there is no new one to send.
    alListenerf(AL_GAIN, pose.present ? 1.0f : 0.0f);
    if (!pose.present) return;
    ALfloat position[3];
    ALfloat velocity[3];
    ToAl(pose.position, position);
    ToAl(pose.velocity, velocity);
    const Vector3 forward = pose.rotation * Vector3::Forward();
    const Vector3 up = pose.rotation * Vector3::Up();
    // OpenAL takes the forward and the up vector in one array. Both get the z mirror of ToAl, so
    // an unrotated listener faces (0, 0, -1).
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_VELOCITY, velocity);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioBackend::SetFilters(const ListenerFilters& filters, double /*now*/) {
    if (!impl->efx) return;
    impl->MakeCurrent();
    // The filter and the slot are both updated before the loop, because ApplyFilters reads the two
    // active flags they set. Voices started later pick the state up in StartVoice.
    impl->SetFilter(filters);
    impl->SetReverb(filters.reverb);
    // Sources copy a filter when it is attached, so attach again.
    for (const auto& [id, voice] : impl->voices) impl->ApplyFilters(voice);
}

void OpenALAudioBackend::EndUpdate() {
    impl->MakeCurrent();
    // Frees the buffers of clips nobody holds any more. A voice holds its clip, so these buffers
    // are attached to no source and can be deleted. The erase returns the next entry, so the loop
    // steps forward only when it keeps one.
    for (auto it = impl->buffers.begin(); it != impl->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = impl->buffers.erase(it);
        } else {
            ++it;
        }
    }
    alGetError();
}

void OpenALAudioBackend::SetSuspended(bool suspended) {
    if (impl->suspended == suspended) return;
    impl->MakeCurrent();
    std::vector<ALuint> change;
    if (suspended) {
        // Asks the device which sources really play, so voices that are paused, held at pitch 0 or
        // finished are not touched.
        for (const auto& [id, voice] : impl->voices) {
            if (voice.source == 0) continue;
            ALint state = AL_INITIAL;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) change.push_back(voice.source);
        }
        impl->suspended = true;
        if (!change.empty()) alSourcePausev(static_cast<ALsizei>(change.size()), change.data());
        // The device stops mixing too, which spares the phone's battery while the app is away.
        if (impl->pauseDevice) impl->pauseDevice(impl->device);
    } else {
        // Cleared first because Runs reads it, and the device resumes before any source is started
        // on it.
        impl->suspended = false;
        if (impl->resumeDevice) impl->resumeDevice(impl->device);
        for (const auto& [id, voice] : impl->voices) {
            if (voice.source == 0 || !impl->Runs(voice)) continue;
            ALint state = AL_INITIAL;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            // Paused sources were held by the suspension or by a pause that has since been lifted;
            // initial ones belong to voices started meanwhile. Finished ones are stopped and stay
            // so.
            if (state == AL_INITIAL || state == AL_PAUSED) change.push_back(voice.source);
        }
        // All at once, so voices that played together stay in step.
        if (!change.empty()) alSourcePlayv(static_cast<ALsizei>(change.size()), change.data());
    }
    alGetError();
}

bool OpenALAudioBackend::Suspended() const {
    return impl->suspended;
}

std::vector<float> OpenALAudioBackend::Render(int frames) {
    if (!impl->renderSamples || frames <= 0) return {};
    impl->MakeCurrent();
    // Two floats per frame, left then right: 441 frames return 882 values. An output device or a
    // count below 1 gives an empty vector.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    impl->renderSamples(impl->device, out.data(), frames);
    return out;
}

std::string OpenALAudioBackend::DeviceName() const {
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

bool OpenALAudioBackend::HasEffects() const {
    return impl->efx;
}

// Counts sources the device is playing, so it can be lower than VoiceCount: paused, finished and
// silenced voices are missing. A muted voice still counts, because its source runs at gain 0.
int OpenALAudioBackend::AudibleVoiceCount() const {
    impl->MakeCurrent();
    int count = 0;
    for (const auto& [id, voice] : impl->voices) {
        if (voice.source == 0) continue;
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++count;
    }
    return count;
}

int OpenALAudioBackend::VoiceCount() const {
    return static_cast<int>(impl->voices.size());
}

}  // namespace Engine
