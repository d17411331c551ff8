// Audio sources against the null backend: what plays, with which settings, and when it ends; restart, stop,
// pause, pitch 0, the lifecycle rules and unscaled time.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioFixture.h"

using Engine::AudioRecord;
using Engine::AudioRecordKind;
using Engine::AudioRolloffMode;
using Engine::AudioSource;
using Engine::SceneObject;

namespace {

// Plays sounds through AudioSource and checks them from two sides: the source's own answers, and
// the log and live voices the null backend keeps. A test makes a source, sets it up and starts it,
// then moves the clock with RunFor or Frames and reads back what was recorded. Starts, restarts,
// stops and pauses are checked straight after the call, while ends, transform moves and settings
// changed during play are checked once frames have run. The time scale is shared beyond one
// source, so the test that changes it sets it back.
std::vector<AudioRecordKind> Kinds(const std::vector<AudioRecord>& log) {
    std::vector<AudioRecordKind> out;
    for (const AudioRecord& r : log) out.push_back(r.kind);
    return out;
}

}  // namespace

class AudioSources : public AudioTest {};

TEST_F(AudioSources, ANewSourceHasTheDocumentedDefaults) {
    AudioSource* s = MakeSource("Fresh");
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(s->Pitch(), 1.0f);
    EXPECT_FALSE(s->Loop());
    EXPECT_FALSE(s->PlayOnCreate());
    EXPECT_FALSE(s->Mute());
    EXPECT_FLOAT_EQ(s->SpatialBlend(), 0.0f);
    EXPECT_EQ(s->Priority(), 128);
    EXPECT_FLOAT_EQ(s->MinDistance(), 1.0f);
    EXPECT_FLOAT_EQ(s->MaxDistance(), 500.0f);
    EXPECT_EQ(s->RolloffMode(), AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(s->DopplerLevel(), 1.0f);
    EXPECT_FLOAT_EQ(s->ReverbZoneMix(), 1.0f);
    // This source was made without a clip, so the state queries must also answer for a source that
    // has nothing to play.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

TEST_F(AudioSources, SettingsAreClampedToTheirRanges) {
    AudioSource* s = MakeSource("Clamp");
    s->SetPitch(-1);
    EXPECT_FLOAT_EQ(s->Pitch(), 0.0f);
    s->SetPitch(7);
    EXPECT_FLOAT_EQ(s->Pitch(), 3.0f);
    s->SetVolume(2);
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    // NaN compares false with both bounds, so a plain clamp would let it through. The volume is 1
    // from the call before and must still read 1, as EXPECT_FLOAT_EQ fails for NaN.
    s->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    s->SetPriority(1000);
    EXPECT_EQ(s->Priority(), 256);
    s->SetStereoPan(-4);
    EXPECT_FLOAT_EQ(s->StereoPan(), -1.0f);
    s->SetSpatialBlend(3);
    EXPECT_FLOAT_EQ(s->SpatialBlend(), 1.0f);
    // The order matters: with the minimum already at 10, the request for 5 is raised to 10.
    s->SetMinDistance(10);
    s->SetMaxDistance(5);
    EXPECT_FLOAT_EQ(s->MaxDistance(), 10.0f) << "the maximum distance never falls below the minimum";
    // CurrentSettings is read here instead of the plain getter because the fallback shows in the
    // settings that are handed on: Custom without a curve turns into Logarithmic, while Linear
    // passes unchanged.
    s->SetRolloffMode(AudioRolloffMode::Custom);
    EXPECT_EQ(s->CurrentSettings().rolloff, AudioRolloffMode::Logarithmic) << "custom without a curve";
    s->SetRolloffMode(AudioRolloffMode::Linear);
    EXPECT_EQ(s->CurrentSettings().rolloff, AudioRolloffMode::Linear);
}

// The acceptance case: a one-shot is recorded with its pitch and volume, and its end comes at length / pitch.
TEST_F(AudioSources, OneShotIsRecordedWithPitchAndVolumeAndEndsAfterLengthOverPitch) {
    struct Case {
        float length;
        float pitch;
        float expectedSeconds;
    };
    // The expected time is the length divided by the clamped pitch: 0.5 / 2 = 0.25, 0.3 / 0.5 =
    // 0.6, and 0.9 / 3 = 0.3 because pitch 5 is cut to 3.
    const Case cases[] = {{1.0f, 1.0f, 1.0f},
                          {0.5f, 2.0f, 0.25f},
                          {0.3f, 0.5f, 0.6f},
                          {0.9f, 5.0f, 0.3f} /* pitch clamped to 3 */};
    for (const Case& c : cases) {
        // Each round uses the same source and clip names, so records left from the round before
        // would break the counts of exactly one below.
        null->ClearLog();
        AudioSource* s = MakeSource("Gun");
        s->SetVolume(0.8f);
        s->SetPitch(c.pitch);
        // No frame runs between this reading and the shot, which is why the recorded time can be
        // compared for equality.
        const double start = Now();
        s->PlayOneShot(Clip("Shot", c.length), 0.5f);

        std::vector<AudioRecord> shots = null->Records(AudioRecordKind::OneShot, "Shot");
        ASSERT_EQ(shots.size(), 1u) << null->Describe();
        // The source's volume and the shot's own scale multiply: 0.8 * 0.5 = 0.4.
        EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
        EXPECT_FLOAT_EQ(shots[0].pitch, std::min(c.pitch, 3.0f));
        EXPECT_EQ(shots[0].source, "Gun");
        EXPECT_DOUBLE_EQ(shots[0].time, start);
        EXPECT_TRUE(s->IsPlaying()) << "the source sounds while its one-shot plays";
        EXPECT_FLOAT_EQ(s->Time(), 0.0f) << "time is the source's own clip's";
        EXPECT_EQ(s->OneShotCount(), 1);

        // The two runs bracket the end, from 0.02 s before it to 0.02 s after. For the 0.25 s case
        // nothing may have ended at 0.23 s, and exactly one end must be logged by 0.27 s.
        RunFor(c.expectedSeconds - 0.02);
        EXPECT_TRUE(null->Records(AudioRecordKind::End, "Shot").empty()) << "length " << c.length;
        EXPECT_EQ(s->OneShotCount(), 1);
        RunFor(0.04);
        std::vector<AudioRecord> ends = null->Records(AudioRecordKind::End, "Shot");
        ASSERT_EQ(ends.size(), 1u) << null->Describe();
        // The time stored in the record is checked much more tightly than the 0.04 s window, so an
        // end that merely falls inside the window is not enough.
        EXPECT_NEAR(ends[0].time - start, c.expectedSeconds, 1e-6) << "length " << c.length;
        EXPECT_EQ(s->OneShotCount(), 0);
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_TRUE(null->Voices().empty());
    }
}

TEST_F(AudioSources, OneShotsOverlapTheClipAndEachOther) {
    AudioSource* s = MakeSource("Gun", Clip("Loop", 2.0f));
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(Clip("Shot", 0.2f));
    s->PlayOneShot(Clip("Shot", 0.2f));
    // One voice for the looping clip and one for each shot: a second shot of the same clip does
    // not replace the first.
    EXPECT_EQ(null->Voices().size(), 3u);
    // Long enough for both 0.2 s shots to end, while the looping clip keeps the source playing.
    RunFor(0.25);
    EXPECT_EQ(null->Records(AudioRecordKind::End, "Shot").size(), 2u);
    EXPECT_TRUE(s->IsPlaying());
    // The source itself is set to loop, so this shows that a one-shot does not take over that
    // setting.
    EXPECT_TRUE(null->Records(AudioRecordKind::OneShot).at(0).loop == false) << "one-shots never loop";
}

TEST_F(AudioSources, ANonLoopingClipStopsAtItsLengthAndTimeAdvancesWithIt) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 0.5f));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    RunFor(0.25);
    EXPECT_NEAR(s->Time(), 0.25, 1e-4);
    // The total is now 0.55 s, past the clip's 0.5 s. At its end the source goes back to time 0
    // and does not stay at 0.5.
    RunFor(0.3);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    // A natural end is logged as End alone, with no Stop beside it. The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Kinds(null->Log()), (std::vector{AudioRecordKind::Play, AudioRecordKind::End}));
}

TEST_F(AudioSources, WithoutAKeptLogTheNullBackendStillFollowsTheVoices) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 0.5f));
    s->Play();
    // Logging is switched off while the song already sounds, so the backend has to go on following
    // a voice whose Play record is gone.
    null->KeepLog(false);
    EXPECT_TRUE(null->Log().empty()) << "the records kept so far are dropped";
    s->PlayOneShot(Clip("Click", 0.1f));
    EXPECT_EQ(null->Voices().size(), 2u);
    // Passes both ends, the click's at 0.1 s and the song's at 0.5 s. Neither may be logged, yet
    // both voices must go.
    RunFor(0.6);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(null->Voices().empty());
    EXPECT_TRUE(null->Log().empty());
    null->KeepLog(true);
    s->Play();
    // Only the new Play shows: the ends that passed while the log was off are not added
    // afterwards.
    EXPECT_EQ(Kinds(null->Log()), (std::vector{AudioRecordKind::Play}));
}

TEST_F(AudioSources, ALoopingClipWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource("Music", Clip("Theme", 0.5f));
    s->SetLoop(true);
    s->Play();
    RunFor(1.25);
    EXPECT_TRUE(s->IsPlaying());
    // 1.25 s is two full passes of 0.5 s plus 0.25 s, so the position is taken within the current
    // pass and is not a running total.
    EXPECT_NEAR(s->Time(), 0.25, 1e-3);
    // Wrapping round is not an end, so code that waits for End records gets none from a looping
    // clip.
    EXPECT_TRUE(null->Records(AudioRecordKind::End).empty());
    EXPECT_TRUE(null->Records(AudioRecordKind::Play).at(0).loop);
}

TEST_F(AudioSources, PlayRestartsFromTheStartAndKeepsOneShots) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 1.0f));
    s->Play();
    s->PlayOneShot(Clip("Beep", 1.0f));
    RunFor(0.5);
    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(s->OneShotCount(), 1);
    // Restarting logs a Stop for the old playback before the new Play. The single Stop belongs to
    // the song; the beep is left alone.
    EXPECT_EQ(Kinds(null->Log()), (std::vector{AudioRecordKind::Play, AudioRecordKind::OneShot,
                                               AudioRecordKind::Stop, AudioRecordKind::Play}));
    // The restarted clip ends a whole length after the restart.
    const double restart = Now();
    RunFor(1.05);
    // The filter by name is needed because the beep, with half a second left at the restart, also
    // ends during this run. A single song end shows that the first playback, cut off halfway, does
    // not log one of its own.
    std::vector<AudioRecord> ends = null->Records(AudioRecordKind::End, "Song");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time - restart, 1.0, 1e-6);
}

TEST_F(AudioSources, StopEndsTheClipAndTheSourcesOneShots) {
    AudioSource* s = MakeSource("Gun", Clip("Loop", 2.0f));
    AudioSource* other = MakeSource("Other");
    s->Play();
    s->PlayOneShot(Clip("Shot", 1.0f));
    other->PlayOneShot(Clip("Far", 1.0f));
    // Two frames are far shorter than any of these clips, so whatever goes silent next was stopped
    // and did not run out.
    Frames(2);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->OneShotCount(), 0);
    // One Stop is for the source's clip and one for its shot, so a Stop is logged per voice and
    // not per call.
    EXPECT_EQ(null->Records(AudioRecordKind::Stop).size(), 2u);
    EXPECT_EQ(other->OneShotCount(), 1) << "another source's one-shot plays on";
    s->Stop();
    EXPECT_EQ(null->Records(AudioRecordKind::Stop).size(), 2u) << "stopping nothing records nothing";
}

TEST_F(AudioSources, PauseHoldsThePositionAndUnPauseContinuesIt) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 1.0f));
    s->Play();
    s->PlayOneShot(Clip("Shot", 0.5f));
    RunFor(0.25);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    // Longer than either sound has left, so a clock that kept running during the pause would have
    // ended both.
    RunFor(2.0);
    EXPECT_NEAR(s->Time(), 0.25, 1e-4);
    EXPECT_EQ(s->OneShotCount(), 1) << "the one-shot is held too";
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    const double resumed = Now();
    RunFor(0.8);
    std::vector<AudioRecord> songEnd = null->Records(AudioRecordKind::End, "Song");
    std::vector<AudioRecord> shotEnd = null->Records(AudioRecordKind::End, "Shot");
    ASSERT_EQ(songEnd.size(), 1u) << null->Describe();
    ASSERT_EQ(shotEnd.size(), 1u);
    // The song was held at 0.25 of 1.0 s and has 0.75 s left; the shot was held at 0.25 of 0.5 s
    // and has 0.25 s left. Both ends are measured from the moment of UnPause, so the 2 s of pause
    // do not count.
    EXPECT_NEAR(songEnd[0].time - resumed, 0.75, 1e-4);
    EXPECT_NEAR(shotEnd[0].time - resumed, 0.25, 1e-4);
    // Pausing and resuming are logged per voice: one record for the song and one for the shot.
    EXPECT_EQ(null->Records(AudioRecordKind::Pause).size(), 2u);
    EXPECT_EQ(null->Records(AudioRecordKind::UnPause).size(), 2u);
}

TEST_F(AudioSources, PlayAfterPauseRestartsFromTheStart) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 1.0f));
    s->Play();
    RunFor(0.5);
    s->Pause();
    // Play on a paused source clears the pause and drops the held position of 0.5 s. To go on from
    // there, UnPause is the call to use.
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

TEST_F(AudioSources, PitchZeroHoldsThePositionWhileIsPlayingStaysTrue) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 1.0f));
    s->Play();
    RunFor(0.5);
    // Length divided by pitch has no finite result at pitch 0, so the end cannot be worked out
    // that way. The voice has to stay alive with its position held until the pitch changes again.
    s->SetPitch(0);
    RunFor(5.0);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.5, 1e-4);
    EXPECT_TRUE(null->Records(AudioRecordKind::End).empty());
    EXPECT_EQ(null->Voices().size(), 1u);

    s->SetPitch(2);
    const double resumed = Now();
    RunFor(0.3);
    std::vector<AudioRecord> ends = null->Records(AudioRecordKind::End, "Song");
    ASSERT_EQ(ends.size(), 1u);
    // Half of the clip is left, and 0.5 / 2 = 0.25 s after the change. The 5 s spent at pitch 0
    // add nothing.
    EXPECT_NEAR(ends[0].time - resumed, 0.25, 1e-4) << "the remaining half second at pitch 2";
}

TEST_F(AudioSources, APitchChangeCountsFromTheMomentItIsMade) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 1.0f));
    const double start = Now();
    s->Play();
    RunFor(0.5);
    s->SetPitch(0.5f);
    // The remaining 0.5 s of clip lasts 0.5 / 0.5 = 1 s, which puts the end at 1.5 s. Applying the
    // new pitch to the whole clip would give 1 / 0.5 = 2 s, beyond the 1.55 s run here, and no end
    // would be found.
    RunFor(1.05);
    std::vector<AudioRecord> ends = null->Records(AudioRecordKind::End, "Song");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time - start, 1.5, 1e-4) << "0.5 s at pitch 1, then 0.5 s of clip at pitch 0.5";
}

TEST_F(AudioSources, PlaybackAdvancesWithUnscaledTime) {
    // With scale 0 scaled time stands still, so the clip can only reach its end if playback counts
    // unscaled time.
    Engine::Time::SetTimeScale(0);
    AudioSource* s = MakeSource("Menu", Clip("Jingle", 0.5f));
    s->Play();
    RunFor(0.6);
    EXPECT_FALSE(s->IsPlaying()) << "a paused game still hears its menu sounds end";
    EXPECT_EQ(null->Records(AudioRecordKind::End, "Jingle").size(), 1u);
    // The scale outlives this source, so it is put back for whatever runs next. The checks above
    // are EXPECTs, which do not return early, so a failed one still reaches this line.
    Engine::Time::SetTimeScale(1);
}

TEST_F(AudioSources, ChangingTheClipStopsThePlayingOne) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 1.0f));
    s->Play();
    s->SetClip(Clip("Other", 1.0f));
    // The new clip does not take over the playback: it stays silent until Play is called again.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(null->Records(AudioRecordKind::Stop, "Song").size(), 1u);
}

TEST_F(AudioSources, PlayWithoutClipOrOnADisabledSourceWarnsAndPlaysNothing) {
    AudioSource* s = MakeSource("Empty");
    s->Play();
    s->PlayOneShot(nullptr);
    AudioSource* off = MakeSource("Off", Clip("Song", 1.0f));
    off->SetEnabled(false);
    off->Play();
    off->PlayOneShot(Clip("Shot", 1.0f));
    EXPECT_TRUE(null->Log().empty()) << null->Describe();
    // One warning for each refused call: Play without a clip, a null one-shot, and both calls on
    // the disabled source.
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "AudioSource."), 4);
}

TEST_F(AudioSources, DeactivatingTheObjectStopsTheSourceAndActivationDoesNotRestartIt) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Speaker", parent);
    auto* s = child->AddComponent<AudioSource>();
    s->SetClip(Clip("Song", 5.0f));
    s->Play();
    s->PlayOneShot(Clip("Shot", 5.0f));
    Frames(3);
    // The parent is switched off, not the speaker itself, so the stop has to reach sources further
    // down the tree.
    parent->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_EQ(null->Records(AudioRecordKind::Stop).size(), 2u);
    parent->SetActive(true);
    // A few frames pass first, so that a restart delayed to a later update would be noticed too.
    Frames(3);
    EXPECT_FALSE(s->IsPlaying()) << "without play-on-create activation starts nothing";
    EXPECT_EQ(null->Records(AudioRecordKind::Play).size(), 1u);
}

TEST_F(AudioSources, DestroyingTheObjectStopsItsSounds) {
    AudioSource* s = MakeSource("Bang", Clip("Boom", 5.0f));
    s->Play();
    Engine::Destroy(s->Owner());
    // The check comes after one full frame, so the Stop may be logged at any point up to the end
    // of it.
    Frames(1);
    EXPECT_EQ(null->Records(AudioRecordKind::Stop, "Boom").size(), 1u);
    EXPECT_TRUE(null->Voices().empty());
}

TEST_F(AudioSources, TearingDownTheWorldStopsWhatStillPlays) {
    AudioSource* s = MakeSource("Music", Clip("Theme", 5.0f));
    s->SetLoop(true);
    s->Play();
    // The source goes with its world, so from here on only the backend may be read, not s.
    world.reset();
    EXPECT_TRUE(null->Voices().empty());
}

TEST_F(AudioSources, PlayOnCreateStartsAtCreationOfABuiltTree) {
    auto root = std::make_unique<SceneObject>("Explosion");
    auto* s = root->AddComponent<AudioSource>();
    s->SetClip(Clip("Boom", 1.0f));
    s->SetPlayOnCreate(true);
    s->SetVolume(0.7f);
    EXPECT_TRUE(null->Log().empty()) << "nothing plays off-world";
    // The tree is complete and its settings made before it enters the world, because the clip
    // starts inside this call: no frame runs before the checks. Moving the root hands over
    // ownership without moving the object, so s still points to the source.
    world->AddRoot(std::move(root));
    std::vector<AudioRecord> plays = null->Records(AudioRecordKind::Play, "Boom");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSources, PlayOnCreateOfAnInactiveCopyStartsAtItsActivationAndEachLaterOne) {
    SceneObject* object = SceneObject::Create("Pickup");
    // Inactive before the source is added, so that adding it or turning on play-on-create cannot
    // start the clip early.
    object->SetActive(false);
    auto* s = object->AddComponent<AudioSource>();
    s->SetClip(Clip("Ding", 0.2f));
    s->SetPlayOnCreate(true);
    Frames(5);
    EXPECT_TRUE(null->Log().empty());

    object->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    // The start belongs to the SetActive call itself and is not put off to the next frame, so the
    // times match exactly.
    EXPECT_DOUBLE_EQ(null->Records(AudioRecordKind::Play, "Ding").at(0).time, Now());
    object->SetActive(false);
    object->SetActive(true);
    // No frame runs between these switches, so the 0.2 s clip cannot end by itself: the second
    // Play comes from the second activation and the one Stop from switching off in between.
    EXPECT_EQ(null->Records(AudioRecordKind::Play, "Ding").size(), 2u);
    EXPECT_EQ(null->Records(AudioRecordKind::Stop, "Ding").size(), 1u);
}

TEST_F(AudioSources, SpatialSourcesReportTheirTransformPositionAtTheAudioUpdate) {
    AudioSource* s = MakeSource("Bot", Clip("Steps", 5.0f));
    s->SetSpatialBlend(1);
    s->GetTransform()->SetPosition({1, 2, 3});
    s->Play();
    // Play takes the position at once; only later moves wait for the audio update.
    EXPECT_FLOAT_EQ(null->Records(AudioRecordKind::Play).at(0).position.x, 1.0f);
    s->GetTransform()->SetPosition({4, 0, 0});
    EXPECT_FLOAT_EQ(null->Voices().begin()->second.settings.position.x, 1.0f)
        << "not before the audio update";
    Frames(1);
    const Engine::VoiceSettings& v = null->Voices().begin()->second.settings;
    EXPECT_FLOAT_EQ(v.position.x, 4.0f);
    EXPECT_FLOAT_EQ(v.spatialBlend, 1.0f);
    s->GetTransform()->SetPosition({5, 0, 0});
    Frames(1);
    // Velocity comes from the change in position between updates: from 4 to 5 in 1/60 s is 60
    // units per second.
    EXPECT_NEAR(null->Voices().begin()->second.settings.velocity.x, 60.0f, 1e-2) << "one unit in 1/60 s";
}

TEST_F(AudioSources, SettingsChangedWhilePlayingReachTheBackendAtTheNextUpdate) {
    AudioSource* s = MakeSource("Radio", Clip("Song", 5.0f));
    s->Play();
    s->PlayOneShot(Clip("Shot", 5.0f), 0.5f);
    s->SetVolume(0.4f);
    s->SetMute(true);
    Frames(1);
    for (const auto& [id, voice] : null->Voices()) {
        EXPECT_TRUE(voice.settings.mute);
        // A one-shot keeps its own scale and follows the source's volume: 0.5 * 0.4 = 0.2, against
        // 0.4 for the clip. Muting is a separate flag and leaves the volume as it is.
        EXPECT_FLOAT_EQ(voice.settings.volume, voice.kind == Engine::VoiceKind::OneShot ? 0.2f : 0.4f);
    }
}

TEST_F(AudioSources, PlayingSourcesAreListedUntilTheirSoundsEnd) {
    AudioSource* a = MakeSource("A", Clip("Short", 0.1f));
    AudioSource* b = MakeSource("B", Clip("Long", 1.0f));
    a->Play();
    b->Play();
    Frames(1);
    // Vectors compare in order, so this also fixes the order of the list: a, started first, comes
    // before b.
    EXPECT_EQ(Engine::AudioSystem::Get().PlayingSources(), (std::vector<AudioSource*>{a, b}));
    RunFor(0.2);
    EXPECT_EQ(Engine::AudioSystem::Get().PlayingSources(), (std::vector<AudioSource*>{b}));
}

namespace {

// Moves its object in the late-frame call, as a camera rig following a body does.
class LateMover : public Engine::Component {
protected:
    void OnLateFrame() override {
        // The frame number gives a different position each frame, so a value left over from the
        // frame before can be told apart.
        GetTransform()->SetPosition({static_cast<float>(Engine::Time::FrameCount()), 0, 0});
    }
};

}  // namespace

TEST_F(AudioSources, TheAudioUpdateSeesWhereLateFrameCallsLeftTheSource) {
    AudioSource* s = MakeSource("Head", Clip("Breath", 5.0f));
    s->Owner()->AddComponent<LateMover>();
    s->Play();
    Frames(3);
    // Had the audio update run before the late-frame calls, x would be one frame number behind.
    // The blend is still at its default of 0, so the position is passed on for sources that are
    // not spatial too.
    EXPECT_FLOAT_EQ(null->Voices().begin()->second.settings.position.x,
                    static_cast<float>(Engine::Time::FrameCount()))
        << "positions follow transforms after the late-frame calls of the same frame";
}
