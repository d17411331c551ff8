// The input-script parser on any text: it never crashes, and an accepted script holds only touches it
// can replay (frames from 1 in replay order, fingers from 0, finite positions, a line number each).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    Engine::InputScript script;
    std::string error;
    if (!Engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), script,
                                    error)) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0, "a refused script names its line");
        FUZZ_CHECK(script.touches.empty(), "a refused script leaves the output unchanged");
        return 0;
    }
    long long previous = 1;
    for (const Engine::ScriptedTouch& touch : script.touches) {
        FUZZ_CHECK(touch.frame >= previous, "touches are in frame order from frame 1");
        FUZZ_CHECK(touch.finger >= 0 && touch.line >= 1, "fingers from 0, lines from 1");
        FUZZ_CHECK(std::isfinite(touch.x) && std::isfinite(touch.y), "finite positions");
        previous = touch.frame;
    }
    return 0;
}
