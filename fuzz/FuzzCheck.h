#pragma once
// Shared by the fuzz targets: a property that must hold for every input, checked in every build (a
// failed check aborts, which the fuzzer reports as a crash with the input that caused it), and the
// one-time quieting of the debug log, which otherwise writes a line for every rejected input.

#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"

#define FUZZ_CHECK(condition, what)                                   \
    do {                                                              \
        if (!(condition)) {                                           \
            std::fprintf(stderr, "fuzz property broken: %s\n", what); \
            std::abort();                                             \
        }                                                             \
    } while (0)

inline void QuietLog() {
    static const bool quiet = [] {
        Engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
}
