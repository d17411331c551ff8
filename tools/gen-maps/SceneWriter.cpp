/*
 * Turns a layout grid into the text of a scene, and separately produces the wedge mesh that ramps
 * draw with. WriteScene makes a Writer for one call: it merges equal cells into boxes and ramps,
 * turns door runs into doors, then gathers the marker cells and writes them as spawn points and
 * pickup groups. These steps share an id counter, name counters and the gathered points, so their
 * order shapes the output, and doors follow the solids because their lintels join the same static
 * geometry. A broken grid rule stops the write with an error and leaves the caller's text
 * untouched. The ramp collider and the wedge mesh come from one table of corners and faces, so
 * they cannot drift apart.
 */
#include "SceneWriter.h"

#include <array>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

namespace GenMaps {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;
// The shared unit box the solids, doors and markings draw with.
constexpr const char* kBoxMesh = "Meshes/Shapes/Box";
// Height of floor markings, units: enough to draw above the floor without fighting it for depth.
constexpr double kPaintThickness = 0.01;
// Leaves a little air between a swinging leaf and its jambs, so it turns freely.
constexpr float kLeafGap = 0.04f;

// Four decimals drop the residue of the trigonometry: the cosine of 90 degrees comes out near
// 6e-17 and is written as 0. A tiny negative such as -0.00003 rounds to negative zero, which
// compares equal to 0 and is replaced by the positive one.
double Round(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

struct Vec {
    double x = 0, y = 0, z = 0;
};

Json Vector(double x, double y, double z) {
    return Json{{"x", Round(x)}, {"y", Round(y)}, {"z", Round(z)}};
}
Json Vector(const Vec& v) {
    return Vector(v.x, v.y, v.z);
}

// The engine's Euler order (yaw, then pitch, then roll), for pitch and yaw only.
Json Rotation(double pitch, double yaw) {
    // Dividing by 360 rather than 180 gives half angles in radians, as a quaternion needs. The
    // result is the product yaw * pitch; a yaw of 90 alone gives y = w = 0.7071 and x = z = 0.
    const double hx = pitch * kPi / 360.0, hy = yaw * kPi / 360.0;
    const double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy);
    return Json{{"x", Round(cy * sx)}, {"y", Round(sy * cx)}, {"z", Round(-sy * sx)}, {"w", Round(cy * cx)}};
}
Json Yaw(double degrees) {
    return Rotation(0, degrees);
}
// A direction turned by a yaw: +z goes to (sin, 0, cos).
Vec Turn(const Vec& v, double degrees) {
    // Uses the same turning sense as Rotation, so offsets worked out here agree with objects
    // turned by Yaw. At 90 degrees +x goes to (0, 0, -1), which is south on the map.
    const double a = degrees * kPi / 180.0;
    return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

// A null rotation or scale leaves its key out of the JSON altogether instead of writing an
// identity value. The scale is a pointer for that reason and is read only during the call.
Json Transform(const Vec& position, const Json& rotation = Json(), const Vec* scale = nullptr) {
    Json t{{"localPosition", Vector(position)}};
    if (!rotation.is_null()) t["localRotation"] = rotation;
    if (scale) t["localScale"] = Vector(*scale);
    return t;
}

// The unit wedge: footprint x, z in [-0.5, 0.5] at height 0, the top edge at z = 0.5, height 1. Shared
// corners, so the collider is one closed solid; each face listed with its outward normal.
const std::array<Vec, 6> kWedgeCorners = {Vec{-0.5, 0, -0.5}, Vec{0.5, 0, -0.5}, Vec{0.5, 0, 0.5},
                                          Vec{-0.5, 0, 0.5},  Vec{-0.5, 1, 0.5}, Vec{0.5, 1, 0.5}};
// Corners are indices into the corner table, listed in order around the face so that a fan from
// the first one covers it. They may run either way round, since FaceTriangles corrects the winding
// from the normal.
struct Face {
    std::vector<int> corners;
    Vec normal;
};
const std::vector<Face> kWedgeFaces = {
    {{0, 1, 2, 3}, {0, -1, 0}},                  // bottom
    {{3, 2, 5, 4}, {0, 0, 1}},                   // the high end
    {{0, 1, 5, 4}, {0, 0.7071068, -0.7071068}},  // the slope
    {{0, 3, 4}, {-1, 0, 0}},
    {{1, 2, 5}, {1, 0, 0}},
};

Vec Sub(const Vec& a, const Vec& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec Cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Vec& a, const Vec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Triangles of a face as corner indices, wound so Cross(b - a, c - a) points along its outward normal
// (the engine's front side).
std::vector<std::array<int, 3>> FaceTriangles(const Face& face, const std::vector<Vec>& corners) {
    std::vector<std::array<int, 3>> out;
    // A fan from the first corner: a quad gives (0, 1, 2) and (0, 2, 3), a triangle just one. This
    // holds for convex faces, which the wedge's are.
    for (std::size_t i = 1; i + 1 < face.corners.size(); ++i) {
        std::array<int, 3> t = {face.corners[0], face.corners[i], face.corners[i + 1]};
        const Vec n =
            Cross(Sub(corners[static_cast<std::size_t>(t[1])], corners[static_cast<std::size_t>(t[0])]),
                  Sub(corners[static_cast<std::size_t>(t[2])], corners[static_cast<std::size_t>(t[0])]));
        // The slope's first triangle (0, 1, 5) has the cross product (0, -1, 1), against the
        // outward (0, 0.7071, -0.7071). The dot product is negative, so it is stored as (0, 5, 1).
        if (Dot(n, face.normal) < 0) std::swap(t[1], t[2]);
        out.push_back(t);
    }
    return out;
}

// Builds one scene from one layout. The counters and point lists grow during Write and are not
// reset, so an instance serves a single Write; a second one would go on numbering and append the
// same points again.
class Writer {
public:
    // Keeps a reference, so the layout must outlive the writer. Width runs along x with the
    // columns and depth along z with the rows, and the map is centred on the origin.
    explicit Writer(const Layout& layout) : l(layout) {
        width = l.Columns() * l.cell;
        depth = l.Rows() * l.cell;
    }

    // Runs the steps in the order the roots must appear. The text is assigned only at the end, so
    // on false the caller keeps what it had and just the error is new.
    bool Write(std::string& text, std::string& error) {
        Json roots = Json::array();
        Json level = Object(l.name);
        Json children = Json::array();
        children.push_back(Light());
        children.push_back(Floor());
        if (!Solids(children, error)) return false;
        level["components"] = Json::array({NavigationSource()});
        level["children"] = children;
        // This stores a copy. From here on, changes to `level` or `children` no longer reach the
        // scene, so later additions have to go through roots[0].
        roots.push_back(level);
        Json doors = Object("Doors");
        doors["children"] = Json::array();
        // Lintels are appended straight into the first root's children. The reference stays valid
        // because nothing is added to `roots` until Doors has returned; pushing a root in the
        // meantime could move the elements.
        if (!Doors(doors["children"], roots[0]["children"], error)) return false;
        roots.push_back(doors);
        roots.push_back(Roster());
        // Has to run before Spawns and Pickables, which only write out what it gathers. It adds no
        // object itself, so it takes no ids.
        if (!Points(error)) return false;
        roots.push_back(Spawns());
        roots.push_back(GameManager());
        roots.push_back(Pickables());
        Json navigation = Object("Navigation");
        navigation["components"] = Json::array({Json{{"type", "NavMeshManager"}}});
        roots.push_back(navigation);
        text = Json{{"type", "Scene"}, {"roots", roots}}.dump(2) + "\n";
        return true;
    }

private:
    // Grid rows and columns with both ends included, so a single cell has r0 == r1 and c0 == c1,
    // and sizes need + 1.
    struct Rect {
        int r0, c0, r1, c1;
    };
    struct Point {
        Vec position;
        double yaw = 0;
    };

    // Numbers an object only when the caller passes `id`, which is done for objects that a
    // component refers to: hinges, spawn points and pickup groups. Ids start at 1 and rise in the
    // order of the calls, so reordering calls renumbers the scene. The JSON type keeps insertion
    // order, which puts the id before the name.
    Json Object(const std::string& name, int* id = nullptr) {
        Json o;
        if (id) {
            *id = ++nextId;
            o["id"] = *id;
        }
        o["name"] = name;
        return o;
    }

    // Row 0 is the north edge, with the largest z, so z falls as the row grows while x rises with
    // the column. With 4 columns of size 2 the width is 8, and columns 0 and 3 lie at x = -3 and x
    // = 3.
    Vec CellCentre(int row, int column) const {
        return {(column + 0.5) * l.cell - width / 2, 0, depth / 2 - (row + 0.5) * l.cell};
    }
    // The + 1 accounts for the inclusive end. Columns 1 to 2 of 4, at cell size 2, give (1 + 2 +
    // 1) * 0.5 * 2 - 4 = 0, the middle of the map.
    Vec RectCentre(const Rect& r) const {
        return {(r.c0 + r.c1 + 1) * 0.5 * l.cell - width / 2, 0,
                depth / 2 - (r.r0 + r.r1 + 1) * 0.5 * l.cell};
    }

    Json Light() {
        Json o = Object("Sun");
        o["transform"] = Json{{"localRotation", Rotation(l.lightPitch, l.lightYaw)}};
        o["components"] = Json::array({Json{{"type", "Light"},
                                            {"lightType", 0},
                                            {"intensity", Round(l.lightIntensity)},
                                            {"color", Json{{"r", Round(l.lightColor[0])},
                                                           {"g", Round(l.lightColor[1])},
                                                           {"b", Round(l.lightColor[2])},
                                                           {"a", 1}}}}});
        return o;
    }

    // The mesh is a unit box, so the size goes in directly as the scale, and `centre` is the
    // middle of the box in height too, not its foot.
    Json Box(const std::string& name, int layer, const Vec& centre, const Vec& size,
             const std::string& material) {
        Json o = Object(name);
        o["layer"] = layer;
        o["transform"] = Transform(centre, Json(), &size);
        // The explicit array call matters: a bare brace list whose elements are pairs starting
        // with a string would be read by the JSON library as an object.
        o["components"] = Json::array(
            {Json{{"type", "BoxCollider"}},
             Json{{"type", "MeshRenderer"}, {"mesh", kBoxMesh}, {"materials", Json::array({material})}}});
        return o;
    }

    Json Floor() {
        // Sunk by half its thickness so that its top lies at height 0, the level from which
        // solids, doors and markers are measured.
        return Box("Floor", 0, {0, -l.floorThickness / 2.0, 0}, {width, l.floorThickness, depth},
                   l.floorMaterial);
    }

    Json NavigationSource() {
        Json source{{"type", "NavMeshSource"}};
        // Without navigation settings in the layout the component carries its type alone, with
        // neither settings nor a layer mask.
        if (!l.hasNav) return source;
        unsigned mask = 0;
        // One bit per layer: layers 0 and 8 give 1 + 256 = 257. A layer has to lie in 0 to 31 for
        // the shift to be defined, and an empty list gives 0.
        for (int layer : l.navLayers) mask |= 1u << layer;
        source["settings"] = Json{{"agentRadius", Round(l.navRadius)},
                                  {"agentHeight", Round(l.navHeight)},
                                  {"agentMaxClimb", Round(l.navClimb)},
                                  {"agentMaxSlope", Round(l.navSlope)},
                                  {"cellSize", Round(l.navCell)}};
        source["geometryLayers"] = Json{{"value", mask}};
        return source;
    }

    // The character a cell contributes to the solid geometry: its own for solids and ramps, the one it
    // stands over for markers, none otherwise.
    char SolidChar(int r, int c) const {
        const Key& key = l.KeyAt(r, c);
        if (key.kind == Kind::Solid || key.kind == Kind::Ramp || key.kind == Kind::Paint) return key.ch;
        if (key.over) return key.over;
        return 0;
    }

    // Greedy rectangles of equal solid characters, in reading order of their first cell.
    std::vector<std::pair<char, Rect>> Rectangles() const {
        std::vector<std::vector<bool>> used(static_cast<std::size_t>(l.Rows()),
                                            std::vector<bool>(static_cast<std::size_t>(l.Columns()), false));
        // True for a cell inside the grid that no rectangle has taken and that carries this
        // character. Only the upper bounds are tested because the search goes right and down; they
        // come first, as the lookups after them need valid indices.
        const auto free = [&](int r, int c, char ch) {
            return r < l.Rows() && c < l.Columns() &&
                   !used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] && SolidChar(r, c) == ch;
        };
        std::vector<std::pair<char, Rect>> out;
        for (int r = 0; r < l.Rows(); ++r) {
            for (int c = 0; c < l.Columns(); ++c) {
                const char ch = SolidChar(r, c);
                if (!ch || !free(r, c, ch)) continue;
                // Extends as far right as possible first, then down. With rows "AAB" and "AAA"
                // this yields a 2 x 2 block of A, then B, then the last A alone: three boxes that
                // share no cell.
                int c1 = c;
                while (free(r, c1 + 1, ch)) ++c1;
                int r1 = r;
                for (bool grow = true; grow;) {
                    // The next row is taken only when the full width matches; a single mismatch
                    // ends the growth, so the shape stays a rectangle.
                    for (int k = c; k <= c1 && grow; ++k) grow = free(r1 + 1, k, ch);
                    if (grow) ++r1;
                }
                for (int rr = r; rr <= r1; ++rr)
                    for (int cc = c; cc <= c1; ++cc)
                        used[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] = true;
                out.push_back({ch, Rect{r, c, r1, c1}});
            }
        }
        return out;
    }

    // Numbers names from 1 for each base name, across all keys that share it: three rectangles of
    // "Wall" become "Wall 1" to "Wall 3". Each call uses up a number, so call it once per object.
    std::string NameOf(const Key& key, const char* fallback) {
        const std::string base = key.name.empty() ? fallback : key.name;
        return base + " " + std::to_string(++nameCount[base]);
    }

    bool Solids(Json& children, std::string& error) {
        // Rectangles come in reading order, which fixes the order and the numbering of the
        // objects. An error may leave `children` half filled; Write then drops it.
        for (const auto& [ch, rect] : Rectangles()) {
            const Key& key = l.keys.at(ch);
            const Vec centre = RectCentre(rect);
            const double sx = (rect.c1 - rect.c0 + 1) * l.cell, sz = (rect.r1 - rect.r0 + 1) * l.cell;
            if (key.kind == Kind::Paint) {
                // A film just above the floor, drawn only: it must not become a step for bodies or the
                // navigation bake.
                Json o = Object(NameOf(key, "Paint"));
                o["layer"] = 0;
                const Vec size{sx, kPaintThickness, sz};
                o["transform"] = Transform({centre.x, kPaintThickness / 2, centre.z}, Json(), &size);
                o["components"] = Json::array({Json{{"type", "MeshRenderer"},
                                                    {"mesh", kBoxMesh},
                                                    {"materials", Json::array({key.material})},
                                                    {"castShadows", false}}});
                children.push_back(o);
                continue;
            }
            // For a solid, `height` is its extent above `base`: base 1 and height 2 fill 1 to 3,
            // centred at 2. For a ramp, below, `height` is instead the level its top edge reaches.
            if (key.kind == Kind::Solid) {
                children.push_back(Box(NameOf(key, "Block"), key.layer,
                                       {centre.x, key.base + key.height / 2, centre.z}, {sx, key.height, sz},
                                       key.material));
                continue;
            }
            if (!(key.height > key.base)) {
                error = "key '" + std::string(1, ch) + "': a ramp must climb ('to' above 'from')";
                return false;
            }
            // A ramp that starts above the floor stands on a plain box. From 1 to 3, the box fills
            // 0 to 1 and the wedge rises 2 from there. With a base of 0 the box would have no
            // height, so it is left out.
            if (key.base > 0)
                children.push_back(Box(NameOf(key, "Ramp base"), key.layer,
                                       {centre.x, key.base / 2, centre.z}, {sx, key.base, sz}, key.material));
            // The wedge rises along its local +z; turned so that points toward `rise`.
            const bool alongZ = key.rise == 'n' || key.rise == 's';
            const double yaw = key.rise == 'n' ? 0 : key.rise == 'e' ? 90 : key.rise == 's' ? 180 : -90;
            // The scale applies along the wedge's own axes, before the turn, so for east and west
            // the two footprint sides swap. A ramp 3 wide in x and 2 in z that rises east gets a
            // local x of 2 and a local z of 3, the length of the climb.
            const Vec scale{alongZ ? sx : sz, key.height - key.base, alongZ ? sz : sx};
            Json o = Object(NameOf(key, "Ramp"));
            o["layer"] = key.layer;
            o["transform"] = Transform({centre.x, key.base, centre.z}, Yaw(yaw), &scale);
            o["components"] =
                Json::array({WedgeCollider(), Json{{"type", "MeshRenderer"},
                                                   {"mesh", kWedgeMesh},
                                                   {"materials", Json::array({key.material})}}});
            children.push_back(o);
        }
        return true;
    }

    // Uses the six shared corners as they are, unlike the drawn mesh, which repeats corners per
    // face. Three quads and two triangles make 8 triangles, or 24 indices.
    Json WedgeCollider() {
        std::vector<Vec> corners(kWedgeCorners.begin(), kWedgeCorners.end());
        Json vertices = Json::array(), indices = Json::array();
        for (const Vec& v : corners) vertices.push_back(Vector(v));
        for (const Face& f : kWedgeFaces)
            for (const auto& t : FaceTriangles(f, corners))
                for (int i : t) indices.push_back(i);
        return Json{{"type", "MeshCollider"}, {"vertices", vertices}, {"indices", indices}};
    }

    // Door runs: straight lines of one door character, at least two cells long.
    bool Doors(Json& doors, Json& geometry, std::string& error) {
        std::vector<std::vector<bool>> used(static_cast<std::size_t>(l.Rows()),
                                            std::vector<bool>(static_cast<std::size_t>(l.Columns()), false));
        // Reads the raw grid character, not the solid one. The lower bounds are needed here
        // because the cells to the left and above are looked at as well.
        const auto is = [&](int r, int c, char ch) {
            return r >= 0 && c >= 0 && r < l.Rows() && c < l.Columns() &&
                   l.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == ch;
        };
        for (int r = 0; r < l.Rows(); ++r) {
            for (int c = 0; c < l.Columns(); ++c) {
                const Key& key = l.KeyAt(r, c);
                if (key.kind != Kind::Door || used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                    continue;
                // The scan meets a straight run at its west or north end, so measuring right and
                // down from there covers its whole length.
                int c1 = c, r1 = r;
                while (is(r, c1 + 1, key.ch)) ++c1;
                while (is(r1 + 1, c, key.ch)) ++r1;
                const bool alongX = c1 > c;
                // Rejects a start that extends both ways, a lone cell, and a start that touches
                // the same character beside it. With rows "D.." and "DDD" the column of two passes
                // first; the cell at row 2, column 2 then finds a D on its left and fails.
                if ((c1 > c && r1 > r) || (c1 == c && r1 == r) || is(r, c - 1, key.ch) ||
                    (alongX ? is(r + 1, c, key.ch) || is(r - 1, c, key.ch) : is(r, c + 1, key.ch))) {
                    error = "door '" + std::string(1, key.ch) + "' at row " + std::to_string(r + 1) +
                            ", column " + std::to_string(c + 1) +
                            " is not a straight run of at least two cells";
                    return false;
                }
                for (int rr = r; rr <= r1; ++rr)
                    for (int cc = c; cc <= c1; ++cc)
                        used[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] = true;
                const Rect rect{r, c, r1, c1};
                const double length = ((alongX ? c1 - c : r1 - r) + 1) * l.cell;
                // Runs along z turn a quarter: the door's local +x then points south, from the run's start.
                const double yaw = alongX ? 0 : 90;
                const Vec centre = RectCentre(rect);
                doors.push_back(Door(key, centre, yaw, length));
                // `lintel` is the level of its top, not its thickness: a door 2 high with a lintel
                // at 3 gets a box 1 tall centred at 2.5. It goes to the static geometry so that it
                // stays put when the door moves, and fills the full cell depth, not just the
                // leaf's thickness.
                if (key.lintel > key.height) {
                    const Vec size = alongX ? Vec{length, key.lintel - key.height, l.cell}
                                            : Vec{l.cell, key.lintel - key.height, length};
                    geometry.push_back(Box(NameOf(key, "Lintel"), 8,
                                           {centre.x, (key.lintel + key.height) / 2, centre.z}, size,
                                           key.lintelMaterial));
                }
            }
        }
        return true;
    }

    // The door object sits at floor level in the middle of its run, with local x along the run.
    // `side` picks the end the door hinges at or slides toward: -1 is the run's start (west or
    // north), 1 its end.
    Json Door(const Key& key, const Vec& centre, double yaw, double length) {
        Json door = Object(NameOf(key, "Door"));
        door["layer"] = 8;
        door["transform"] = Transform(centre, Yaw(yaw));
        const double side = key.atEnd ? 1 : -1;
        Json leaf = Object("Leaf");
        leaf["layer"] = 8;
        leaf["components"] = Json::array(
            {Json{{"type", "BoxCollider"}},
             Json{{"type", "MeshRenderer"}, {"mesh", kBoxMesh}, {"materials", Json::array({key.material})}}});
        Json component{{"type", "Morvent::Gameplay::Door"}};
        if (key.door == DoorKind::Swing) {
            int hingeId = 0;
            Json hinge = Object("Hinge", &hingeId);
            hinge["layer"] = 8;
            // The hinge moves to one end of the run and the leaf shifts back by the same amount,
            // so when closed it is centred again. For length 2 at the start, the hinge is at -1
            // and the leaf at +1 from it; turning the hinge then swings the leaf about that end.
            hinge["transform"] = Transform({side * length / 2, 0, 0});
            const Vec scale{length - 2 * kLeafGap, key.height, key.thickness};
            leaf["transform"] = Transform({-side * length / 2, key.height / 2, 0}, Json(), &scale);
            hinge["children"] = Json::array({leaf});
            door["children"] = Json::array({hinge});
            component["rotationOpen"] = true;
            // Refers to the hinge by its id, so the hinge has to be created with one, before this
            // line.
            component["pivot"] = hingeId;
            component["rotation"] = Round(key.rotation);
        } else {
            const Vec scale{length, key.height, key.thickness};
            leaf["transform"] = Transform({0, key.height / 2, 0}, Json(), &scale);
            door["children"] = Json::array({leaf});
            // The opened position is in map coordinates, so the local slide is turned by the
            // door's yaw and added to its centre. A travel of 2 toward the end of a north-south
            // run becomes (0, 0, -2).
            const Vec offset = Turn({side * key.travel, 0, 0}, yaw);
            component["rotationOpen"] = false;
            component["openedPosition"] = Vector(centre.x + offset.x, centre.y, centre.z + offset.z);
        }
        door["components"] = Json::array(
            {component, Json{{"type", "Rigidbody"}, {"useGravity", false}, {"isKinematic", true}}});
        return door;
    }

    // Height of the top a marker stands on: the solid it is over, else the floor (paint counts as floor).
    double Top(const Key& key) const {
        if (!key.over) return 0;
        const Key& under = l.keys.at(key.over);
        if (under.kind == Kind::Paint) return 0;
        return under.base + under.height;
    }

    // Collects markers in reading order, which becomes the order of the points in each team or
    // group. Cells of other kinds are passed over.
    bool Points(std::string& error) {
        for (int r = 0; r < l.Rows(); ++r) {
            for (int c = 0; c < l.Columns(); ++c) {
                const Key& key = l.KeyAt(r, c);
                Vec p = CellCentre(r, c);
                if (key.kind == Kind::Spawn) {
                    // The team is used as an index into the two-element `spawns`, so this check
                    // must come before the push.
                    if (key.team != 0 && key.team != 1) {
                        error = "key '" + std::string(1, key.ch) + "': a spawn's team is 0 or 1";
                        return false;
                    }
                    p.y = Top(key) + l.spawnHeight;
                    // Facing the middle of the map: +z turned by the yaw points from the point to it.
                    spawns[static_cast<std::size_t>(key.team)].push_back(
                        {p, std::atan2(-p.x, -p.z) * 180.0 / kPi});
                } else if (key.kind == Kind::Fragments || key.kind == Kind::Money) {
                    // The heights from the layout are added to the surface under the marker, not
                    // measured from the map floor. Pickups carry no facing: the yaw of 0 is stored
                    // but not written.
                    p.y = Top(key) + l.pickupHeight;
                    (key.kind == Kind::Money ? money : fragments)[key.group].push_back({p, 0});
                }
            }
        }
        return true;
    }

    Json Roster() {
        Json roster = Object("LevelController");
        // With no controller named, the root has slots but no components key.
        if (!l.rosterController.empty())
            roster["components"] = Json::array({Json{{"type", l.rosterController}}});
        Json slots = Json::array();
        for (std::size_t i = 0; i < l.slots.size(); ++i) {
            const Slot& s = l.slots[i];
            Json items = Json::array();
            for (const std::string& item : s.items) items.push_back(item);
            Json o = Object("Slot " + std::to_string(i));
            o["components"] = Json::array({Json{{"type", "ActorManager"},
                                                {"respawnable", s.respawnable},
                                                {"spawnOnCreate", s.spawnOnCreate},
                                                {"actorTemplate", s.body},
                                                {"teamID", s.team},
                                                {"defaultItems", items},
                                                {"randomizeName", s.randomName}}});
            slots.push_back(o);
        }
        roster["children"] = slots;
        return roster;
    }

    Json Spawns() {
        Json manager = Object("Spawns");
        Json sides = Json::array(), children = Json::array();
        // Both sides are written even when a team has no points, as an empty list, so that the
        // position in `sides` equals the team number.
        for (int team = 0; team < 2; ++team) {
            Json ids = Json::array();
            int n = 0;
            for (const Point& p : spawns[static_cast<std::size_t>(team)]) {
                int id = 0;
                Json o = Object("Team " + std::to_string(team) + " spawn " + std::to_string(++n), &id);
                o["transform"] = Transform(p.position, Yaw(p.yaw));
                children.push_back(o);
                // The manager's lists hold ids and the objects themselves go into its children;
                // both are filled in the same pass and so keep the same order.
                ids.push_back(id);
            }
            sides.push_back(Json{{"points", ids}});
        }
        manager["components"] = Json::array({Json{{"type", "SpawnManager"},
                                                  {"spawnRadius", Round(l.spawnRadius)},
                                                  {"respawnDelay", Round(l.respawnDelay)},
                                                  {"sides", sides}}});
        manager["children"] = children;
        return manager;
    }

    Json GameManager() {
        Json o = Object("GameManager");
        o["components"] =
            Json::array({Json{{"type", "GameManager"}, {"HUD", l.hud}, {"deathCamera", l.deathCamera}}});
        return o;
    }

    Json Pickables() {
        Json o = Object("Pickables");
        Json children = Json::array(), fragmentIds = Json::array(), moneyIds = Json::array();
        // Writes one object per group with its points as children, and records the group's id in
        // the list for its kind. The map walks group numbers in ascending order wherever they lie
        // on the grid, and a group exists only if it has at least one point.
        const auto groups = [&](const std::map<int, std::vector<Point>>& from, const char* label, Json& ids) {
            for (const auto& [group, points] : from) {
                int id = 0;
                Json g = Object(std::string(label) + " " + std::to_string(group), &id);
                Json pts = Json::array();
                int n = 0;
                for (const Point& p : points) {
                    Json point = Object("Point " + std::to_string(++n));
                    point["transform"] = Transform(p.position);
                    pts.push_back(point);
                }
                g["children"] = pts;
                children.push_back(g);
                ids.push_back(id);
            }
        };
        // Fragment groups go first and so take the lower ids. Both kinds share one list of
        // children; the two id lists tell them apart.
        groups(fragments, "Fragments", fragmentIds);
        groups(money, "Money", moneyIds);
        o["components"] = Json::array({Json{
            {"type", "PickablesController"}, {"fragmentsGroups", fragmentIds}, {"moneyGroups", moneyIds}}});
        o["children"] = children;
        return o;
    }

    const Layout& l;
    double width = 0, depth = 0;
    // The last id given out; 0 means none yet, as Object raises it before use.
    int nextId = 0;
    std::map<std::string, int> nameCount;
    std::array<std::vector<Point>, 2> spawns;
    // Keyed by group number and ordered, which keeps the output the same from run to run.
    std::map<int, std::vector<Point>> fragments, money;
};

}  // namespace

// A fresh Writer per call starts ids and name counts anew, so equal layouts give equal text.
bool WriteScene(const Layout& layout, std::string& text, std::string& error) {
    return Writer(layout).Write(text, error);
}

std::string WedgeMeshText() {
    // Each face with its own corners, so every face is lit flat by its own normal.
    std::vector<Vec> corners(kWedgeCorners.begin(), kWedgeCorners.end());
    Json vertices = Json::array(), normals = Json::array(), uvs = Json::array(), indices = Json::array();
    int base = 0;
    for (const Face& f : kWedgeFaces) {
        // Maps a wedge corner to its copy in this face, since FaceTriangles returns indices into
        // the shared corner table.
        std::map<int, int> local;
        for (int corner : f.corners) {
            // Taken before the insertion below, while the size still equals the number of corners
            // already added. The third face starts at 8, so its corners get 8 to 11.
            const int index = base + static_cast<int>(local.size());
            local[corner] = index;
            const Vec& v = corners[static_cast<std::size_t>(corner)];
            vertices.push_back(Vector(v));
            normals.push_back(Vector(f.normal));
            // Texture coordinates across the face's two widest axes.
            const double u = std::abs(f.normal.x) > 0.5 ? v.z + 0.5 : v.x + 0.5;
            // The slope's normal has a y of 0.7071, so like the bottom it is mapped from above by
            // x and z. The high end uses x and height, the two sides z and height. With the unit
            // wedge all values fall in 0 to 1.
            const double w = std::abs(f.normal.y) > 0.5 ? v.z + 0.5 : v.y;
            uvs.push_back(Json{{"x", Round(u)}, {"y", Round(w)}});
        }
        for (const auto& t : FaceTriangles(f, corners))
            for (int i : t) indices.push_back(local[i]);
        // Moves past this face's own copies; over the five faces this comes to 18 vertices.
        base += static_cast<int>(f.corners.size());
    }
    return Json{{"type", "Mesh"},
                {"vertices", vertices},
                {"normals", normals},
                {"uvs", uvs},
                {"indices", indices}}
               .dump() +
           "\n";
}

}  // namespace GenMaps
