// Camera shakes: the one-off shake's fade in and out (halved by the shaker's two evaluations per frame)
// and its removal, a zero fade time that must not divide by zero, the held shake of a zero fade-out, a
// shake kept at rest output when it does not end on inactive, and the camera effects' shake switch.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Camera/CameraShakeProfile.h"
#include "Vexhold/Scripts/Camera/CameraShaker.h"
#include "engine/core/Transform.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Quenra::Vexhold::CameraShaker;
using Quenra::Vexhold::CameraShakeState;

namespace {

// One NaN or infinite component is enough to fail, which is how a division by a zero fade time
// would show.
bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Every test starts with one shaker that has run a frame with no shake on it. Tests add shakes,
// run frames, and read the profile's state beside the object's pose.
class CameraShakes : public ControlTest {
protected:
    // The rest pose is one unit up instead of at the origin, so a shaker that wrote its bare
    // offset would end at zero and fail the checks for a return to rest. The base set-up comes
    // first because Spawn relies on the fixture.
    void SetUp() override {
        ControlTest::SetUp();
        Engine::SceneObject* object = Spawn(R"({"name": "Shaker",
            "transform": {"localPosition": {"x": 0, "y": 1, "z": 0}},
            "components": [{"type": "CameraShaker", "position": {"x": 1, "y": 1, "z": 1}}]})");
        ASSERT_NE(object, nullptr);
        shaker = object->GetComponent<CameraShaker>();
        Frames(1);
    }
    Engine::Vector3 Pose() const { return shaker->GetTransform()->LocalPosition(); }

    CameraShaker* shaker = nullptr;
};

TEST_F(CameraShakes, AOneOffShakeFadesInAndOutAtTwiceTheStatedSpeedAndIsThenRemoved) {
    // 0.2 s in and 2 s out, evaluated twice per 1/60 s frame: 6 frames in, 60 frames out.
    std::shared_ptr<Quenra::Vexhold::CameraShakeProfile> shake = shaker->Shake(1.6f, 7.0f, 0.2f, 2.0f);
    EXPECT_EQ(shake->Position, Engine::Vector3(1, 1, 1)) << "the shaker's influences";
    EXPECT_EQ(shake->State(), CameraShakeState::FadingIn);
    // Each evaluation adds (1/60) / 0.2 = 1/12, so five frames of two evaluations reach 10/12,
    // just short of full strength.
    Frames(5);
    EXPECT_EQ(shake->State(), CameraShakeState::FadingIn);
    EXPECT_NEAR(shake->FadeTime(), 10.0f / 12.0f, 1e-4f);
    Frames(2);
    EXPECT_EQ(shake->State(), CameraShakeState::FadingOut) << "it fades out once it reached full strength";
    EXPECT_NE(Pose(), Engine::Vector3(0, 1, 0));

    int frames = 0;
    // The limit of 200 frames stops a shake that is never removed from hanging the test; the upper
    // bound below then fails.
    while (!shaker->Profiles().empty() && frames < 200) {
        Frames(1);
        ++frames;
        EXPECT_TRUE(Finite(Pose()));
    }
    // One second of fade-out, plus the overshoot past full strength by up to one fade-in step.
    EXPECT_GE(frames, 60);
    // A fade-out evaluation takes off (1/60) / 2 = 1/120, so a frame takes 1/60. An overshoot of
    // at most 1/12 adds five frames to the 60, and two more are left for the removal.
    EXPECT_LE(frames, 67);
    // The shared pointer keeps the profile readable after the shaker has dropped it from its list.
    EXPECT_EQ(shake->State(), CameraShakeState::Inactive);
    Frames(1);
    EXPECT_EQ(Pose(), Engine::Vector3(0, 1, 0)) << "back at the rest pose";
}

TEST_F(CameraShakes, ZeroFadeTimesEndTheShakeAtOnceWithoutDividingByZero) {
    // With both times zero the shake starts at strength 1 and is inactive after one frame. The
    // list is checked a frame later, since dropping the entry may take another update.
    std::shared_ptr<Quenra::Vexhold::CameraShakeProfile> shake = shaker->Shake(5.0f, 7.0f, 0.0f, 0.0f);
    EXPECT_EQ(shake->FadeTime(), 1.0f) << "no fade-in: it starts at full strength";
    Frames(1);
    EXPECT_TRUE(std::isfinite(shake->FadeTime()));
    EXPECT_EQ(shake->State(), CameraShakeState::Inactive);
    EXPECT_TRUE(Finite(Pose()));
    EXPECT_TRUE(Finite(shaker->ResultRotation()));
    Frames(1);
    EXPECT_TRUE(shaker->Profiles().empty());
}

// The zero fade-out means something else here than in the test above: after a real fade-in the
// shake is held, not ended. The fade-in needs six evaluations, or three frames, so 60 frames leave
// plenty of time to end wrongly. Strength may overshoot 1, hence the lower bound instead of
// equality.
TEST_F(CameraShakes, AZeroFadeOutAfterAFadeInHoldsFullStrength) {
    std::shared_ptr<Quenra::Vexhold::CameraShakeProfile> shake = shaker->Shake(1.0f, 7.0f, 0.1f, 0.0f);
    Frames(60);
    EXPECT_EQ(shake->State(), CameraShakeState::Sustained);
    EXPECT_GE(shake->FadeTime(), 1.0f);
    EXPECT_EQ(shaker->Profiles().size(), 1u);
}

TEST_F(CameraShakes, AShakeThatDoesNotEndOnInactiveStaysListedAtRestOutput) {
    auto kept = std::make_shared<Quenra::Vexhold::CameraShakeProfile>(1.0f, 7.0f, 0.0f, 0.05f);
    // This flag is what keeps the entry listed; the fade-out of 0.05 s is over after three
    // evaluations, well inside the ten frames.
    kept->EndOnInactive = false;
    // Only the position influence is set, so the rotation checked below is the profile's own
    // default. With a non-zero position influence, any leftover output would also move the pose.
    kept->Position = {1, 1, 1};
    shaker->Shake(kept);
    EXPECT_EQ(kept->Rotation, Engine::Vector3(10, 10, 10)) << "a profile added as it is keeps its influences";
    Frames(10);
    EXPECT_EQ(kept->State(), CameraShakeState::Inactive);
    EXPECT_EQ(shaker->Profiles().size(), 1u);
    EXPECT_EQ(Pose(), Engine::Vector3(0, 1, 0));
}

TEST_F(CameraShakes, TheSustainedFormFadesInAndHolds) {
    std::shared_ptr<Quenra::Vexhold::CameraShakeProfile> shake = shaker->Shake(1.0f, 7.0f, 0.1f);
    EXPECT_EQ(shake->State(), CameraShakeState::FadingIn);
    Frames(30);
    EXPECT_EQ(shake->State(), CameraShakeState::Sustained);
    // Built without fade times, a profile stays silent until BeginFade. Its starting tick must lie
    // in the half-open range from -100 up to but not including 100.
    Quenra::Vexhold::CameraShakeProfile silent(1.0f, 7.0f);
    EXPECT_EQ(silent.FadeTime(), 0.0f) << "no output until a fade begins";
    EXPECT_GE(silent.Tick(), -100.0f);
    EXPECT_LT(silent.Tick(), 100.0f);
}

TEST_F(CameraShakes, TheCameraEffectsShakeOnlyWithTheirSwitchOnAndAShakerSet) {
    Engine::SceneObject* rig = Spawn(R"({"name": "Effects", "components": [
        {"type": "CameraManager", "mainCameraShaker": 2, "mainCameraShakeMagnitude": 2, "cameraShakeRoughness": 3}],
        "children": [{"id": 2, "name": "Shaker", "components": [{"type": "CameraShaker"}]}]})");
    auto* effects = rig->GetComponent<Quenra::Vexhold::CameraManager>();
    auto* own = rig->FindChild("Shaker")->GetComponent<CameraShaker>();
    Frames(1);
    // The scale multiplies the component's magnitude, 0.5 x 2 = 1, while the roughness of 3 is
    // used as it is. The longer call below replaces that roughness with 9.
    effects->ShakeCameras(0.5f);
    ASSERT_EQ(own->Profiles().size(), 1u);
    EXPECT_FLOAT_EQ(own->Profiles()[0]->Magnitude, 1.0f);
    EXPECT_FLOAT_EQ(own->Profiles()[0]->Roughness, 3.0f);
    effects->ShakeCameras(1.0f, 9.0f, 0.5f);
    EXPECT_FLOAT_EQ(own->Profiles()[1]->Roughness, 9.0f);
    // No frame runs between the calls, so no shake can expire and a count still at two proves that
    // nothing was added.
    effects->Use_CameraShake = false;
    effects->ShakeCameras(1.0f);
    EXPECT_EQ(own->Profiles().size(), 2u);
}

// The shaker samples noise only for the components that can come out non-zero; every evaluation must still
// equal the full sample times the influence, and advance the shake the same way, including a silent
// sustained shake whose fade begins, a shake fading to zero, a zero magnitude and non-finite factors.
TEST_F(CameraShakes, TheInfluencedResultEqualsTheFullSampleTimesTheInfluence) {
    using Quenra::Vexhold::CameraShakeProfile;
    struct Case {
        const char* name;
        CameraShakeProfile shake;
        Engine::Vector3 influence;
        bool beginFadeAfterTwo = false;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The two infinite cases guard the shortcut itself: infinity times zero is NaN, so leaving out
    // a component because its influence or the magnitude is zero would give 0 where the full
    // product gives NaN.
    std::vector<Case> cases = {
        {"rotation only", CameraShakeProfile(0.2f, 0.3f, 0.4f, 0.4f), {5, 5, 6}},
        {"no influence", CameraShakeProfile(0.2f, 0.3f, 0.4f, 0.4f), {0, 0, 0}},
        {"one axis", CameraShakeProfile(2.0f, 7.0f, 0.0f, 0.1f), {0, 3, 0}},
        {"zero magnitude", CameraShakeProfile(0.0f, 7.0f, 0.1f, 0.1f), {1, 1, 1}},
        {"a sustained shake that starts", CameraShakeProfile(1.0f, 7.0f), {1, 2, 3}, true},
        {"ends at once", CameraShakeProfile(5.0f, 7.0f, 0.0f, 0.0f), {1, 1, 1}},
        {"infinite magnitude", CameraShakeProfile(inf, 7.0f, 0.1f, 0.1f), {0, 1, 0}},
        {"infinite influence", CameraShakeProfile(0.0f, 7.0f, 0.1f, 0.1f), {inf, 0, 0}},
    };
    // NaN is unequal even to itself, so two NaN results have to be matched explicitly.
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (Case& c : cases) {
        // Copied before the first evaluation, so both profiles share the starting tick and fade
        // state. Two separately built profiles could start at different ticks and never agree.
        CameraShakeProfile full = c.shake;
        bool nonZero = false;
        // Here each profile is evaluated once per frame, so a 0.1 s fade takes about 6 of the 40
        // rounds and the 0.4 s fade-in about 24, with its fade-out under way at the end.
        for (int frame = 0; frame < 40; ++frame) {
            // Rounds 0 and 1 cover the silent state; both copies must then begin the fade before
            // the same evaluation.
            if (c.beginFadeAfterTwo && frame == 2) {
                full.BeginFade(0.1f);
                c.shake.BeginFade(0.1f);
            }
            // Each call also advances its profile, so both must be called exactly once per round.
            const Engine::Vector3 expected = Engine::Vector3::Scale(full.Result(), c.influence);
            const Engine::Vector3 got = c.shake.Result(c.influence);
            ASSERT_TRUE(same(got.x, expected.x) && same(got.y, expected.y) && same(got.z, expected.z))
                << c.name << ", evaluation " << frame;
            // Fade and tick are compared exactly, because a skipped sample that failed to advance
            // them would only show in later rounds.
            ASSERT_EQ(c.shake.FadeTime(), full.FadeTime()) << c.name;
            ASSERT_EQ(c.shake.Tick(), full.Tick()) << c.name;
            nonZero = nonZero || got != Engine::Vector3::Zero();
            Frames(1);
        }
        // Two profiles that both stayed at zero would match all the way through, so this case must
        // also produce movement. The others are exempt, since no influence or zero magnitude
        // rightly gives zero.
        if (c.beginFadeAfterTwo) {
            EXPECT_TRUE(nonZero) << c.name << ": the started shake moves the view";
        }
    }
}
