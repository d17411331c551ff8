#pragma once
// A map layout: the compact, readable text a map is authored in, which gen_maps turns into the map's scene.
// One statement per line; `#` starts a comment at the start of a line or after a space (a `key` line's
// own character may be `#`). Lengths are scene units, angles degrees, colours 0..1.
//
//   include <file>                       statements of another layout file (path relative to this one)
//   name <Name>                          the scene's root object
//   cell <size>                          edge of one grid cell (default 1)
//   floor material <M> [thickness <t>]   the slab under the whole grid, its top at height 0
//   light pitch <p> yaw <y> intensity <i> color <r> <g> <b>     the directional light
//   nav radius <r> height <h> climb <c> slope <s> cell <size> layers <n,n,...>   navigation bake settings
//   gamemanager hud <template> deathcamera <template>
//   spawnmanager radius <r> delay <d> height <h>   spawn points stand h above the floor under them
//   pickables height <h>                 pickup points stand h above the floor under them
//   roster <component type>             the round controller on the object that holds the slots
//   slot team <0|1> body <template> [items <template>,...] [respawnable] [spawn-on-create] [random-name]
//                                        one roster slot; slots keep the order of these lines
//   key <char> <kind> <options>          what a grid character stands for (kinds below)
//   grid                                 the plan: rows of characters, north (+z) at the top, west (-x)
//   ...                                  on the left, one character per cell, up to a line `end`
//   end
//
// Kinds ('.' and ' ' are floor unless keyed otherwise):
//   floor
//   solid height <h> [base <b>] material <M> [layer <n>] [name <N>]
//       a box on every cell; neighbouring cells of one character merge into as few boxes as possible
//   paint material <M> [name <N>]       floor markings: drawn flat on the floor, nothing to collide with
//   ramp rise <n|e|s|w> to <h> [from <h0>] material <M> [layer <n>] [name <N>]
//       a wedge over each rectangle of the character, climbing from h0 to h across it toward `rise`
//   spawn team <0|1> [over <char>]       a spawn point of that team facing the middle of the map
//   fragments group <g> [over <char>]    a point of fragment pickup group g (groups in ascending g)
//   money group <g> [over <char>]        a point of money pickup group g
//   door swing rotation <deg> hinge <start|end> height <h> thickness <t> material <M> [lintel <top>
//        lintel-material <M>]            a hinged leaf across a straight run of the character
//   door slide travel <d> toward <start|end> height <h> thickness <t> material <M> [lintel ...]
//                                        a leaf that slides d along its run when open
// `over <char>` puts the marker on top of that solid or paint (which itself stays whole under it). A run's
// start is its west end (runs along x) or its north end (runs along z).

#include <map>
#include <string>
#include <vector>

namespace GenMaps {

enum class Kind { Floor, Solid, Ramp, Paint, Spawn, Fragments, Money, Door };
enum class DoorKind { Swing, Slide };

struct Key {
    char ch = '.';
    Kind kind = Kind::Floor;
    int line = 0;
    // Solids and ramps.
    float height = 0;
    float base = 0;
    std::string material;
    int layer = 8;
    std::string name;
    char rise = 'n';
    // Markers.
    int team = 0;
    int group = 0;
    char over = 0;
    // Doors.
    DoorKind door = DoorKind::Swing;
    float rotation = 0;
    bool atEnd = false;  // hinge (swing) or slide direction (slide) at the run's end
    float travel = 0;
    float thickness = 0.15f;
    float lintel = 0;
    std::string lintelMaterial;
};

struct Slot {
    int team = 0;
    std::string body;
    std::vector<std::string> items;
    bool respawnable = false;
    bool spawnOnCreate = false;
    bool randomName = false;
};

struct Layout {
    std::string name;
    float cell = 1;
    std::string floorMaterial;
    float floorThickness = 0.5f;
    float lightPitch = 50, lightYaw = -30, lightIntensity = 1;
    float lightColor[3] = {1, 1, 1};
    bool hasNav = false;
    float navRadius = 0.35f, navHeight = 1.8f, navClimb = 0.4f, navSlope = 45, navCell = 0.175f;
    std::vector<int> navLayers;
    std::string hud, deathCamera;
    std::string rosterController;
    float spawnRadius = 5, respawnDelay = 5, spawnHeight = 1;
    float pickupHeight = 0.4f;
    std::vector<Slot> slots;
    std::map<char, Key> keys;
    std::vector<std::string> rows;

    int Columns() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int Rows() const { return static_cast<int>(rows.size()); }
    // What a cell stands for; floor for unkeyed '.' and ' '.
    const Key& KeyAt(int row, int column) const;
};

// Reads `path` (and what it includes). False with `error` as "file:line: what is wrong".
bool ReadLayout(const std::string& path, Layout& layout, std::string& error);

}  // namespace GenMaps
