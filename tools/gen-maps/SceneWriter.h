#pragma once
// Turns a read layout into the map's scene file (the engine's object-node JSON) and writes the shared
// wedge mesh the ramps draw with. The scene's roots, in the order the engine activates them:
//   <Name>           the light and the static geometry (floor, solids, ramps, lintels) with the navigation
//                    source, so the geometry exists before anything asks for the navigation mesh
//   Doors            one object per door run, each a kinematic body so the mesh is baked with it open
//   LevelController  the slots in layout order, under the round controller the layout names
//   Spawns           the spawn manager and its points, team 0 then team 1
//   GameManager      the framework HUD and death camera templates
//   Pickables        the pickup controller with its groups and their points
//   Navigation       the navigation sampler, last, so it caches the mesh of the finished scene
// Output is deterministic: numbers are rounded to 1e-4 and objects are numbered in writing order.

#include <string>

#include "Layout.h"

namespace GenMaps {

// The resource path of the ramps' mesh, and the file it is written to under an assets folder.
inline constexpr const char* kWedgeMesh = "Meshes/Maps/Wedge";

// The scene JSON text. False with `error` set when the grid breaks a rule (a door run that is not a
// straight line of at least two cells, a ramp without a rise across it, a marker over no solid).
bool WriteScene(const Layout& layout, std::string& text, std::string& error);

// The wedge mesh asset: unit footprint centred on the origin, height 1, rising toward +z.
std::string WedgeMeshText();

}  // namespace GenMaps
