/*
 * Hands a valid reference to the loaded AudioManager; the empty reference is tested first, so
 * optional sounds left unset return without the warning about a missing manager.
 */
#include "GameAssets/Scripts/Audio/AudioID.h"

#include <string>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "engine/log/Log.h"

namespace Morvent::Audio {

Engine::AudioSource* AudioID::Play() const {
    if (!IsValid()) return nullptr;
    AudioManager* manager = AudioManager::Instance();
    if (!manager) {
        Engine::Log::Warning("Sound " + std::to_string(ID()) +
                             " not played: no AudioManager is loaded (the boot scene holds it).");
        return nullptr;
    }
    return manager->Play(*this);
}

}  // namespace Morvent::Audio
