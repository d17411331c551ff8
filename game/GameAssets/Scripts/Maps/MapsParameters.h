#pragma once
// The maps configuration, "Parameters/MapsParameters": every map in rotation order. The match start
// plays them once each in this order, then picks at random among the maps other than the last one
// played, so at least two maps are needed (checked at start-up, see Matchmaker::ValidateConfiguration).

#include <vector>

#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Maps/MapConfig.h"

namespace Morvent::Maps {

class MapsParameters : public ParametersAsset<MapsParameters> {
public:
    const std::vector<MapConfig>& Maps() const { return maps; }

    template <class V>
    void Fields(V& v) {
        v("maps", maps);
    }

private:
    // Authored.
    std::vector<MapConfig> maps;  // rotation order
};

}  // namespace Morvent::Maps
