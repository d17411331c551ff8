// gen_sounds <assets folder> [resource paths...]
//
// Writes the game's synthesised sounds (22050 Hz mono 16-bit WAV) under the assets folder. With paths
// ("Sounds/UI/Click.wav") only those are written, and a path the generator does not know is an error, so
// the build's list of outputs and the recipes cannot drift apart. Without paths every sound is written.
// `--list` prints the known paths. Files are replaced atomically, so builds running side by side never
// leave a half-written file; the output is deterministic.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Sounds.h"
#include "engine/audio/WavFile.h"

namespace {

const Sounds::Recipe* Find(std::string_view path) {
    for (const Sounds::Recipe& r : Sounds::All()) {
        if (path == r.path) return &r;
    }
    return nullptr;
}

bool Write(const std::filesystem::path& root, const Sounds::Recipe& recipe) {
    const std::filesystem::path file = root / recipe.path;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "gen_sounds: cannot create %s: %s\n", file.parent_path().c_str(),
                     error.message().c_str());
        return false;
    }
    const Synth::Track track = recipe.make();
    return Engine::WriteWavFile(file, Engine::EncodeWav16(track.Samples(), 1, Synth::kRate));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--list") {
        for (const Sounds::Recipe& r : Sounds::All()) std::printf("%s\n", r.path);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_sounds <assets folder> [resource paths...] | --list\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<const Sounds::Recipe*> chosen;
    for (int i = 2; i < argc; ++i) {
        const Sounds::Recipe* r = Find(argv[i]);
        if (!r) {
            std::fprintf(stderr, "gen_sounds: no recipe for '%s' (gen_sounds --list shows the known ones)\n",
                         argv[i]);
            return 1;
        }
        chosen.push_back(r);
    }
    if (chosen.empty()) {
        for (const Sounds::Recipe& r : Sounds::All()) chosen.push_back(&r);
    }
    for (const Sounds::Recipe* r : chosen) {
        if (!Write(root, *r)) return 1;
    }
    return 0;
}
