// The real game in a window: the morvent executable of this build boots the real assets on SDL's
// offscreen driver (a software GLES context, no display needed), takes a screenshot while the loading
// screen shows and one after the main menu has shown, and the pictures are checked against what those
// screens must look like, with tolerances (no golden image: the menu's design may change).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/window/PngFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path AppPath() {
    // tests/test_engine_window -> apps/morvent/morvent in the same build tree.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "morvent" / "morvent";
}

int RunApp(const std::vector<std::string>& args, const fs::path& output) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("SDL_VIDEODRIVER=", 0) != 0) env.emplace_back(*e);
    }
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    int Luma(size_t i) const {
        return (rgba[i * 4] * 299 + rgba[i * 4 + 1] * 587 + rgba[i * 4 + 2] * 114) / 1000;
    }
    size_t Count() const { return static_cast<size_t>(width) * height; }
};

Picture Load(const fs::path& file) {
    Picture p;
    std::string error;
    EXPECT_TRUE(Engine::ReadPng(file.string(), p.width, p.height, p.rgba, error)) << error;
    return p;
}

// The share of pixels in the most common colour (16 levels per channel).
double DominantShare(const Picture& p) {
    std::map<int, size_t> buckets;
    for (size_t i = 0; i < p.Count(); ++i) {
        ++buckets[(p.rgba[i * 4] >> 4) << 8 | (p.rgba[i * 4 + 1] >> 4) << 4 | (p.rgba[i * 4 + 2] >> 4)];
    }
    size_t most = 0;
    for (const auto& [key, n] : buckets) most = std::max(most, n);
    return static_cast<double>(most) / static_cast<double>(p.Count());
}

double BrightShare(const Picture& p) {
    size_t n = 0;
    for (size_t i = 0; i < p.Count(); ++i) n += p.Luma(i) > 160 ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(p.Count());
}

// The share of pixels whose colour differs by more than 24 levels in some channel.
double ChangedShare(const Picture& a, const Picture& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > 24) {
                ++n;
                break;
            }
        }
    }
    return static_cast<double>(n) / static_cast<double>(a.Count());
}

TEST(AppScreenshot, TheGameShowsTheLoadingScreenThenTheMainMenuWithText) {
    const fs::path app = AppPath();
    ASSERT_TRUE(fs::exists(app)) << "Build the morvent target first: " << app;
    const fs::path dir = fs::temp_directory_path() / ("morvent-app-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path loading = dir / "loading.png", menu = dir / "menu.png", log = dir / "log.txt";
    // Fixed frame time: frame 20 lies inside the loading screen, frame 390 well after the menu has shown.
    const int code = RunApp({app.string(), "--frames", "400", "--frame-time", "0.0166667", "--seed", "7",
                             "--data-dir", (dir / "data").string(), "--log", log.string(), "--screenshot",
                             "20:" + loading.string(), "--screenshot", "390:" + menu.string()},
                            dir / "output.txt");
    const std::string output = ReadAll(dir / "output.txt");
    const std::string logText = ReadAll(log);
    if (output.find("running headless") != std::string::npos && !fs::exists(menu)) {
        fs::remove_all(dir);
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine: " << output.substr(0, 300);
    }
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(logText.find("[error]"), std::string::npos) << logText;
    ASSERT_TRUE(fs::exists(loading) && fs::exists(menu)) << output;

    const Picture first = Load(loading), shown = Load(menu);
    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(shown.height, 720);
    ASSERT_EQ(first.width, shown.width);
    // Both screens: light text on a backdrop, neither blank nor blown out. The loading screen's backdrop
    // is a picture (a gradient), the menu's a calm colour covering much of the screen.
    for (const Picture* p : {&first, &shown}) {
        EXPECT_LT(DominantShare(*p), 0.99);  // not a single flat colour
        EXPECT_GT(BrightShare(*p), 0.0003);  // at least a word of text
        EXPECT_LT(BrightShare(*p), 0.5);     // not a blown-out or blank white screen
    }
    EXPECT_GT(DominantShare(shown), 0.3);
    // The menu is more than the loading screen: a title and buttons changed a good part of the picture.
    EXPECT_GT(ChangedShare(first, shown), 0.02);
    EXPECT_GT(BrightShare(shown), BrightShare(first));
    fs::remove_all(dir);
}

}  // namespace
