#pragma once
// The progress record's `tutorialsData`: the tutorials completed so far, in the order they started (a
// tutorial is recorded when it starts). Every change writes the whole progress record.

#include <vector>

#include "GameAssets/Scripts/Tutorials/ETutorialType.h"

namespace Morvent::Tutorials {

struct TutorialsData {
    bool IsCompleted(ETutorialType type) const;
    // Appends the type (no test for a duplicate) and saves the whole progress record.
    void CompleteTutorial(ETutorialType type);

    template <class V>
    void Fields(V& v) {
        v("completedTutorials", completedTutorials);
    }

    // Saved. Public as a plain record field; the game changes it only through CompleteTutorial.
    std::vector<ETutorialType> completedTutorials;  // empty in a new record
};

}  // namespace Morvent::Tutorials
