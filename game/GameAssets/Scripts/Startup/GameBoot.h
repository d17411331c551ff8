#pragma once
// The process's boot, shared by the executable and the whole-game scenario tests:
//
//   ApplyBootOptions(options);          // data folder, assets folder, random seed, audio backend
//   Engine::World world;
//   if (!LoadBootScene(kBootScene, error)) { report error; exit non-zero }
//   ... run frames ...
//   Shutdown(world);                    // quit calls, then the preferences store is flushed
//
// ApplyBootOptions must run before anything touches the preferences store, which keeps the folder it was
// first opened with. The boot scene's own components start the game (see EnterPoint).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace Morvent::Startup {

inline constexpr const char* kBootScene = "Scenes/Boot";

struct BootOptions {
    bool headless = false;
    std::string dataDir;                // empty: the platform's persistent-data folder
    std::string assetsDir;              // empty: the build's assets folder
    std::optional<std::uint64_t> seed;  // none: seeded from the clocks
};

void ApplyBootOptions(const BootOptions& options);

// Runs the registered start-up functions, then loads the boot scene at `path` into the running world.
// False, with `error` naming the file and the fault, when the scene cannot be loaded; nothing crashes.
bool LoadBootScene(std::string_view path, std::string& error);

// Quit calls to every live component, every scene unloaded, then the preferences store flushed to disk.
void Shutdown(Engine::World& world);

}  // namespace Morvent::Startup
