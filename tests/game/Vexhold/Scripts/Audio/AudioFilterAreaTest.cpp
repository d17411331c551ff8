// Filter areas: a character standing in a trigger volume drives the scene's listener filters, leaving
// restores them, and bodies without a character hub change nothing.

#include "Vexhold/Scripts/Audio/AudioFilterArea.h"

#include <gtest/gtest.h>

#include "Vexhold/Scripts/Audio/AudioFiltersManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

using Quenra::Vexhold::AudioFiltersManager;
using Quenra::Vexhold::CharacterManager;
using namespace Quenra::Vexhold::AudioManagement;

// Builds trigger zones, bodies and listeners by hand, runs a few frames so physics can report
// entries and exits, and reads the filter targets back. An entering body reaches an area through
// its collider, the area looks for a CharacterManager on it, and an AudioFiltersManager takes the
// new setting. The low-pass and high-pass areas are tested with one listener in the scene, while
// the reverb test adds a second one under the player to see which of the two is changed. Moving
// the body far away must put the default back.
class AudioFilterAreaTest : public WorldTest {
protected:
    // A kinematic sphere body at `position`, with a character hub when `character`.
    Engine::SceneObject* Body(const char* name, Engine::Vector3 position, bool character) {
        Engine::SceneObject* body = Engine::SceneObject::Create(name);
        body->GetTransform()->SetPosition(position);
        body->AddComponent<Engine::SphereCollider>()->SetRadius(0.4f);
        // Kinematic, so gravity and collisions leave the body alone and it moves only when a test
        // sets its position.
        body->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        if (character) body->AddComponent<CharacterManager>();
        return body;
    }
    template <class Area>
    Area* Zone() {
        Engine::SceneObject* zone = Engine::SceneObject::Create("Zone");
        auto* box = zone->AddComponent<Engine::BoxCollider>();
        // Centred on the origin, the box reaches 2 units each way, so a body at the origin is well
        // inside.
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        return zone->AddComponent<Area>();
    }
    AudioFiltersManager* Listener(Engine::SceneObject* parent = nullptr) {
        // Without a parent this is the scene's listener; with a body as parent it becomes that
        // body's own.
        Engine::SceneObject* object = Engine::SceneObject::Create("Ears", parent);
        object->AddComponent<Engine::AudioListener>();
        auto* manager = object->AddComponent<AudioFiltersManager>();
        // All three filters are switched on, so one helper serves the low-pass, high-pass and
        // reverb tests.
        manager->HighPass = manager->LowPass = manager->Reverb = true;
        return manager;
    }
    // 20 units along x is far beyond the box edge at 2, even with the body's radius of 0.4.
    void MoveOut(Engine::SceneObject* body) { body->GetTransform()->SetPosition({20, 0, 0}); }
};

TEST_F(AudioFilterAreaTest, ACharacterInsideALowPassAreaMufflesTheListenerUntilItLeaves) {
    AudioFiltersManager* manager = Listener();
    auto* area = Zone<AudioLowPassArea>();
    area->cutoffFrequency = 800.0f;
    // This value arrives at the manager as the low-pass factor, checked below.
    area->time = 0.5f;
    Engine::SceneObject* player = Body("Player", {0, 0, 0}, true);
    Frames(3);
    EXPECT_EQ(area->Character(), player->GetComponent<CharacterManager>());
    EXPECT_FLOAT_EQ(manager->LowPassTarget(), 800.0f);
    EXPECT_FLOAT_EQ(manager->LowPassFactor(), 0.5f);
    MoveOut(player);
    Frames(3);
    EXPECT_EQ(area->Character(), nullptr);
    // 22000 is the open low-pass setting, and also what the manager holds when no character has
    // entered.
    EXPECT_FLOAT_EQ(manager->LowPassTarget(), 22000.0f);
}

TEST_F(AudioFilterAreaTest, AHighPassAreaSetsAndResetsTheHighPassTarget) {
    AudioFiltersManager* manager = Listener();
    auto* area = Zone<AudioHighPassArea>();
    // The time is left at its default here, which gives a factor of 1, so the filter itself and
    // not just its target is already at 600.
    area->cutoffFrequency = 600.0f;
    Engine::SceneObject* player = Body("Player", {0, 0, 0}, true);
    Frames(3);
    EXPECT_FLOAT_EQ(manager->HighPassTarget(), 600.0f);
    EXPECT_FLOAT_EQ(manager->HighPassFilter()->CutoffFrequency(), 600.0f) << "a factor of 1 jumps there";
    MoveOut(player);
    Frames(3);
    EXPECT_FLOAT_EQ(manager->HighPassTarget(), 10.0f);
}

TEST_F(AudioFilterAreaTest, ABodyWithoutACharacterHubChangesNothing) {
    AudioFiltersManager* manager = Listener();
    Zone<AudioLowPassArea>();
    // The crate has the same collider and rigidbody as a player, so the missing hub is the only
    // difference.
    Engine::SceneObject* crate = Body("Crate", {0, 0, 0}, false);
    Frames(3);
    MoveOut(crate);
    Frames(3);
    EXPECT_FLOAT_EQ(manager->LowPassTarget(), 22000.0f);
    // Checks the filter's real cutoff besides the target, so a change that bypassed the target
    // would show as well.
    EXPECT_FLOAT_EQ(manager->LowPassFilter()->CutoffFrequency(), 22000.0f);
}

TEST_F(AudioFilterAreaTest, AReverbAreaSetsThePresetOnTheEnteringBodysOwnListener) {
    AudioFiltersManager* scene = Listener();
    auto* area = Zone<AudioReverbArea>();
    area->preset = Engine::AudioReverbPreset::Cave;
    Engine::SceneObject* player = Body("Player", {0, 0, 0}, true);
    // Created after the scene's manager, which therefore remains the first one; the last check
    // depends on that order.
    AudioFiltersManager* own = Listener(player);
    Frames(3);
    EXPECT_EQ(own->ReverbFilter()->ReverbPreset(), Engine::AudioReverbPreset::Cave);
    EXPECT_EQ(scene->ReverbFilter()->ReverbPreset(), Engine::AudioReverbPreset::Off);
    // Gives the scene's manager a preset other than Off, because it was Off all along and a reset
    // on leaving could not otherwise be seen.
    scene->SetReverp(Engine::AudioReverbPreset::Hangar);
    MoveOut(player);
    Frames(3);
    EXPECT_EQ(scene->ReverbFilter()->ReverbPreset(), Engine::AudioReverbPreset::Off)
        << "leaving resets the scene's first filters manager";
}
