// The persistent-data folder SDL gives the app, and the phone's lifecycle through SDL's events, pushed into
// the window's event queue: going to the background reaches the components' focus call and the world's
// background hooks inside the event pump, at once; the pump then waits there, running no frame, until the app
// is back; the return is a focus gain at the next frame. The system ending the app requests the quit.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOpenAL.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/storage/PersistentData.h"
#include "engine/window/PlatformFolder.h"
#include "tests/engine/window/WindowFixture.h"

namespace {

// Shared by the probe components and the hooks, which append to it as they run, so its order is
// the order in which the pump and the frames reached them.
std::vector<std::string> calls;

class FocusProbe : public Engine::Component {
protected:
    void OnFocusChanged(bool hasFocus) override { calls.push_back(hasFocus ? "Focus" : "Blur"); }
};

// Plays its source when the app loses focus (a game's "paused" jingle, say).
class PlayOnBlur : public Engine::Component {
protected:
    void OnFocusChanged(bool hasFocus) override {
        if (!hasFocus) Owner()->GetComponent<Engine::AudioSource>()->Play();
    }
};

constexpr int kRate = 44100;

// Four seconds of a 440 Hz sine, mono: 44100 * 4 = 176400 samples. That is far longer than the
// tenths of a second the tests render, so a voice does not run out in the middle of a check.
std::shared_ptr<Engine::AudioClip> Tone(const std::string& name) {
    std::vector<float> samples(static_cast<size_t>(kRate) * 4);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * i / kRate));
    return Engine::AudioClip::FromFloat(name, std::move(samples), 1, kRate);
}

// Sum of squares of a tenth of a second of the loopback mix.
double Loudness(Engine::OpenALAudioBackend& openAL) {
    // A tenth of a second is 4410 sample frames. At full gain one channel of the 0.5 sine sums to
    // about 4410 * 0.125 = 551, and silence to 0, so the limits of 1.0 and 1e-6 used below leave
    // wide margins.
    double sum = 0;
    for (float s : openAL.Render(kRate / 10)) sum += static_cast<double>(s) * s;
    return sum;
}

// SDL copies the event into its queue, so the local may go out of scope, and the call may come
// from another thread. A failed assertion leaves only this function; the calling test runs on.
void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

ENGINE_COMPONENT(FocusProbe)
ENGINE_COMPONENT(PlayOnBlur)

class Lifecycle : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        calls.clear();
    }
};

TEST_F(Lifecycle, TheBackgroundReachesTheFocusCallAndTheHooksAtOnceAndThePumpWaitsForTheReturn) {
    Engine::SceneObject::Create("Probe")->AddComponent<FocusProbe>();
    // Atomic because the system thread sets it while the hook reads it inside the pump on the
    // test's thread. The hook's entry thus tells whether it ran before or after the return.
    std::atomic<bool> returned = false;
    world->AddBackgroundHook([&] { calls.push_back(returned ? "Hook after the return" : "Hook"); });
    DrawFrames(2);
    const long long frame = world->GetClock().frame;

    // The system sends focus loss and both background events together, the return later.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    // The pump blocks the test's thread, so the return has to come from a second one. The flag is
    // set before the events are pushed: a pump woken by them finds it already true.
    std::thread system([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        returned = true;
        Push(SDL_APP_WILLENTERFOREGROUND);
        Push(SDL_APP_DIDENTERFOREGROUND);
    });
    const auto start = std::chrono::steady_clock::now();
    window->PumpEvents(*world);
    const auto waited = std::chrono::steady_clock::now() - start;
    system.join();
    EXPECT_TRUE(returned) << "the pump came back while the app was still in the background";
    // The clock starts after the thread does, so a little of its 150 ms sleep may already be over;
    // 100 ms leaves room for that.
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    // Focus loss and the background events arrive together, yet the component hears a single Blur.
    EXPECT_EQ(calls, (std::vector<std::string>{"Blur", "Hook"}));
    EXPECT_EQ(world->GetClock().frame, frame);

    world->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"Blur", "Hook", "Focus"}));
    EXPECT_FALSE(world->IsQuitRequested());
}

TEST_F(Lifecycle, NothingIsHeardInTheBackgroundAndExactlyTheVoicesThatPlayedResumeOnTheReturn) {
    std::string error;
    std::unique_ptr<Engine::OpenALAudioBackend> backend =
        Engine::OpenALAudioBackend::OpenLoopback(kRate, error);
    if (!backend) GTEST_SKIP() << "No loopback rendering in this audio library: " << error;
    // Taken before the move below: ownership passes to Audio, but the object stays where it is, so
    // the reference holds until the backend is replaced at the end.
    Engine::OpenALAudioBackend& openAL = *backend;
    Engine::Audio::SetBackend(std::move(backend));
    Engine::SceneObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    auto source = [](const char* name) {
        auto* s = Engine::SceneObject::Create(name)->AddComponent<Engine::AudioSource>();
        s->SetClip(Tone(name));
        return s;
    };
    Engine::AudioSource* music = source("Music");
    Engine::AudioSource* held = source("Held");
    Engine::AudioSource* jingle = source("Jingle");
    jingle->Owner()->AddComponent<PlayOnBlur>();
    music->Play();
    // Playing and then pausing leaves a voice that exists but is silent, so only the music counts
    // as audible below.
    held->Play();
    held->Pause();
    DrawFrames(2);
    ASSERT_EQ(openAL.AudibleVoiceCount(), 1);
    ASSERT_GT(Loudness(openAL), 1.0);

    int audibleAway = -1;
    double loudnessAway = -1;
    bool suspendedAway = false;
    // Measured inside the hook because the pump has already resumed the sound when it returns. If
    // the hook never ran, the starting values -1 and false would fail the checks on the count and
    // the suspension.
    world->AddBackgroundHook([&] {
        audibleAway = openAL.AudibleVoiceCount();
        loudnessAway = Loudness(openAL);
        suspendedAway = openAL.Suspended();
    });
    // With the return already queued, the pump's wait ends without a second thread.
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    window->PumpEvents(*world);

    EXPECT_TRUE(suspendedAway);
    EXPECT_EQ(audibleAway, 0) << "the music and the jingle started by the focus loss are held";
    EXPECT_LT(loudnessAway, 1e-6);
    EXPECT_FALSE(openAL.Suspended());
    EXPECT_TRUE(jingle->IsPlaying());
    EXPECT_EQ(openAL.AudibleVoiceCount(), 2) << "the music and the jingle play on; the paused voice waits";
    EXPECT_GT(Loudness(openAL), 1.0);
    held->UnPause();
    world->RunFrame();
    EXPECT_EQ(openAL.AudibleVoiceCount(), 3) << "the voice the game paused is still there to resume";
    Engine::Audio::SetBackend(nullptr);
}

TEST_F(Lifecycle, TheSystemEndingTheAppRequestsTheQuitEvenFromTheBackground) {
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_TERMINATING);
    window->PumpEvents(*world);  // returns: the quit ends the wait
    EXPECT_TRUE(world->IsQuitRequested());
    EXPECT_FALSE(world->HasFocus());
}

TEST(PlatformFolder, SdlGivesTheUsersDataFolderForTheAppWhenNothingOverridesIt) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("morvent-xdg-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text getenv points to; afterwards the pointer
    // serves only to tell whether the variable was set.
    const std::string kept = previous ? previous : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    unsetenv("MORVENT_DATA_DIR");
    EXPECT_EQ(Engine::PlatformDataFolder(), home / "morvent");
    // The folder was removed above, so its presence shows that asking for it also creates it.
    EXPECT_TRUE(std::filesystem::is_directory(home / "morvent"));

    Engine::UsePlatformDataFolder();
    EXPECT_EQ(Engine::PersistentData::Folder(), home / "morvent");
    Engine::PersistentData::SetFolder(home / "flag");
    EXPECT_EQ(Engine::PersistentData::Folder(), home / "flag") << "--data-dir still wins";
    // Both folders are process-wide settings; emptying them keeps the temporary paths from
    // reaching later tests.
    Engine::PersistentData::SetFolder({});
    Engine::PersistentData::SetPlatformFolder({});
    if (previous) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(home);
}
