#pragma once
// The progress record's `tutorialsData`: the tutorials completed so far. Its operations arrive with the
// tutorials feature; each change is followed by a save of the whole progress record.

#include <vector>

#include "GameAssets/Scripts/Tutorials/ETutorialType.h"

namespace Morvent::Tutorials {

struct TutorialsData {
    // Saved (in this order).
    std::vector<ETutorialType> completedTutorials;  // in completion order; empty in a new record

    template <class V>
    void Fields(V& v) {
        v("completedTutorials", completedTutorials);
    }
};

}  // namespace Morvent::Tutorials
