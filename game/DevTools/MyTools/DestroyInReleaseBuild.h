#pragma once
// Removes its scene object at creation in a release build, so debug-only objects (frame-rate labels,
// test widgets) never reach a player: the object is gone before its first frame. In a debug build it
// stays. (The game never runs inside an editor.)
//
// The namespace is written without the leading underscore of the authored name, which C++ reserves.

#include <optional>

#include "engine/core/Component.h"

namespace Game::Debug {

class DestroyInReleaseBuild : public Engine::Component {
public:
    DestroyInReleaseBuild() { SkipFrameCalls(); }

    // Whether this is a debug build (the build's MORVENT_DEBUG_BUILD flag, or the override).
    static bool IsDebugBuild();
    // Tests choose the build kind; an empty value returns to the build's own flag.
    static void OverrideDebugBuild(std::optional<bool> isDebug) { debugOverride = isDebug; }

protected:
    void OnCreate() override;

private:
    static inline std::optional<bool> debugOverride;
};

}  // namespace Game::Debug
