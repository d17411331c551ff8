#pragma once
// The process's boot, shared by the executable and the whole-game scenario tests:
//
//   ApplyBootOptions(options);          // data folder, assets folder, random seed, audio backend
//   Engine::World world;
//   if (!CheckDataFolder(error)) { headless: report error, exit non-zero; window: ContinueWithoutSaving }
//   if (!LoadBootScene(kBootScene, error)) { report error; exit non-zero }
//   ... run frames until the world asks to quit ...
//   Shutdown(world);                    // quit calls, then the preferences store is flushed
//   if (!FailureMessage().empty()) { report it; exit non-zero }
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

// Also forgets the failure and notice of an earlier boot in the same process (ClearBootState).
void ApplyBootOptions(const BootOptions& options);
// Forgets the failure message and the saving notice (tests that boot more than once).
void ClearBootState();

// Checks that the persistent-data folder exists or can be created and can be written. False with
// `message` naming the folder, the fault and the fix. Run after ApplyBootOptions, before the boot scene.
bool CheckDataFolder(std::string& message);
// Goes on although the data folder cannot be used: saving is off for the process (nothing is written,
// no error at every save), the fault is logged once, and the boot shows it to the player on a notice.
void ContinueWithoutSaving(const std::string& message);
// The text of that notice; empty when saving works.
const std::string& SavingNotice();

// The game cannot go on (the main menu or the loading screen cannot be shown, so the player would face
// an empty display): logs `message` as an error, keeps the first one and asks the world to quit. The
// executable then exits non-zero with it.
void FailAndQuit(const std::string& message);
// The kept message; empty while nothing has failed.
const std::string& FailureMessage();

// Runs the registered start-up functions, then loads the boot scene at `path` into the running world.
// False, with `error` naming the file and the fault, when the scene cannot be loaded; nothing crashes.
// Also makes the world save when the app goes to the background (see SaveForBackground).
bool LoadBootScene(std::string_view path, std::string& error);

// What must survive the app being ended in the background without a quit: every live settings manager
// writes its file, then the preferences store (the progress record) is flushed to disk.
void SaveForBackground();

// Quit calls to every live component, every scene unloaded, then the preferences store flushed to disk.
void Shutdown(Engine::World& world);

}  // namespace Morvent::Startup
