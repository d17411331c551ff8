#pragma once
// A serialisable reference to one sound item of the sound bank, stored as its id ({"id": 1}); an id of 0
// or less names no sound, which is how optional sounds are left empty.
//
//   clickButtonSound.Play();   // nothing for an empty reference

#include "GameAssets/Scripts/Audio/AudioBank.h"
#include "GameAssets/Scripts/Audio/AudioConfig.h"
#include "GameAssets/Scripts/Common/DataBanks/DataBankItemID.h"

namespace Engine {
class AudioSource;
}

namespace Morvent::Audio {

class AudioID : public DataBanks::DataBankItemID<AudioBank, AudioConfig> {
public:
    AudioID() = default;
    explicit AudioID(int id) : DataBankItemID(id) {}

    // Plays the sound through the published AudioManager when the reference is valid; nullptr for an
    // empty reference, without a manager (logged) or when the sound cannot play (see AudioManager::Play).
    Engine::AudioSource* Play() const;
};

}  // namespace Morvent::Audio
