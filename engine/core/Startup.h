#pragma once
// Start-up functions registered by the game, run before the boot scene loads (they may create objects kept
// across loads). Registration happens from static initialisers in any order; the functions run sorted by
// (order, name), so the sequence is the same on every build.
//
//     ENGINE_STARTUP_FUNCTION(10, "AnalyticsActivation", [] { ... })

#include <functional>
#include <string>

namespace Engine::Startup {

bool Register(int order, std::string name, std::function<void()> function);
// Runs every registered function once, in (order, name) order. Later calls do nothing.
void RunAll();
// Forgets that RunAll ran (tests that boot several worlds in one process).
void ResetForTests();

}  // namespace Engine::Startup

#define ENGINE_STARTUP_DETAIL_CAT2(a, b) a##b
#define ENGINE_STARTUP_DETAIL_CAT(a, b) ENGINE_STARTUP_DETAIL_CAT2(a, b)
#define ENGINE_STARTUP_FUNCTION(order, name, ...)                                              \
    namespace {                                                                                \
    [[maybe_unused]] const bool ENGINE_STARTUP_DETAIL_CAT(engineStartupRegistered, __LINE__) = \
        ::Engine::Startup::Register(order, name, __VA_ARGS__);                                 \
    }
