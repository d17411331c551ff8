// The real game in a window: the morvent executable of this build boots the real assets on SDL's
// offscreen driver (a software GLES context, no display needed), takes a screenshot while the loading
// screen shows and one after the main menu has shown, and screenshots of the weapons screen before and
// after a tile tap, and the framework HUD over a map as the player fires and takes the sidearm out; the
// pictures are checked against what those screens must look like, with tolerances
// (no golden image: the design may change).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/GameApp.h"

namespace {

namespace fs = std::filesystem;
using GameApp::Load;
using GameApp::Picture;
using GameApp::ReadAll;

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
    const fs::path app = GameApp::Path();
    ASSERT_TRUE(fs::exists(app)) << "Build the morvent target first: " << app;
    const fs::path dir = fs::temp_directory_path() / ("morvent-app-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path loading = dir / "loading.png", menu = dir / "menu.png", log = dir / "log.txt";
    // Fixed frame time: frame 20 lies inside the loading screen, frame 390 well after the menu has shown.
    const int code =
        GameApp::Run({"--frames", "400", "--frame-time", "0.0166667", "--seed", "7", "--data-dir",
                      (dir / "data").string(), "--log", log.string(), "--screenshot",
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

// Regions below are in picture pixels from the bottom-left corner, as the pictures are read (bottom row
// first) and as the UI measures.

// Pixels of `p` inside [x0, x1) x [y0, y1) that pass `test`, as a share of the area.
template <class Test>
double ShareIn(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    size_t n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const size_t i = static_cast<size_t>(y) * p.width + x;
            n += test(p.rgba[i * 4], p.rgba[i * 4 + 1], p.rgba[i * 4 + 2]) ? 1 : 0;
        }
    }
    return static_cast<double>(n) / static_cast<double>((x1 - x0) * (y1 - y0));
}

// The part [x0, x1) x [y0, y1) of `p`.
Picture Crop(const Picture& p, int x0, int y0, int x1, int y1) {
    Picture out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    for (int y = y0; y < y1; ++y) {
        const auto row = p.rgba.begin() + (static_cast<long>(y) * p.width + x0) * 4;
        out.rgba.insert(out.rgba.end(), row, row + static_cast<long>(out.width) * 4);
    }
    return out;
}

TEST(AppScreenshot, TheWeaponsScreenShowsTheLiveModelOfTheTappedWeaponInItsPreview) {
    const fs::path app = GameApp::Path();
    ASSERT_TRUE(fs::exists(app)) << "Build the morvent target first: " << app;
    const fs::path dir = fs::temp_directory_path() / ("morvent-app-shop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // A player at rank 3, so the WEAPONS button takes taps, with every tutorial done.
    std::ofstream(dir / "data" / "preferences.json")
        << R"({"Progress": "{\"tutorialsData\":{\"completedTutorials\":[0,1,2,3]},)"
           R"(\"ranksData\":{\"playerName\":\"Tester\",\"playerPoints\":400,\"playerAvatarIndex\":0}}"})";
    // WEAPONS at frame 620; the Sidearm's tile at frame 700 (reference pixels from the bottom-left).
    std::ofstream(dir / "script.txt") << "620 0 began 522 128\n622 0 ended 522 128\n"
                                         "700 0 began 270 121\n702 0 ended 270 121\n";
    const fs::path rifle = dir / "rifle.png", sidearm = dir / "sidearm.png", log = dir / "log.txt";
    const int code = GameApp::Run(
        {"--frames", "730", "--frame-time", "0.0166667", "--seed", "7", "--data-dir", (dir / "data").string(),
         "--log", log.string(), "--input-script", (dir / "script.txt").string(), "--screenshot",
         "690:" + rifle.string(), "--screenshot", "725:" + sidearm.string()},
        dir / "output.txt");
    const std::string output = ReadAll(dir / "output.txt");
    if (output.find("running headless") != std::string::npos && !fs::exists(rifle)) {
        fs::remove_all(dir);
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine: " << output.substr(0, 300);
    }
    ASSERT_EQ(code, 0) << output;
    const std::string logText = ReadAll(log);
    EXPECT_EQ(logText.find("[error]"), std::string::npos) << logText;
    ASSERT_TRUE(fs::exists(rifle) && fs::exists(sidearm)) << output;

    const Picture first = Load(rifle), second = Load(sidearm);
    ASSERT_EQ(first.width, 1280);
    ASSERT_EQ(first.height, 720);
    // The preview view: reference x 990..1830, y 360..820 from the bottom, at two thirds scale.
    const int x0 = 660, y0 = 240, x1 = 1220, y1 = 547;
    // The models are neutral grey boxes drawn over a blue stage: grey pixels there are the model.
    auto modelGrey = [](int r, int g, int b) {
        const int luma = (r * 299 + g * 587 + b * 114) / 1000;
        return std::abs(r - b) < 14 && std::abs(r - g) < 14 && luma > 40;
    };
    EXPECT_GT(ShareIn(first, x0, y0, x1, y1, modelGrey), 0.02) << "the rifle's model shows in the preview";
    EXPECT_GT(ShareIn(second, x0, y0, x1, y1, modelGrey), 0.01) << "the sidearm's model shows in the preview";
    // The tap changed the model in the preview, not the shop around it: the eight tiles on the left
    // (reference x 60..920, y 20..920 from the bottom) stay as they were.
    EXPECT_GT(ChangedShare(Crop(first, x0, y0, x1, y1), Crop(second, x0, y0, x1, y1)), 0.03);
    EXPECT_LT(ChangedShare(Crop(first, 40, 14, 613, 613), Crop(second, 40, 14, 613, 613)), 0.02);
    fs::remove_all(dir);
}

TEST(AppScreenshot, TheFrameworkHUDOverTheMapShowsTheWeaponAndFollowsFireAndTheWeaponSwitch) {
    const fs::path app = GameApp::Path();
    ASSERT_TRUE(fs::exists(app)) << "Build the morvent target first: " << app;
    const fs::path dir = fs::temp_directory_path() / ("morvent-app-hud-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // PLAY at frame 600; the card choice of the first round closes by itself and the round plays from
    // about frame 1900. The stationary fire button held for 40 frames from frame 2300, the sidearm's button
    // tapped at frame 2400 (reference pixels from the bottom-left).
    std::ofstream(dir / "script.txt") << "600 0 began 1540 195\n602 0 ended 1540 195\n"
                                         "2300 1 began 250 560\n2340 1 ended 250 560\n"
                                         "2400 0 began 1440 80\n2402 0 ended 1440 80\n";
    const fs::path ready = dir / "ready.png", firing = dir / "firing.png", sidearm = dir / "sidearm.png",
                   log = dir / "log.txt";
    const int code =
        GameApp::Run({"--frames", "2470", "--frame-time", "0.0166667", "--seed", "7", "--data-dir",
                      (dir / "data").string(), "--log", log.string(), "--input-script",
                      (dir / "script.txt").string(), "--screenshot", "2290:" + ready.string(), "--screenshot",
                      "2335:" + firing.string(), "--screenshot", "2460:" + sidearm.string()},
                     dir / "output.txt");
    const std::string output = ReadAll(dir / "output.txt");
    if (output.find("running headless") != std::string::npos && !fs::exists(ready)) {
        fs::remove_all(dir);
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine: " << output.substr(0, 300);
    }
    ASSERT_EQ(code, 0) << output;
    const std::string logText = ReadAll(log);
    EXPECT_EQ(logText.find("[error]"), std::string::npos) << logText;
    ASSERT_TRUE(fs::exists(ready) && fs::exists(firing) && fs::exists(sidearm)) << output;

    const Picture before = Load(ready), during = Load(firing), after = Load(sidearm);
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(before.height, 720);
    auto bright = [](int r, int g, int b) { return (r * 299 + g * 587 + b * 114) / 1000 > 200; };
    auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    // The weapon HUD's ammunition panel stays in its place over the screen (reference x 495..825, y 117..213
    // from the bottom, at two thirds scale) with light text on it, whatever the gun does.
    for (const Picture* p : {&before, &during, &after}) {
        EXPECT_GT(ShareIn(*p, 330, 78, 550, 142, bright), 0.03) << "the ammunition panel shows its text";
    }
    // The crosshair's white lines at the hip around the middle of the screen.
    EXPECT_GT(ShareIn(before, 610, 305, 695, 390, white), 0.008) << "the crosshair shows";
    // Fire counts the magazine down under the same weapon name; the switch changes the name.
    const Picture digits0 = Crop(before, 410, 78, 472, 124), name0 = Crop(before, 440, 120, 550, 142);
    EXPECT_GT(ChangedShare(digits0, Crop(during, 410, 78, 472, 124)), 0.1) << "rounds counted down";
    EXPECT_LT(ChangedShare(name0, Crop(during, 440, 120, 550, 142)), 0.03) << "the same weapon";
    EXPECT_GT(ChangedShare(name0, Crop(after, 440, 120, 550, 142)), 0.15) << "the sidearm's name";
    fs::remove_all(dir);
}

}  // namespace
