#pragma once
// The persistent-data folder the platform gives through SDL: the app's internal storage on Android, the
// user's preference path elsewhere (on Linux $XDG_DATA_HOME/morvent, else ~/.local/share/morvent).

#include <filesystem>

namespace Engine {

// SDL's folder for the app, created by SDL when missing; empty when SDL cannot tell.
std::filesystem::path PlatformDataFolder();

// Makes PlatformDataFolder() the persistent-data folder's platform default. It is asked only when no
// --data-dir (PersistentData::SetFolder) and no $MORVENT_DATA_DIR choose the folder, so runs with either
// never touch the user's folder.
void UsePlatformDataFolder();

}  // namespace Engine
