#pragma once
// The sound bank, "DataBanks/AudioBank": every sound item of the game by id. Sounds are referred to by
// AudioID; bots read the clips and pitch range of their shot-sound item directly.

#include "GameAssets/Scripts/Audio/AudioConfig.h"
#include "GameAssets/Scripts/Common/DataBanks/DataBank.h"

namespace Morvent::Audio {

class AudioBank : public DataBanks::DataBank<AudioBank, AudioConfig> {};

}  // namespace Morvent::Audio
