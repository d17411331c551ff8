/*
 * Turns physics trigger calls into filter changes: the base class finds the character and the
 * scene's filters manager, then hands both to the enter and exit hooks that the derived areas
 * override. The high-pass and low-pass hooks only set a target and a factor, and the manager does
 * the easing in its own frames. The enter hook runs again on every stay call, so overrides must
 * bear repetition.
 */
#include "Vexhold/Scripts/Audio/AudioFilterArea.h"

#include "Vexhold/Scripts/Audio/AudioFiltersManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

// The base's hooks are empty, so a plain area only remembers the character.
ENGINE_COMPONENT(Quenra::Vexhold::AudioManagement::AudioFilterArea)
ENGINE_COMPONENT(Quenra::Vexhold::AudioManagement::AudioHighPassArea)
ENGINE_COMPONENT(Quenra::Vexhold::AudioManagement::AudioLowPassArea)
ENGINE_COMPONENT(Quenra::Vexhold::AudioManagement::AudioReverbArea)

namespace Quenra::Vexhold::AudioManagement {

namespace {

AudioFiltersManager* SceneFiltersManager() {
    return Engine::World::Get().FindFirst<AudioFiltersManager>();
}

}  // namespace

void AudioFilterArea::OnTriggerStay(Engine::Collider* other) {
    if (!other || !other->Owner()) return;
    // Only the collider's own object is searched; a limb collider whose parent holds the
    // CharacterManager does not count.
    CharacterManager* character = other->Owner()->GetComponent<CharacterManager>();
    if (!character) return;
    characterManager = character;
    // Repeating the call lets overlapping areas recover: when one is left and opens the filter,
    // the other sets its cut-off again on its next stay.
    if (AudioFiltersManager* manager = SceneFiltersManager()) OnAreaEntered(character, manager);
}

void AudioFilterArea::OnTriggerExit(Engine::Collider* /*other*/) {
    if (CharacterManager* character = characterManager.Get(); character && !character->IsMarked()) {
        if (AudioFiltersManager* manager = SceneFiltersManager()) OnAreaExited(character, manager);
    }
    // Cleared even when no manager was found, so a further exit does nothing until another stay
    // call.
    characterManager.Reset();
}

void AudioHighPassArea::OnAreaEntered(CharacterManager* /*characterManager*/, AudioFiltersManager* manager) {
    // The default 10 Hz equals the manager's open value, so an area left at its defaults cuts
    // nothing.
    manager->SetHightPass(cutoffFrequency, time);
}

void AudioHighPassArea::OnAreaExited(CharacterManager* /*characterManager*/, AudioFiltersManager* manager) {
    manager->ResetHighPass(time);
}

void AudioLowPassArea::OnAreaEntered(CharacterManager* /*characterManager*/, AudioFiltersManager* manager) {
    manager->SetLowPass(cutoffFrequency, time);
}

void AudioLowPassArea::OnAreaExited(CharacterManager* /*characterManager*/, AudioFiltersManager* manager) {
    manager->ResetLowPass(time);
}

void AudioReverbArea::OnAreaEntered(CharacterManager* characterManager, AudioFiltersManager* /*manager*/) {
    // The listener filters of the entering body, searched as the body's hub finds them.
    Engine::SceneObject* body = characterManager->Owner();
    AudioFiltersManager* own = body->GetComponent<AudioFiltersManager>();
    // Children are tried before parents, and the first manager found is the only one changed.
    if (!own) own = body->GetComponentInChildren<AudioFiltersManager>();
    if (!own) own = body->GetComponentInParent<AudioFiltersManager>();
    if (own) own->SetReverp(preset);
}

void AudioReverbArea::OnAreaExited(CharacterManager* /*characterManager*/, AudioFiltersManager* manager) {
    manager->ResetReverp();
}

}  // namespace Quenra::Vexhold::AudioManagement
