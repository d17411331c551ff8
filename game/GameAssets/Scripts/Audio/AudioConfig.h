#pragma once
// One sound item of the sound bank ("DataBanks/AudioBank"): a set of candidate clips and how to play them.
// Each time the sound plays one clip is drawn uniformly at random from soundList. Items are written inline
// in the bank file:
//
//   {"id": 1, "name": "Click", "soundList": ["Sounds/UI/Click"], "volume": 0.6, "randomPitch": 0.05}

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/DataBanks/DataBankItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Haptics.h"

namespace Morvent::Audio {

struct AudioConfig : DataBanks::DataBankItem {
    const std::string& Name() const { return name; }
    const std::vector<std::shared_ptr<Engine::AudioClip>>& SoundList() const { return soundList; }
    float Volume() const { return volume; }
    float RandomPitch() const { return randomPitch; }
    bool IsLooped() const { return isLooped; }
    bool UseHaptic() const { return useHaptic; }
    Engine::HapticPreset HapticPreset() const { return hapticPreset; }

    template <class V>
    void Fields(V& v) {
        DataBankItem::Fields(v);
        v("name", name);
        v("soundList", soundList);
        v("volume", volume);
        v("randomPitch", randomPitch);
        v("isLooped", isLooped);
        v("useHaptic", useHaptic);
        v("hapticPreset", hapticPreset);
    }

    // Authored.
    std::string name;  // names the scene object each play creates ("Sound <id>" when empty)
    std::vector<std::shared_ptr<Engine::AudioClip>> soundList;  // candidate clips, by resource path
    float volume = 1.0f;                                        // 0..1, the audio source's volume
    float randomPitch = 0.0f;  // > 0: the pitch is 1 plus a uniform draw in [-randomPitch, randomPitch]
    bool isLooped = false;     // sounds played through Play loop (music always loops)
    bool useHaptic = false;    // not read by anything
    Engine::HapticPreset hapticPreset = Engine::HapticPreset::Selection;  // not read by anything
};

}  // namespace Morvent::Audio
