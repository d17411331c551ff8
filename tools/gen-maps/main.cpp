// gen_maps <generated assets folder> <authored assets folder> <layout files...>
//
// Turns each map layout (see Layout.h for the format) into its scene, written to
// "<generated>/Scenes/Maps/<name>.json", and its loading-screen picture,
// "<generated>/Sprites/Maps/<name>.png" (drawn with the colours of the materials in the authored folder), and
// writes the ramps' wedge mesh
// ("<generated>/Meshes/Maps/Wedge.json"). A fault in a layout stops with "file:line: what is wrong".
// Files are replaced atomically; the output is deterministic.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Layout.h"
#include "PreviewWriter.h"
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

// The "_BaseColor" of the material file at that resource path under `authored`.
bool MaterialColourOf(const std::filesystem::path& authored, const std::string& material, float rgba[4]) {
    std::ifstream in(authored / (material + ".json"));
    if (!in) return false;
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded() || !file.contains("colors") || !file["colors"].contains("_BaseColor"))
        return false;
    const nlohmann::json& c = file["colors"]["_BaseColor"];
    const char* channels[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) rgba[i] = c.value(channels[i], i == 3 ? 1.0f : 0.0f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr, "usage: gen_maps <generated assets folder> <authored assets folder> <layout files...>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path authored = argv[2];
    if (!WriteFile(root / (std::string(GenMaps::kWedgeMesh) + ".json"), GenMaps::WedgeMeshText())) return 1;
    const GenMaps::MaterialColour colourOf = [&](const std::string& material, float rgba[4]) {
        return MaterialColourOf(authored, material, rgba);
    };
    for (int i = 3; i < argc; ++i) {
        GenMaps::Layout layout;
        std::string error, text;
        if (!GenMaps::ReadLayout(argv[i], layout, error) || !GenMaps::WriteScene(layout, text, error)) {
            std::fprintf(stderr, "gen_maps: %s\n", error.c_str());
            return 1;
        }
        if (!WriteFile(root / "Scenes" / "Maps" / (layout.name + ".json"), text)) return 1;
        const std::filesystem::path picture = root / "Sprites" / "Maps" / (layout.name + ".png");
        std::error_code ec;
        std::filesystem::create_directories(picture.parent_path(), ec);
        const std::string temporary = picture.string() + ".tmp.png";
        if (!GenMaps::WritePreview(layout, colourOf, temporary, error)) {
            std::fprintf(stderr, "gen_maps: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        std::filesystem::rename(temporary, picture, ec);
        if (ec) {
            std::fprintf(stderr, "gen_maps: cannot replace %s: %s\n", picture.string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
