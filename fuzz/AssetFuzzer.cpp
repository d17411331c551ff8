// The asset loader on any text, as a JSON asset file under the assets folder: scenes, object and screen
// templates, configuration assets, item banks, animator controllers and every other registered type. A
// load never crashes: it gives the asset or an empty result with a logged error. A scene or template
// that loads is built into live objects, which are then destroyed, as the game does when it opens one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "FuzzCheck.h"
#include "engine/core/World.h"
#include "engine/resources/ObjectNodes.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"

namespace {

struct Setup {
    std::filesystem::path root;
    std::filesystem::path file;
    std::unique_ptr<Engine::World> world;
};

Setup& Prepared() {
    static Setup setup = [] {
        Setup s;
        const std::filesystem::path shm = "/dev/shm";
        s.root = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                 ("morvent-fuzz-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s.root / "Fuzz");
        s.file = s.root / "Fuzz" / "Asset.json";
        // Only the input is found: references to other assets load nothing, so each run tests one file.
        Engine::Resources::SetRoot(s.root.string());
        Engine::Resources::SetGeneratedRoot("");
        s.world = std::make_unique<Engine::World>();
        s.world->CreateScene("Scenes/Boot", "Boot");
        return s;
    }();
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    Setup& setup = Prepared();
    {
        std::ofstream out(setup.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::Resources::ClearCache();
    const std::shared_ptr<Engine::Asset> asset = Engine::Resources::LoadAny("Fuzz/Asset");
    std::string error;
    if (const auto* scene = dynamic_cast<const Engine::SceneAsset*>(asset.get())) {
        std::vector<std::unique_ptr<Engine::SceneObject>> roots =
            Engine::ObjectNodes::Build(scene->Roots(), scene->Source(), error);
        FUZZ_CHECK(error.empty(), "a scene that loaded builds");
    } else if (const auto* objects = dynamic_cast<const Engine::ObjectTemplate*>(asset.get())) {
        std::vector<std::unique_ptr<Engine::SceneObject>> roots =
            Engine::ObjectNodes::Build(objects->Nodes(), objects->Source(), error);
        FUZZ_CHECK(error.empty(), "a template that loaded builds");
    }
    Engine::Resources::ClearCache();
    return 0;
}
