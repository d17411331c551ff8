/*
 * Turns argv into a CommandLine in one left-to-right pass that stops at the first bad option. Each
 * option with a value takes it through takeValue or takePath, which move the loop index past it,
 * and the branch then checks the text. Options ahead of the failing one are already stored in
 * `out`, so it describes the whole command line only when true is returned.
 */
#include "apps/morvent/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/window/Window.h"

namespace Morvent::App {
namespace {

std::string Quoted(std::string_view value) {
    return "'" + std::string(value) + "'";
}

std::string BadValue(std::string_view option, std::string_view value, std::string_view allowed) {
    return "invalid value " + Quoted(value) + " for " + std::string(option) + ": expected " +
           std::string(allowed);
}

// The whole text as an integer of type I within [low, high]; no sign, space or suffix beyond the number.
template <class I>
bool ParseWhole(std::string_view text, I low, I high, I& out) {
    I value{};
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

bool ParseSeconds(std::string_view text, float& out) {
    float value = 0;
    const auto [end, code] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (code != std::errc() || end != text.data() + text.size()) return false;
    // from_chars also reads "inf" and "nan". NaN makes both comparisons false, so without isfinite
    // it would pass as a valid frame time.
    if (!std::isfinite(value) || value <= 0 || value > kMaxFrameTime) return false;
    out = value;
    return true;
}

}  // namespace

const char* UsageText() {
    return "usage: morvent [--headless] [--frames N] [--frame-time S] [--seed N] [--data-dir DIR] "
           "[--assets DIR] [--log FILE] [--input-script FILE] [--record-input FILE] [--screenshot "
           "FRAME:FILE.png]...";
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    const std::string framesRange = "a whole number from 0 to " + std::to_string(kMaxFrames);
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        std::string_view value;
        // Takes the next argument whatever it looks like: `--frames --headless` is reported as the
        // bad value '--headless' for --frames, not as a missing value.
        const auto takeValue = [&]() {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // An empty path in CommandLine means the option was not given, so an explicit empty value
        // has to be refused here.
        const auto takePath = [&](std::string_view what) {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = BadValue(option, value, what);
                return false;
            }
            return true;
        };

        if (option == "--headless") {
            out.headless = true;
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still fails the
            // whole call.
            out.helpRequested = true;
        } else if (option == "--frames") {
            if (!takeValue()) return false;
            // 0 is accepted and differs from the default -1: the first runs no frames, the second
            // runs until quit.
            if (!ParseWhole<long long>(value, 0, kMaxFrames, out.frames)) {
                error = BadValue(option, value, framesRange);
                return false;
            }
        } else if (option == "--frame-time") {
            if (!takeValue()) return false;
            if (!ParseSeconds(value, out.frameTime)) {
                error =
                    BadValue(option, value,
                             "a number of seconds greater than 0 and at most " +
                                 std::to_string(static_cast<int>(kMaxFrameTime)) + " (1/60 is 0.0166667)");
                return false;
            }
        } else if (option == "--seed") {
            if (!takeValue()) return false;
            // The upper bound is the type's largest value, so the range test cannot refuse
            // anything here; 18446744073709551616 is refused by from_chars as out of range.
            if (!ParseWhole<unsigned long long>(value, 0, ~0ULL, out.seed)) {
                error = BadValue(option, value, "a whole number from 0 to 18446744073709551615");
                return false;
            }
            // 0 is a valid seed, so the flag is what tells a given seed from the default.
            out.hasSeed = true;
        } else if (option == "--data-dir") {
            if (!takePath("a folder (an empty value would fall back to the player's own data folder)"))
                return false;
            out.dataDir = value;
        } else if (option == "--assets") {
            if (!takePath("a folder")) return false;
            out.assetsDir = value;
        } else if (option == "--log") {
            if (!takePath("a file")) return false;
            out.logFile = value;
        } else if (option == "--input-script") {
            if (!takePath("a readable file")) return false;
            std::string reason;
            if (!Engine::InputScript::Load(std::string(value), out.inputScript, reason)) {
                error = BadValue(option, value, "a readable input script: " + reason);
                return false;
            }
            // Set only once the script has loaded; main plays the script when this path is not
            // empty.
            out.inputScriptPath = value;
        } else if (option == "--record-input") {
            if (!takePath("a file to write")) return false;
            // Checked here, without creating the file, so a bad path stops the run before anything is
            // written; the folder it goes in must already exist.
            const std::filesystem::path file{std::string(value)};
            // A bare name such as "run.txt" has no parent path, so the current folder is checked
            // instead.
            const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
            // With an error code, is_directory returns false on a failed lookup instead of
            // throwing. A file that does not exist yet therefore passes the first test, while a
            // missing folder fails the second.
            std::error_code typeError;
            if (std::filesystem::is_directory(file, typeError)) {
                error = BadValue(option, value, "a file to write, not a folder");
                return false;
            }
            if (!std::filesystem::is_directory(folder, typeError)) {
                error = BadValue(option, value, "a file to write in an existing folder");
                return false;
            }
            out.recordInputPath = value;
        } else if (option == "--screenshot") {
            if (!takeValue()) return false;
            long long frame = 0;
            std::string file;
            if (!Engine::ParseScreenshotOption(value, frame, file) || frame > kMaxFrames) {
                error = BadValue(
                    option, value,
                    "FRAME:FILE.png with FRAME a whole number from 1 to " + std::to_string(kMaxFrames));
                return false;
            }
            // Repeated --screenshot options add up, whereas a repeated number option keeps its
            // last value.
            out.screenshots.emplace_back(frame, file);
        } else {
            // Bare words end here too, since no branch takes an argument without its option.
            error = "unknown option " + Quoted(option);
            return false;
        }
    }
    return true;
}

}  // namespace Morvent::App
