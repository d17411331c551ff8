// gen_maps <assets folder> <layout files...>
//
// Turns each map layout (see Layout.h for the format) into its scene, written to
// "<assets folder>/Scenes/Maps/<name>.json", and writes the ramps' wedge mesh beside it
// ("<assets folder>/Meshes/Maps/Wedge.json"). A fault in a layout stops with "file:line: what is wrong"
// and writes nothing for that map. Files are replaced atomically; the output is deterministic.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Layout.h"
#include "SceneWriter.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::fprintf(stderr, "gen_maps: cannot write %s\n", temporary.string().c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::fprintf(stderr, "gen_maps: cannot replace %s: %s\n", path.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen_maps <assets folder> <layout files...>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (!WriteFile(root / (std::string(GenMaps::kWedgeMesh) + ".json"), GenMaps::WedgeMeshText())) return 1;
    for (int i = 2; i < argc; ++i) {
        GenMaps::Layout layout;
        std::string error, text;
        if (!GenMaps::ReadLayout(argv[i], layout, error) || !GenMaps::WriteScene(layout, text, error)) {
            std::fprintf(stderr, "gen_maps: %s\n", error.c_str());
            return 1;
        }
        if (!WriteFile(root / "Scenes" / "Maps" / (layout.name + ".json"), text)) return 1;
    }
    return 0;
}
