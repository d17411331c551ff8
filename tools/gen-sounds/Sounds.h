#pragma once
// The game's generated sounds: one recipe per file, by resource path under the assets folder.

#include <string>
#include <vector>

#include "Synth.h"

namespace Sounds {

struct Recipe {
    const char* path;  // "Sounds/UI/Click.wav"
    Synth::Track (*make)();
};

// Every sound the generator knows, in a fixed order.
const std::vector<Recipe>& All();
// The sound bank's menu, card, jingle and bot sounds (MenuSounds.cpp); All() includes them.
const std::vector<Recipe>& MenuRecipes();

}  // namespace Sounds
