#pragma once
// The loading-screen picture of a map, drawn from its layout: an isometric view of the plan with every
// solid as a block of its height and its material's colour (translucent materials stay see-through),
// ramps as slopes, floor markings on the floor, and doors as their leaves, lit from one side. The south
// (team 0) edge runs along the upper left, the north edge along the lower right. PNG, 512 x 288,
// deterministic.

#include <functional>
#include <string>

#include "Layout.h"

namespace GenMaps {

// A material's main colour (r, g, b, a in 0..1) by its resource path; false when it cannot be read.
using MaterialColour = std::function<bool(const std::string& material, float rgba[4])>;

// Writes the picture to `path`. False with `error` set when a material's colour cannot be read or the
// file cannot be written.
bool WritePreview(const Layout& layout, const MaterialColour& colourOf, const std::string& path,
                  std::string& error);

}  // namespace GenMaps
