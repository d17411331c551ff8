// The authored shape of the audio components: a source whose every field is non-default reads from JSON and
// writes back key for key, and a copy of an inactive template keeps every setting and plays on creation
// when it is activated.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/ObjectNodes.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/engine/audio/AudioFixture.h"

using Engine::AudioRecordKind;
using Engine::AudioRolloffMode;
using Engine::AudioSource;
using Engine::JsonValue;
using Engine::SceneObject;

namespace {

// Every field differs from its default.
constexpr const char* kSourceFixture = R"({
    "clip": "Sounds/Test/Boom",
    "outputAudioMixerGroup": "Audio/Mixer/Effects",
    "mute": true,
    "bypassEffects": true,
    "bypassListenerEffects": true,
    "bypassReverbZones": true,
    "playOnCreate": true,
    "loop": true,
    "priority": 12,
    "volume": 0.25,
    "pitch": 1.5,
    "stereoPan": -0.5,
    "spatialBlend": 0.75,
    "reverbZoneMix": 0.5,
    "dopplerLevel": 2.5,
    "spread": 90,
    "rolloffMode": 1,
    "minDistance": 2,
    "maxDistance": 40
})";

// Pairs a registered type name with the JSON to send through RoundTrip.
struct FilterFixture {
    const char* type;
    const char* json;
};
// The values must differ from the defaults: a field that was not read would be written back with
// its default, and equal values would hide that.
const FilterFixture kFilterFixtures[] = {
    {"AudioLowPassFilter", R"({"cutoffFrequency": 1500})"},
    {"AudioHighPassFilter", R"({"cutoffFrequency": 600})"},
    {"AudioReverbFilter", R"({"reverbPreset": 14})"},
};

JsonValue Parse(const char* text) {
    // EXPECT is used because ASSERT can't be used in a function that returns a value; after a
    // parse error the caller still gets parsed.value, with the failure already recorded.
    Engine::JsonParseResult parsed = Engine::JsonParse(text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.value;
}

// Reads `json` into a fresh component of `type` and writes it back.
JsonValue RoundTrip(const char* type, const JsonValue& json) {
    const Engine::ComponentType* t = Engine::TypeRegistry::Find(type);
    EXPECT_TRUE(t) << type;
    // EXPECT_TRUE records the failure but carries on, so this return is what keeps an unknown type
    // name from being dereferenced below.
    if (!t) return {};
    // The component stands alone, attached to no object, and is freed when the function returns.
    std::unique_ptr<Engine::Component> component = t->create();
    std::string error;
    EXPECT_TRUE(t->readFields(json, *component, nullptr, error)) << type << ": " << error;
    JsonValue written;
    t->writeFields(*component, written, nullptr);
    return written;
}

void ExpectSameKeys(const JsonValue& expected, const JsonValue& actual, const char* type) {
    // Equal sizes together with every expected key being found mean that neither side has an extra
    // key. The order of keys is not compared. A failed ASSERT leaves only this helper; the calling
    // test continues.
    ASSERT_EQ(actual.Size(), expected.Size()) << type << ": " << Engine::JsonWrite(actual);
    for (size_t i = 0; i < expected.Size(); ++i) {
        const std::string& key = expected.KeyAt(i);
        const JsonValue* value = actual.Find(key);
        ASSERT_TRUE(value) << type << "." << key;
        // Numbers are compared as doubles, so 2 and 2.0 count as equal. The fixture's fractions,
        // such as 0.25 and 1.5, are exact in binary; a value like 0.1 would come back from a float
        // about 1.5e-9 off and fail.
        if (expected.At(i).IsNumber()) {
            EXPECT_DOUBLE_EQ(value->AsDouble(), expected.At(i).AsDouble()) << type << "." << key;
        } else {
            EXPECT_EQ(*value, expected.At(i)) << type << "." << key;
        }
    }
}

}  // namespace

class AudioFields : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        boom = Clip("Boom", 1.0f);
        // Stored under the same paths that the JSON fixture names, and before any test reads it,
        // so that the clip and mixer group can be found.
        Engine::Resources::Put("Sounds/Test/Boom", boom);
        Engine::Resources::Put("Audio/Mixer/Effects", effects);
    }
    void TearDown() override {
        // Resources is reached through static calls and outlives the fixture, so both entries are
        // replaced with null to keep this test's objects from turning up in a later one.
        Engine::Resources::Put("Sounds/Test/Boom", nullptr);
        Engine::Resources::Put("Audio/Mixer/Effects", nullptr);
        AudioTest::TearDown();
    }
    std::shared_ptr<Engine::AudioClip> boom;
    // Created with the fixture object, so it is already there when SetUp stores it.
    std::shared_ptr<Engine::AudioMixerGroup> effects = std::make_shared<Engine::AudioMixerGroup>();
};

TEST_F(AudioFields, EveryAuthoredFieldRoundTripsKeyForKey) {
    const JsonValue source = Parse(kSourceFixture);
    const JsonValue written = RoundTrip("AudioSource", source);
    ExpectSameKeys(source, written, "AudioSource");
    // Comparing the written text is stricter than ExpectSameKeys, as it also covers key order and
    // number format.
    EXPECT_EQ(JsonWrite(RoundTrip("AudioSource", written)), JsonWrite(written))
        << "a second pass is identical";
    // Each filter goes through the same round trip, so a new one needs only a row in the table.
    for (const FilterFixture& f : kFilterFixtures) {
        const JsonValue json = Parse(f.json);
        ExpectSameKeys(json, RoundTrip(f.type, json), f.type);
    }
}

TEST_F(AudioFields, AReadSourceHasEverySettingOfTheFile) {
    const Engine::ComponentType* t = Engine::TypeRegistry::Find("AudioSource");
    ASSERT_TRUE(t);
    std::unique_ptr<Engine::Component> component = t->create();
    std::string error;
    ASSERT_TRUE(t->readFields(Parse(kSourceFixture), *component, nullptr, error)) << error;
    // The cast is unchecked and relies on the registry creating an AudioSource for that name.
    const auto& s = static_cast<const AudioSource&>(*component);
    // Comparing shared pointers tests identity: it must be the very clip stored in SetUp, not an
    // equal one.
    EXPECT_EQ(s.Clip(), boom) << "the clip is the one loaded by path";
    EXPECT_EQ(s.OutputAudioMixerGroup(), effects);
    EXPECT_TRUE(s.Mute() && s.BypassEffects() && s.BypassListenerEffects() && s.BypassReverbZones());
    EXPECT_TRUE(s.PlayOnCreate() && s.Loop());
    EXPECT_EQ(s.Priority(), 12);
    EXPECT_FLOAT_EQ(s.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(s.Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(s.StereoPan(), -0.5f);
    EXPECT_FLOAT_EQ(s.SpatialBlend(), 0.75f);
    EXPECT_FLOAT_EQ(s.ReverbZoneMix(), 0.5f);
    EXPECT_FLOAT_EQ(s.DopplerLevel(), 2.5f);
    EXPECT_FLOAT_EQ(s.Spread(), 90.0f);
    // The fixture stores the mode as the number 1, which has to read as Linear.
    EXPECT_EQ(s.RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s.MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(s.MaxDistance(), 40.0f);
}

TEST_F(AudioFields, ACopyOfAnInactiveTemplateKeepsEverySettingAndPlaysWhenActivated) {
    auto templ = std::make_unique<SceneObject>("Explosion");
    // Deactivated before the source is added, so that play on creation can't start on the template
    // itself.
    templ->SetActive(false);
    auto* s = templ->AddComponent<AudioSource>();
    s->SetClip(Clip("Bang", 2.0f));  // made in code: copies keep the same clip
    s->SetPlayOnCreate(true);
    s->SetVolume(0.6f);
    s->SetPitch(0.8f);
    s->SetSpatialBlend(1);
    s->SetMinDistance(3);
    s->SetMaxDistance(60);
    s->SetRolloffMode(AudioRolloffMode::Linear);
    s->SetPriority(40);
    s->SetBypassReverbZones(true);

    std::string error;
    std::unique_ptr<SceneObject> copy = Engine::ObjectNodes::CopyTree(*templ, error);
    ASSERT_TRUE(copy) << error;
    // Ownership moves to the world and copy is left empty, so the object is reached through placed
    // from here on.
    SceneObject* placed = world->AddRoot(std::move(copy));
    EXPECT_TRUE(null->Log().empty()) << "the copy is inactive";
    placed->SetActive(true);

    // Exactly one play, by the copy. ASSERT stops the test here, so the next line doesn't take the
    // first of no voices.
    ASSERT_EQ(null->Records(AudioRecordKind::Play, "Bang").size(), 1u) << null->Describe();
    const Engine::VoiceSettings& v = null->Voices().begin()->second.settings;
    EXPECT_FLOAT_EQ(v.volume, 0.6f);
    EXPECT_FLOAT_EQ(v.pitch, 0.8f);
    EXPECT_FLOAT_EQ(v.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(v.minDistance, 3.0f);
    EXPECT_FLOAT_EQ(v.maxDistance, 60.0f);
    EXPECT_EQ(v.rolloff, AudioRolloffMode::Linear);
    EXPECT_EQ(v.priority, 40);
    EXPECT_TRUE(v.bypassReverbZones);
    // "Bang" was never stored in Resources, so the copy can only have this clip by sharing the
    // template's pointer.
    EXPECT_EQ(placed->GetComponent<AudioSource>()->Clip(), s->Clip());
}
