/*
 * Converts between touch phases and their lower-case names; parsing compares the input with the
 * names the other function prints, so both directions share one spelling.
 */
#include "engine/input/Finger.h"

#include <cctype>
#include <string>

namespace Engine {

bool ParseTouchPhase(std::string_view text, TouchPhase& out) {
    std::string lower;
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr TouchPhase kAll[] = {TouchPhase::Began, TouchPhase::Moved,     TouchPhase::Stationary,
                                          TouchPhase::Ended, TouchPhase::Cancelled, TouchPhase::Hover};
    for (TouchPhase p : kAll) {
        if (lower == TouchPhaseName(p)) {
            out = p;
            return true;
        }
    }
    // No phase name matched, and "unknown" is not one of them; `out` keeps the value it had.
    return false;
}

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
        case TouchPhase::Hover:
            return "hover";
    }
    return "unknown";
}

}  // namespace Engine
