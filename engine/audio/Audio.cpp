/*
 * Holds the one backend installed in the process, a background flag and a counter that moves on
 * with each installation. Each way of choosing a backend ends in SetBackend, so handing on the
 * background state and bumping the counter happen in one place. The three pieces of state are
 * function-local statics made on first use, so other files' static initializers may call in at any
 * time.
 */
#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/AudioNull.h"
#include "engine/audio/AudioOpenAL.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

bool& BackgroundFlag() {
    static bool inBackground = false;
    return inBackground;
}

unsigned& GenerationCounter() {
    static unsigned generation = 0;
    return generation;
}

}  // namespace

AudioBackend& Audio::InitBackend(bool headless) {
    if (headless) return UseNullBackend();
    std::string error;
    std::unique_ptr<OpenALAudioBackend> openAL = OpenALAudioBackend::Open(error);
    if (!openAL) {
        Log::Warning("Audio: no output device opened (" + error + "); sounds are recorded, not heard.");
        return UseNullBackend();
    }
    // Taken before the move empties the pointer. The reference is good until the next SetBackend,
    // which destroys this backend.
    AudioBackend& ref = *openAL;
    SetBackend(std::move(openAL));
    return ref;
}

AudioBackend& Audio::Backend() {
    if (!Installed()) SetBackend(std::make_unique<NullAudioBackend>());
    return *Installed();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Installed() = std::move(backend);
    // A new backend starts out running, so only the suspended state has to be handed on.
    if (Installed() && BackgroundFlag()) Installed()->SetSuspended(true);
    ++GenerationCounter();
}

void Audio::SetInBackground(bool inBackground) {
    if (BackgroundFlag() == inBackground) return;
    BackgroundFlag() = inBackground;
    if (Installed()) Installed()->SetSuspended(inBackground);
}

bool Audio::InBackground() {
    return BackgroundFlag();
}

NullAudioBackend& Audio::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend& ref = *backend;
    SetBackend(std::move(backend));
    return ref;
}

NullAudioBackend* Audio::Null() {
    return dynamic_cast<NullAudioBackend*>(Installed().get());
}

unsigned Audio::Generation() {
    return GenerationCounter();
}

}  // namespace Engine
