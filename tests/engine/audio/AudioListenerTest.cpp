// The listener rule (the one enabled last hears), its pose at the audio update, and its filters as
// components on its object, recorded by the null backend when they change.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioFixture.h"

using Engine::AudioHighPassFilter;
using Engine::AudioListener;
using Engine::AudioLowPassFilter;
using Engine::AudioRecord;
using Engine::AudioRecordKind;
using Engine::AudioReverbFilter;
using Engine::AudioReverbPreset;
using Engine::AudioSource;
using Engine::SceneObject;

class AudioListeners : public AudioTest {
protected:
    AudioListener* MakeListener(const std::string& name) {
        // The object is active and the component enabled from the start, so making a listener also
        // makes it the hearing one.
        return SceneObject::Create(name)->AddComponent<AudioListener>();
    }
};

TEST_F(AudioListeners, TheListenerEnabledLastHearsAndThePreviousOneTakesOverWhenItGoes) {
    EXPECT_EQ(AudioListener::Hearing(), nullptr);
    AudioListener* player = MakeListener("PlayerCamera");
    EXPECT_TRUE(player->IsHearing());
    AudioListener* death = MakeListener("DeathCamera");
    // The new listener took over when it was made; disabling it has to hand hearing back at once,
    // with no frame in between.
    death->SetEnabled(false);
    EXPECT_TRUE(player->IsHearing()) << "a disabled listener never hears";

    death->SetEnabled(true);
    EXPECT_TRUE(death->IsHearing());
    EXPECT_FALSE(player->IsHearing());

    // The order of enabling was player, death. Switching the player off and on moves it to the
    // end, giving death, player.
    player->SetEnabled(false);
    player->SetEnabled(true);
    EXPECT_TRUE(player->IsHearing()) << "enabling again makes it the last one enabled";

    // Here the whole object is deactivated rather than the component, and the listener must drop
    // out just the same.
    player->Owner()->SetActive(false);
    EXPECT_TRUE(death->IsHearing());
    // The first check runs before any frame, so the listener has to stop hearing when it is
    // marked. The second, after a frame, shows that nothing takes its place, the player's object
    // being inactive.
    Engine::Destroy(death->Owner());
    EXPECT_EQ(AudioListener::Hearing(), nullptr) << "a listener marked for destruction no longer hears";
    Frames(1);
    EXPECT_EQ(AudioListener::Hearing(), nullptr);
}

TEST_F(AudioListeners, TheHearingListenersPoseReachesTheBackendAtTheAudioUpdate) {
    AudioListener* listener = MakeListener("Camera");
    listener->GetTransform()->SetPosition({0, 1.7f, -2});
    Frames(1);
    EXPECT_TRUE(null->Listener().present);
    EXPECT_FLOAT_EQ(null->Listener().position.y, 1.7f);
    listener->SetEnabled(false);
    // The backend learns of the change only at the audio update, so a frame has to run before
    // present turns false.
    Frames(1);
    EXPECT_FALSE(null->Listener().present);
}

TEST_F(AudioListeners, FilterChangesOnTheListenersObjectAreRecordedFromTheNextUpdate) {
    AudioListener* listener = MakeListener("Camera");
    Frames(1);
    EXPECT_TRUE(null->Records(AudioRecordKind::Filters).empty()) << "neutral filters are not a change";

    auto* low = listener->Owner()->AddComponent<AudioLowPassFilter>();
    EXPECT_FLOAT_EQ(low->CutoffFrequency(), 22000.0f);
    auto* high = listener->Owner()->AddComponent<AudioHighPassFilter>();
    EXPECT_FLOAT_EQ(high->CutoffFrequency(), 10.0f);
    auto* reverb = listener->Owner()->AddComponent<AudioReverbFilter>();
    // Adding the filters changes which components exist but not the resulting values, and only a
    // difference in values is recorded.
    Frames(1);
    EXPECT_TRUE(null->Records(AudioRecordKind::Filters).empty()) << "default filters change nothing";

    low->SetCutoffFrequency(1500);
    EXPECT_TRUE(null->Records(AudioRecordKind::Filters).empty()) << "applied at the audio update";
    Frames(1);
    std::vector<AudioRecord> changes = null->Records(AudioRecordKind::Filters);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].filters.lowPassCutoff, 1500.0f);
    // The record carries the time of the update that applied it, which is still the current time
    // as no frame has run since.
    EXPECT_DOUBLE_EQ(changes[0].time, Now());

    // Two settings changed before one update make a single record, and the two further frames add
    // none because nothing differs. The total is therefore 1 + 1 = 2.
    high->SetCutoffFrequency(600);
    reverb->SetReverbPreset(AudioReverbPreset::StoneCorridor);
    Frames(3);
    changes = null->Records(AudioRecordKind::Filters);
    ASSERT_EQ(changes.size(), 2u) << "one change per update that differs";
    EXPECT_FLOAT_EQ(changes[1].filters.highPassCutoff, 600.0f);
    EXPECT_EQ(changes[1].filters.reverb, AudioReverbPreset::StoneCorridor);

    low->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(null->Filters().lowPassCutoff, 22000.0f) << "a disabled filter is open";
}

TEST_F(AudioListeners, CutOffsAreClampedToTheAudibleRange) {
    AudioListener* listener = MakeListener("Camera");
    auto* low = listener->Owner()->AddComponent<AudioLowPassFilter>();
    auto* high = listener->Owner()->AddComponent<AudioHighPassFilter>();
    // Too low on one filter and too high on the other, so both ends are covered: 1 becomes 10 and
    // 50000 becomes 22000. The setter clamps, so no frame is needed.
    low->SetCutoffFrequency(1);
    high->SetCutoffFrequency(50000);
    EXPECT_FLOAT_EQ(low->CutoffFrequency(), 10.0f);
    EXPECT_FLOAT_EQ(high->CutoffFrequency(), 22000.0f);
}

TEST_F(AudioListeners, OnlyTheHearingListenersFiltersApply) {
    AudioListener* player = MakeListener("PlayerCamera");
    player->Owner()->AddComponent<AudioLowPassFilter>()->SetCutoffFrequency(800);
    Frames(1);
    EXPECT_FLOAT_EQ(null->Filters().lowPassCutoff, 800.0f);

    // Making the second listener is enough to take over; the player's filter stays set but no
    // longer counts.
    AudioListener* death = MakeListener("DeathCamera");
    Frames(1);
    EXPECT_TRUE(death->IsHearing());
    EXPECT_FLOAT_EQ(null->Filters().lowPassCutoff, 22000.0f) << "the death camera has no filters";
    death->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(null->Filters().lowPassCutoff, 800.0f);
    // One record for each switch: to 800, to the open 22000 when the death camera takes over, and
    // back to 800.
    EXPECT_EQ(null->Records(AudioRecordKind::Filters).size(), 3u);
}

TEST_F(AudioListeners, SoundsPlayAndKeepTheirTimeWithoutAnyListener) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 0.5f));
    s->Play();
    // Half of the 0.5 s clip, so it is still playing when its time is read. RunFor stops only at
    // whole frames, so the tight tolerance needs 0.25 s to come out as a whole number of them.
    RunFor(0.25);
    EXPECT_NEAR(s->Time(), 0.25, 1e-4);
    EXPECT_FALSE(null->Listener().present);
}
