/*
 * Parses layout text into a `Layout`. `ReadLayout` starts `ReadFile`, which goes through the
 * statements line by line, calls itself for each `include` and hands `key` lines to `ReadKey`; all
 * of them fill the same `Layout`, so later statements build on earlier ones. `Options` collects
 * the faults of one statement while its values are read, and `Done` reports them at the end.
 * Checks that need the whole layout run only after the last file is read, because a key may come
 * after the grid that uses it. On failure the `Layout` stays partly filled.
 */
#include "Layout.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace GenMaps {

namespace {

// The words of one statement after its keyword, read as option names with values and bare flags. Every
// word must be used, so a misspelt option is an error instead of a silent default.
class Options {
public:
    Options(std::vector<std::string> words, std::string where)
        : words(std::move(words)), where(std::move(where)) {
        // The parameter `words` hides the member and has just been moved from, so `this->` is
        // needed to size the flags by the stored words.
        used.assign(this->words.size(), false);
    }

    // Claims the first unclaimed match. A flag written twice therefore leaves its second copy
    // unclaimed, and `Done` reports that copy as unknown.
    bool Has(const std::string& name) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!used[i] && words[i] == name) {
                used[i] = true;
                return true;
            }
        }
        return false;
    }
    // The word after `name`; empty and an error when missing and required.
    std::string Text(const std::string& name, bool required) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (used[i] || words[i] != name) continue;
            used[i] = true;
            if (i + 1 >= words.size()) return Fail("'" + name + "' needs a value"), std::string();
            // Claiming the value as well keeps it from being taken for an option later: in `body
            // respawnable`, the second word is a template name and not the flag.
            used[i + 1] = true;
            return words[i + 1];
        }
        if (required) Fail("missing '" + name + " <value>'");
        return {};
    }
    // A missing required option also returns `fallback`, but the fault is already recorded, so the
    // caller can go on reading and leave the verdict to `Done`.
    float Number(const std::string& name, bool required, float fallback = 0) {
        const std::string text = Text(name, required);
        if (text.empty()) return fallback;
        return ToNumber(text);
    }
    // Several numbers after `name`.
    std::vector<float> Numbers(const std::string& name, int count) {
        std::vector<float> out;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (used[i] || words[i] != name) continue;
            used[i] = true;
            for (int k = 1; k <= count; ++k) {
                if (i + static_cast<std::size_t>(k) >= words.size()) {
                    // Too few words give an empty list and not a partial one, so a caller that
                    // loops over the result changes nothing.
                    Fail("'" + name + "' needs " + std::to_string(count) + " numbers");
                    return {};
                }
                used[i + static_cast<std::size_t>(k)] = true;
                out.push_back(ToNumber(words[i + static_cast<std::size_t>(k)]));
            }
            return out;
        }
        Fail("missing '" + name + "'");
        return {};
    }
    float ToNumber(const std::string& text) {
        char* endPtr = nullptr;
        const float value = std::strtof(text.c_str(), &endPtr);
        // The whole word must be consumed: `1.5x` parses as 1.5 but stops at the `x`, which
        // records a fault. An empty text fails on the first test, as nothing was consumed.
        if (endPtr == text.c_str() || *endPtr != '\0') Fail("'" + text + "' is not a number");
        return value;
    }
    // Keeps the first fault of the statement.
    void Fail(const std::string& message) {
        if (fault.empty()) fault = message;
    }
    // False with the first fault, or one naming the words nobody used.
    bool Done(std::string& error) {
        // Leftover words are looked for only when nothing else failed. After an earlier fault they
        // are often just a consequence of it and would hide the real cause. Call this after the
        // last option has been read, otherwise valid options count as unknown.
        if (fault.empty()) {
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (!used[i]) {
                    fault = "unknown option '" + words[i] + "'";
                    break;
                }
            }
        }
        if (fault.empty()) return true;
        error = where + ": " + fault;
        return false;
    }

private:
    std::vector<std::string> words;
    // Parallel to `words`: true once a word was taken as an option name or as a value.
    std::vector<bool> used;
    std::string where;
    std::string fault;
};

// Splits at whitespace. A `#` inside a word, as in `a#b`, stays part of it.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        // A comment runs from a word starting with '#' (the key character is taken before this).
        if (word[0] == '#') break;
        out.push_back(word);
    }
    return out;
}

// Works on the raw line, because `Words` would drop a `#` key character as a comment. The caller
// has checked that the first word is `key`, so the search below finds the keyword itself.
bool ReadKey(const std::string& line, const std::string& where, int lineNumber, Layout& layout,
             std::string& error) {
    // "key <char> <kind> ...": the character is the first non-space after "key".
    std::size_t at = line.find("key") + 3;
    while (at < line.size() && line[at] == ' ') ++at;
    // The character must stand alone: `key AB solid` is refused here. A line that ends right after
    // the character passes and fails below for its missing kind.
    if (at >= line.size() || (at + 1 < line.size() && line[at + 1] != ' ')) {
        error = where + ": 'key' needs one character, then a kind";
        return false;
    }
    Key key;
    key.ch = line[at];
    key.line = lineNumber;
    // `at + 1` may equal the line's length, which `substr` accepts and answers with an empty
    // string.
    std::vector<std::string> words = Words(line.substr(at + 1));
    if (words.empty()) {
        error = where + ": 'key " + std::string(1, key.ch) + "' needs a kind";
        return false;
    }
    const std::string kind = words.front();
    words.erase(words.begin());
    std::string doorKind;
    if (kind == "door") {
        if (words.empty() || (words.front() != "swing" && words.front() != "slide")) {
            error = where + ": a door is 'door swing' or 'door slide'";
            return false;
        }
        doorKind = words.front();
        words.erase(words.begin());
    }
    Options o(words, where);
    // Returns 0 when `over` is absent, the value that means "stands on nothing" wherever
    // `Key::over` is tested.
    const auto over = [&] {
        const std::string c = o.Text("over", false);
        if (c.size() > 1) o.Fail("'over' takes one character");
        return c.empty() ? char(0) : c[0];
    };
    if (kind == "floor") {
        key.kind = Kind::Floor;
    } else if (kind == "solid") {
        key.kind = Kind::Solid;
        // A solid's height is measured from its base: `base 1 height 2` puts the top at 3.
        key.height = o.Number("height", true);
        key.base = o.Number("base", false);
        key.material = o.Text("material", true);
        key.layer = static_cast<int>(o.Number("layer", false, 8));
        key.name = o.Text("name", false);
    } else if (kind == "paint") {
        key.kind = Kind::Paint;
        key.material = o.Text("material", true);
        key.name = o.Text("name", false);
    } else if (kind == "ramp") {
        key.kind = Kind::Ramp;
        const std::string rise = o.Text("rise", true);
        // The 'n' only stands in for an absent word; the size test below still refuses it, as it
        // does `north`, whose first letter alone would pass.
        key.rise = rise.empty() ? 'n' : rise[0];
        if (rise.size() != 1 || std::string("nesw").find(key.rise) == std::string::npos) {
            error = where + ": 'rise' is one of n, e, s, w";
            return false;
        }
        // Unlike a solid's, a ramp's `height` is the level of its high end and not a distance
        // above `base`: `from 1 to 2` ends at 2.
        key.height = o.Number("to", true);
        key.base = o.Number("from", false);
        key.material = o.Text("material", true);
        key.layer = static_cast<int>(o.Number("layer", false, 8));
        key.name = o.Text("name", false);
    } else if (kind == "spawn") {
        key.kind = Kind::Spawn;
        key.team = static_cast<int>(o.Number("team", true));
        key.over = over();
    } else if (kind == "fragments" || kind == "money") {
        key.kind = kind == "money" ? Kind::Money : Kind::Fragments;
        key.group = static_cast<int>(o.Number("group", true));
        key.over = over();
    } else if (kind == "door") {
        key.kind = Kind::Door;
        key.door = doorKind == "swing" ? DoorKind::Swing : DoorKind::Slide;
        std::string end;
        // Only the options of the door's own kind are read, so `travel` on a swinging door stays
        // unclaimed and `Done` rejects it.
        if (key.door == DoorKind::Swing) {
            key.rotation = o.Number("rotation", true);
            end = o.Text("hinge", true);
        } else {
            key.travel = o.Number("travel", true);
            end = o.Text("toward", true);
        }
        // An empty side is let through, since `o` already holds the more exact fault for the
        // missing option.
        if (!end.empty() && end != "start" && end != "end") {
            error = where + ": a door's side is 'start' or 'end'";
            return false;
        }
        key.atEnd = end == "end";
        key.height = o.Number("height", true);
        key.thickness = o.Number("thickness", true);
        key.material = o.Text("material", true);
        key.lintel = o.Number("lintel", false);
        // Must follow the read of `lintel`, because the material is required only when a lintel
        // above 0 was given.
        key.lintelMaterial = o.Text("lintel-material", key.lintel > 0);
        key.name = o.Text("name", false);
    } else {
        error = where + ": unknown kind '" + kind + "'";
        return false;
    }
    if (!o.Done(error)) return false;
    // The map is shared by all included files, so a key cannot override one from an include.
    // Without this test the assignment below would silently replace it.
    if (layout.keys.count(key.ch)) {
        error = where + ": '" + std::string(1, key.ch) + "' is keyed twice";
        return false;
    }
    layout.keys[key.ch] = key;
    return true;
}

// `open` holds the files on the current include chain, not every file seen so far. A file that
// includes itself, directly or through others, is refused, while two separate includes of one file
// are not treated as a cycle.
bool ReadFile(const std::filesystem::path& path, Layout& layout, std::string& error,
              std::set<std::string>& open) {
    // Different spellings of one path, such as `a/../b.txt` and `b.txt`, must compare equal, or a
    // cycle could go unnoticed. The weak form also accepts a path that does not exist, which
    // leaves the error to the open below.
    const std::string canonical = std::filesystem::weakly_canonical(path).string();
    if (open.count(canonical)) {
        error = path.string() + ": included from itself";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    open.insert(canonical);
    std::string line;
    int number = 0;
    bool inGrid = false;
    while (std::getline(in, line)) {
        ++number;
        // With CRLF line endings the `\r` would otherwise count as a grid cell and keep `end` from
        // matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = path.string() + ":" + std::to_string(number);
        // Grid lines are taken raw, before any splitting, since spaces and `#` can be cells.
        // Trailing spaces count toward the width, and `end` must be the entire line.
        if (inGrid) {
            if (line == "end") {
                inGrid = false;
                continue;
            }
            // `Columns()` measures only the first row and `KeyAt` indexes any row by it, so all
            // rows must have equal length.
            if (!layout.rows.empty() && line.size() != layout.rows.front().size()) {
                error = where + ": every grid row must be " + std::to_string(layout.rows.front().size()) +
                        " characters long, this one is " + std::to_string(line.size());
                return false;
            }
            layout.rows.push_back(line);
            continue;
        }
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string keyword = words.front();
        if (keyword == "key") {
            if (!ReadKey(line, where, number, layout, error)) return false;
            continue;
        }
        words.erase(words.begin());
        // `Options` gets its own copy, so `words` can still be read below. Branches that end in
        // `continue` skip `Done` and check their word count themselves.
        Options o(words, where);
        if (keyword == "include") {
            if (words.size() != 1) {
                error = where + ": 'include' takes one file";
                return false;
            }
            if (!ReadFile(path.parent_path() / words.front(), layout, error, open)) return false;
            continue;
        } else if (keyword == "grid") {
            if (!layout.rows.empty()) {
                error = where + ": a layout has one grid";
                return false;
            }
            // Falls through to `Done`, so extra words after `grid` are an error. The rows start on
            // the next line.
            inGrid = true;
        } else if (keyword == "name") {
            layout.name = words.empty() ? "" : words.front();
            if (words.size() != 1) {
                error = where + ": 'name' takes one word";
                return false;
            }
            continue;
        } else if (keyword == "cell") {
            layout.cell = words.size() == 1 ? o.ToNumber(words.front()) : 0;
            // The negated test also refuses NaN, which `strtof` can return and which compares
            // false with everything. The 0 set for a wrong word count ends up here too.
            if (!(layout.cell > 0)) {
                error = where + ": 'cell' takes one size above 0";
                return false;
            }
            continue;
        } else if (keyword == "floor") {
            layout.floorMaterial = o.Text("material", true);
            // The current value is the fallback, so leaving out `thickness` keeps the default or
            // what an earlier `floor` set.
            layout.floorThickness = o.Number("thickness", false, layout.floorThickness);
        } else if (keyword == "light") {
            layout.lightPitch = o.Number("pitch", true);
            layout.lightYaw = o.Number("yaw", true);
            layout.lightIntensity = o.Number("intensity", true);
            const std::vector<float> c = o.Numbers("color", 3);
            for (std::size_t i = 0; i < c.size(); ++i) layout.lightColor[i] = c[i];
        } else if (keyword == "nav") {
            layout.hasNav = true;
            layout.navRadius = o.Number("radius", true);
            layout.navHeight = o.Number("height", true);
            layout.navClimb = o.Number("climb", true);
            layout.navSlope = o.Number("slope", true);
            layout.navCell = o.Number("cell", true);
            std::istringstream list(o.Text("layers", true));
            std::string item;
            // A second `nav` statement replaces the layers instead of adding to them. In the loop,
            // `1,,2` yields an empty item, which `ToNumber` faults.
            layout.navLayers.clear();
            while (std::getline(list, item, ','))
                layout.navLayers.push_back(static_cast<int>(o.ToNumber(item)));
        } else if (keyword == "roster") {
            layout.rosterController = words.size() == 1 ? words.front() : "";
            if (words.size() != 1) {
                error = where + ": 'roster' takes one component type";
                return false;
            }
            continue;
        } else if (keyword == "gamemanager") {
            layout.hud = o.Text("hud", true);
            layout.deathCamera = o.Text("deathcamera", true);
        } else if (keyword == "spawnmanager") {
            layout.spawnRadius = o.Number("radius", true);
            layout.respawnDelay = o.Number("delay", true);
            layout.spawnHeight = o.Number("height", true);
        } else if (keyword == "pickables") {
            layout.pickupHeight = o.Number("height", true);
        } else if (keyword == "slot") {
            Slot slot;
            slot.team = static_cast<int>(o.Number("team", true));
            slot.body = o.Text("body", true);
            std::istringstream list(o.Text("items", false));
            std::string item;
            while (std::getline(list, item, ',')) slot.items.push_back(item);
            // Flags are read after the options with values, so a body or item list spelled like a
            // flag is already claimed. The list itself is one word: in `items a, b` the `b` is
            // left over as unknown.
            slot.respawnable = o.Has("respawnable");
            slot.spawnOnCreate = o.Has("spawn-on-create");
            slot.randomName = o.Has("random-name");
            layout.slots.push_back(slot);
        } else {
            error = where + ": unknown statement '" + keyword + "'";
            return false;
        }
        if (!o.Done(error)) return false;
    }
    // A grid must be closed in the file that opened it, because `inGrid` is local to this call.
    if (inGrid) {
        error = path.string() + ": the grid has no 'end'";
        return false;
    }
    // Leaves the include chain. Error returns skip this, which does no harm because a failure ends
    // the whole read.
    open.erase(canonical);
    return true;
}

}  // namespace

// Does not check its indices: `row` counts down from the first grid line, `column` from the left,
// both from 0. The fallback is static so that the returned reference outlives the call.
const Key& Layout::KeyAt(int row, int column) const {
    static const Key floor;
    const char ch = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    auto it = keys.find(ch);
    return it == keys.end() ? floor : it->second;
}

// Expects a fresh `layout`, as nothing is reset: reading a second map into a filled one fails at
// its grid or at a repeated key.
bool ReadLayout(const std::string& path, Layout& layout, std::string& error) {
    std::set<std::string> open;
    if (!ReadFile(path, layout, error, open)) return false;
    const auto fail = [&](const std::string& message) {
        error = path + ": " + message;
        return false;
    };
    if (layout.name.empty()) return fail("no 'name'");
    if (layout.rows.empty()) return fail("no grid");
    if (layout.floorMaterial.empty()) return fail("no 'floor'");
    for (int r = 0; r < layout.Rows(); ++r) {
        for (int c = 0; c < layout.Columns(); ++c) {
            const char ch = layout.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // This guarantees that `KeyAt` falls back to plain floor only for '.' and ' ', never
            // for a mistyped character.
            if (ch == '.' || ch == ' ' || layout.keys.count(ch)) continue;
            return fail("the grid uses '" + std::string(1, ch) + "' (row " + std::to_string(r + 1) +
                        ", column " + std::to_string(c + 1) + ") but no 'key' says what it is");
        }
    }
    // Code that follows `over`, such as the preview's `keys.at`, relies on the target existing.
    // One step is always enough, since solids and paint never carry an `over` of their own.
    for (const auto& [ch, key] : layout.keys) {
        if (!key.over) continue;
        auto it = layout.keys.find(key.over);
        if (it == layout.keys.end() || (it->second.kind != Kind::Solid && it->second.kind != Kind::Paint))
            return fail("'" + std::string(1, ch) + "' stands over '" + std::string(1, key.over) +
                        "', which is neither a solid nor paint");
    }
    return true;
}

}  // namespace GenMaps
