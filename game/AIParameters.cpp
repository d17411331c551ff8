/*
 * Registers the bot tuning as a JSON asset and looks up a level's profile by clamping the level
 * into the list.
 */
#include "AIParameters.h"

#include <algorithm>

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::AIParameters)

namespace Morvent {

const AIProfile* AIParameters::GetProfile(int level) const {
    if (profiles.empty()) return nullptr;
    const int last = static_cast<int>(profiles.size()) - 1;
    // With three profiles, level 5 gives index 2 and level -1 gives index 0. The pointer refers
    // into the list, so it is valid only while the list is unchanged.
    return &profiles[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace Morvent
