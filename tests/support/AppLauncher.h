#pragma once
// The words that start the game binary from a test: nothing on the build machine's own architecture; in a
// cross build, the build's emulator (MORVENT_APP_EMULATOR, its words joined by "|"), since nothing runs a
// binary of the target implicitly there.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Morvent::Tests {

inline std::vector<std::string> AppLauncher() {
    std::vector<std::string> words;
#ifdef MORVENT_APP_EMULATOR
    const std::string_view all = MORVENT_APP_EMULATOR;
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t bar = std::min(all.find('|', start), all.size());
        if (bar > start) words.emplace_back(all.substr(start, bar - start));
        start = bar + 1;
    }
#endif
    return words;
}

}  // namespace Morvent::Tests
