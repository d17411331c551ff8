/*
 * Gets the app's data folder from SDL, strips trailing slashes, and registers the function itself
 * with PersistentData rather than a path, so SDL is not asked at registration.
 */
#include "engine/window/PlatformFolder.h"

#include <SDL.h>
#ifdef __ANDROID__
#include <SDL_system.h>
#endif

#include <string>

#include "engine/log/Log.h"
#include "engine/storage/PersistentData.h"

namespace Engine {

namespace {
constexpr const char* kAppFolder = "morvent";
}

std::filesystem::path PlatformDataFolder() {
    std::string folder;
#ifdef __ANDROID__
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) folder = internal;
#else
    if (char* pref = SDL_GetPrefPath("", kAppFolder)) {
        // SDL hands over ownership of this string, so it is copied before being freed below.
        folder = pref;
        SDL_free(pref);
    }
#endif
    if (folder.empty()) {
        Log::Warning(std::string("The platform gives no data folder (") + SDL_GetError() + ").");
        return {};
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return std::filesystem::path(folder);
}

void UsePlatformDataFolder() {
    PersistentData::SetPlatformFolder(PlatformDataFolder);
}

}  // namespace Engine
