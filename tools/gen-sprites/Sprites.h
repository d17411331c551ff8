#pragma once
// The game's generated pictures: one recipe per resource path ("Sprites/Cards/Speed.png").

#include <functional>
#include <string>
#include <vector>

#include "Painter.h"

namespace Sprites {

struct Recipe {
    std::string path;
    std::function<Image()> make;
};

// Every recipe, in a fixed order.
const std::vector<Recipe>& All();

}  // namespace Sprites
