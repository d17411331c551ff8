/*
 * Effects and music both get their source from CreateSoundObject, which sets clip, volume and
 * pitch and leaves looping and starting to the caller. A non-looping effect is then given a timed
 * destroy, while the music source is tracked in currentMusicObject and replaced through
 * StopCurrentMusic. The two switches gate only the start: the object is created even while its
 * switch is off.
 */
#include "GameAssets/Scripts/Audio/AudioManager.h"

#include <string>

#include "GameAssets/Scripts/Common/Extensions.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Morvent::Audio::AudioManager)

namespace Morvent::Audio {

void AudioManager::OnFirstFrame() {
    Saves::SavesManager& record = Saves::SavesManager::Instance();
    isSoundsEnabled = record.IsSoundsEnabled();
    isMusicEnabled = record.IsMusicEnabled();
}

Engine::AudioSource* AudioManager::CreateSoundObject(const AudioID& sound) {
    const AudioConfig* config = sound.Item();
    if (!config) {
        Engine::Log::Error("Sound " + std::to_string(sound.ID()) + " names no item of " +
                           AudioBank::ResourcePath() +
                           ": add the item or fix the reference. Nothing is played.");
        return nullptr;
    }
    if (config->SoundList().empty()) return nullptr;
    Engine::SceneObject* parent = listener ? listener->Owner() : Owner();
    if (!listener) {
        Engine::Log::Error(
            "AudioManager on '" + Owner()->Name() +
            "' has no listener: set it in the boot scene. The sound object goes under the manager.");
    }
    const std::string name =
        config->Name().empty() ? "Sound " + std::to_string(config->ID()) : config->Name();
    Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->SetClip(Extensions::GetRandom(config->SoundList()));
    source->SetVolume(config->Volume());
    // A randomPitch of 0.05 gives a pitch between 0.95 and 1.05; at 0 or below the source keeps
    // its default pitch.
    if (config->RandomPitch() > 0.0f) {
        source->SetPitch(1.0f + Engine::Random::Range(-config->RandomPitch(), config->RandomPitch()));
    }
    return source;
}

Engine::AudioSource* AudioManager::Play(const AudioID& sound) {
    if (!sound.IsValid()) return nullptr;
    Engine::AudioSource* source = CreateSoundObject(sound);
    if (!source) return nullptr;
    // Item() cannot be null here: CreateSoundObject returns a source only after it has resolved
    // the item.
    const bool looped = sound.Item()->IsLooped();
    source->SetLoop(looped);
    if (isSoundsEnabled && source->Clip()) source->Play();
    if (!looped) {
        // The clip's length at pitch 1, whether it was started or not and whatever its pitch.
        const float length = source->Clip() ? source->Clip()->Length() : 0.0f;
        Engine::Destroy(source->Owner(), length);
    }
    return source;
}

// An empty reference returns before the stop, so the current music goes on. A valid one ends the
// current music and is remembered even when no source can be created for it.
void AudioManager::PlayMusic(const AudioID& music) {
    if (!music.IsValid()) return;
    StopCurrentMusic();
    lastPlayedMusic = music;
    Engine::AudioSource* source = CreateSoundObject(music);
    if (!source) return;
    source->SetLoop(true);
    if (isMusicEnabled && source->Clip()) source->Play();
    currentMusicObject = source;
}

void AudioManager::StopCurrentMusic() {
    // A source that is already marked is not destroyed again; the reference is cleared either way.
    if (Engine::AudioSource* music = currentMusicObject.Get(); music && !music->IsMarked()) {
        Engine::Destroy(music->Owner());
    }
    currentMusicObject.Reset();
}

void AudioManager::SetSoundsEnabled(bool value) {
    isSoundsEnabled = value;
    Saves::SavesManager::Instance().SetSoundEnabled(value);
}

void AudioManager::SetMusicEnabled(bool value) {
    StopCurrentMusic();
    isMusicEnabled = value;
    Saves::SavesManager::Instance().SetMusicEnabled(value);
    // The flag must be set before this call, because PlayMusic reads it to decide whether to
    // start. If no music was requested yet, the stored id is 0 and nothing happens.
    if (value) PlayMusic(lastPlayedMusic);
}

}  // namespace Morvent::Audio
