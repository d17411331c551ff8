#pragma once
// The process's audio backend. The app chooses it once at start-up with InitBackend; tests install their
// own. Every world's audio system talks to the backend installed at the time of the call.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class NullAudioBackend;

class Audio {
public:
    // Headless: the null backend. Otherwise the OpenAL backend on the default output device; when no device
    // opens, the null backend and one logged warning naming the reason. Call before the first frame.
    static AudioBackend& InitBackend(bool headless);
    // The installed backend. When none was chosen a null backend is installed on first use.
    static AudioBackend& Backend();
    // Replaces the backend (nullptr: back to none). Voices started on the previous backend are not carried
    // over; install before sources start playing.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh null backend and returns it (tests read its log).
    static NullAudioBackend& UseNullBackend();
    // The installed backend when it is the null backend, else nullptr.
    static NullAudioBackend* Null();
    // The app is in the background (true) or back (false): the installed backend is suspended or resumed
    // (see AudioBackend::SetSuspended), and a backend installed meanwhile starts suspended.
    static void SetInBackground(bool inBackground);
    static bool InBackground();
    // Bumped by every SetBackend, so systems notice a new backend and send it their state again.
    static unsigned Generation();
};

}  // namespace Engine
