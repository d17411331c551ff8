/*
 * Turns script text into touches, frame times and screens ordered by frame, and converts positions
 * between the reference screen and the real one. Load reads the whole file and hands it to Parse,
 * which goes line by line and lets the first word decide between seed, time, screen and a touch.
 * Parse gathers everything in a local result and moves it out only at the end, so a bad line half
 * way through changes nothing for the caller. The lookups by frame stop at the first later entry
 * and so depend on the rising order that Parse enforces.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

// Splits on commas and white space; empty pieces between two commas count as values (and fail to parse).
std::vector<std::string_view> SplitValues(std::string_view line) {
    // The pieces are views into the caller's text and hold only as long as that text does.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        size_t start = i;
        while (i < line.size() && line[i] != ',' && line[i] != ' ' && line[i] != '\t') ++i;
        out.push_back(line.substr(start, i - start));
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Blanks on both sides of a comma are skipped, so `10 , 0` splits like `10,0`.
        if (i < line.size() && line[i] == ',') {
            ++i;
            // A trailing or doubled comma leaves an empty value.
            size_t j = i;
            while (j < line.size() && (line[j] == ' ' || line[j] == '\t')) ++j;
            // For `10,0,began,960,` the text ends after the last comma, so an empty fifth value is
            // added: the line passes the count check and fails on its position.
            if (j >= line.size() || line[j] == ',') out.push_back({});
        }
    }
    return out;
}

// The whole text must be the number: `12x` and `1.5` stop early and fail the end test, and a value
// too large for the type fails with an error code. An unsigned type also refuses a minus sign.
// `out` may already be changed when this returns false, as `12x` stores 12 first.
template <class I>
bool ParseInteger(std::string_view text, I& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A finite number of the float range, read in double precision.
bool ParseCoordinate(std::string_view text, double& out) {
    if (text.empty()) return false;
    std::string s(text);
    // strtod needs a terminated string, which a view does not promise, hence the copy.
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // `nan` and `inf` are read as numbers by strtod and refused here. So is 1e39, a fine double
    // but beyond what ScriptToScreen can cast to float.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    out = v;
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // Text beyond the float range, such as 1e39, comes back as infinity and is refused.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string Lower(std::string_view text) {
    std::string out;
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // so the cast comes first.
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

namespace {

constexpr double kReferenceWidth = 1920.0;
constexpr double kReferenceHeight = 1080.0;

}  // namespace

// In double precision: a position written with 17 digits comes back to the float pixel it was made from,
// whatever the screen's size (in float the reference pixels of a smaller screen are too coarse for that).
Vector2 ScriptToScreen(ScriptPoint reference, Vector2 screen) {
    // Reference x 960 on a screen 1280 wide gives 960 * 1280 / 1920 = 640.
    return {static_cast<float>(reference.x * screen.x / kReferenceWidth),
            static_cast<float>(reference.y * screen.y / kReferenceHeight)};
}

ScriptPoint ScreenToScript(Vector2 position, Vector2 screen) {
    // A screen without area has no scale to divide by, so the position passes through unchanged.
    if (screen.x <= 0 || screen.y <= 0) return {position.x, position.y};
    return {position.x * kReferenceWidth / screen.x, position.y * kReferenceHeight / screen.y};
}

float InputScript::FrameTimeOf(long long frame) const {
    // With time lines at frames 1 and 10, frame 7 stops at the second entry and keeps the first
    // one's value, while frame 10 already takes the second.
    float seconds = 0;
    for (const ScriptedFrameTime& t : frameTimes) {
        if (t.frame > frame) break;
        seconds = t.seconds;
    }
    return seconds;
}

const ScriptedScreen* InputScript::ScreenOf(long long frame) const {
    // The result points into `screens`, so it is valid only until that vector changes.
    const ScriptedScreen* found = nullptr;
    for (const ScriptedScreen& s : screens) {
        if (s.frame > frame) break;
        found = &s;
    }
    return found;
}

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    InputScript result;
    int lineNumber = 0;
    size_t pos = 0;
    // The `<=` gives one more, empty, line after a final newline, which is skipped as blank. An
    // empty text likewise parses as a script without touches.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Files with CRLF line ends leave a carriage return here that would spoil the last value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::vector<std::string_view> values = SplitValues(line);
        // The line is known to hold a character that is not blank, so there is at least one value
        // to take.
        const std::string keyword = Lower(values.front());
        if (keyword == "seed") {
            std::uint64_t seed = 0;
            if (values.size() != 2 || !ParseInteger(values[1], seed)) {
                error = where + "expected 'seed N' with N a whole number from 0";
                return false;
            }
            // A second seed line is accepted and replaces the first.
            result.seed = seed;
            continue;
        }
        if (keyword == "time") {
            ScriptedFrameTime t;
            if (values.size() != 3 || !ParseInteger(values[1], t.frame) || t.frame < 1 ||
                !ParseFloat(values[2], t.seconds) || t.seconds <= 0) {
                error = where + "expected 'time FRAME SECONDS' with FRAME from 1 and SECONDS above 0";
                return false;
            }
            // An equal frame is refused too, so each frame has at most one time line.
            if (!result.frameTimes.empty() && t.frame <= result.frameTimes.back().frame) {
                error = where + "time lines must name rising frames";
                return false;
            }
            result.frameTimes.push_back(t);
            continue;
        }
        if (keyword == "screen") {
            ScriptedScreen s;
            if (values.size() != 4 || !ParseInteger(values[1], s.frame) || s.frame < 1 ||
                !ParseInteger(values[2], s.width) || !ParseInteger(values[3], s.height) || s.width < 1 ||
                s.height < 1) {
                error = where + "expected 'screen FRAME WIDTH HEIGHT' with whole numbers from 1";
                return false;
            }
            if (!result.screens.empty() && s.frame <= result.screens.back().frame) {
                error = where + "screen lines must name rising frames";
                return false;
            }
            result.screens.push_back(s);
            continue;
        }

        // Any other first word is taken as a touch's frame, so a misspelt keyword with one value
        // is reported as 2 values instead of 5.
        if (values.size() != 5) {
            error = where + "expected 5 values (frame, finger, phase, x, y), got " +
                    std::to_string(values.size());
            return false;
        }
        ScriptedTouch t;
        t.line = lineNumber;
        if (!ParseInteger(values[0], t.frame) || t.frame < 1) {
            error = where + "frame '" + std::string(values[0]) + "' is not a whole number from 1";
            return false;
        }
        if (Lower(values[1]) == "mouse") {
            // The finger keeps its default of 0, the id the mouse reports with.
            t.mouse = true;
        } else if (!ParseInteger(values[1], t.finger) || t.finger < 0) {
            error = where + "finger '" + std::string(values[1]) + "' is not a whole number from 0 or 'mouse'";
            return false;
        }
        if (!ParseTouchPhase(values[2], t.phase) || (t.phase == TouchPhase::Hover && !t.mouse)) {
            error = where + "unknown phase '" + std::string(values[2]) +
                    "' (began, moved, stationary, ended or cancelled; hover for the mouse only)";
            return false;
        }
        if (!ParseCoordinate(values[3], t.x) || !ParseCoordinate(values[4], t.y)) {
            error = where + "position '" + std::string(values[3]) + ", " + std::string(values[4]) +
                    "' is not two finite numbers";
            return false;
        }
        result.touches.push_back(t);
    }
    // Touch lines may stand in any frame order in the text. InputSystem walks them with a single
    // index and stops at the first later frame, so they must be sorted, and stably, or a began and
    // an ended of one frame could swap.
    std::stable_sort(result.touches.begin(), result.touches.end(),
                     [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.frame < b.frame; });
    out = std::move(result);
    return true;
}

bool InputScript::Load(const std::string& filePath, InputScript& out, std::string& error) {
    // A folder opens as a stream that reads nothing, which would pass as an empty script.
    std::error_code typeError;
    // With the error code, a path that does not exist gives false instead of an exception and then
    // fails at the open below.
    if (std::filesystem::is_directory(filePath, typeError)) {
        error = "the input script '" + filePath + "' is a folder, not a file";
        return false;
    }
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        error = "cannot read the input script '" + filePath + "'";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file sets the fail state on `text` and not on `file`, so it goes on to Parse as an
    // empty script.
    if (file.bad()) {
        error = "cannot read the input script '" + filePath + "'";
        return false;
    }
    if (!Parse(text.str(), out, error)) {
        error = filePath + ": " + error;
        return false;
    }
    return true;
}

}  // namespace Engine
