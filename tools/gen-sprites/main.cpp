// gen_sprites <assets folder> [resource paths...]
//
// Draws the game's generated pictures (PNG, RGBA) under the assets folder. With paths
// ("Sprites/Cards/Speed.png") only those are drawn, and a path without a recipe is an error, so the
// build's list of outputs and the recipes cannot drift apart. Without paths every picture is drawn.
// `--list` prints the known paths. Files are replaced atomically; the output is deterministic.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Sprites.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--list") {
        for (const Sprites::Recipe& r : Sprites::All()) std::printf("%s\n", r.path.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_sprites <assets folder> [resource paths...] | --list\n");
        return 2;
    }
    const std::string root = argv[1];
    std::vector<const Sprites::Recipe*> chosen;
    for (int i = 2; i < argc; ++i) {
        const Sprites::Recipe* found = nullptr;
        for (const Sprites::Recipe& r : Sprites::All()) {
            if (r.path == argv[i]) found = &r;
        }
        if (!found) {
            std::fprintf(stderr,
                         "gen_sprites: no recipe for '%s' (gen_sprites --list shows the known ones)\n",
                         argv[i]);
            return 1;
        }
        chosen.push_back(found);
    }
    if (chosen.empty()) {
        for (const Sprites::Recipe& r : Sprites::All()) chosen.push_back(&r);
    }
    for (const Sprites::Recipe* r : chosen) {
        if (!r->make().Save(root + "/" + r->path)) return 1;
    }
    return 0;
}
