// The front end of the real game in a window, as the README's pictures show it: the morvent executable of
// this build boots the shipped assets on a prepared progress record, a touch script taps through the
// menus, and the screenshots are checked for what those screens must show, with tolerances (no golden
// image: the designs may change). The settings popup is opened on a record with every switch off: each
// switch must draw its off picture over its whole width, knob on the left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "tests/support/GameApp.h"

namespace {

namespace fs = std::filesystem;
using GameApp::Picture;

// Reference-screen places (1920 x 1080, y from the bottom) of the authored templates.
struct Box {
    float x0, y0, x1, y1;
};
constexpr Box kPlayButton{1296, 56, 1856, 236};
constexpr Box kAbovePlay{1420, 236, 1730, 440};  // where the tutorial's arrow points down at PLAY
constexpr Box kMenuTitle{1000, 920, 1520, 1010};
constexpr Box kCardsGrid{48, 100, 1136, 870};
constexpr Box kFirstTileLeftEdge{74, 540, 80, 830};  // where the selection frame runs, for the first tile
constexpr Box kSecondTileLeftEdge{338, 540, 344, 830};
constexpr Box kPreviewCard{1330, 230, 1710, 780};
constexpr Box kUnlockButton{1318, 60, 1738, 156};
constexpr float kSwitchCentresY[] = {635, 485, 335};  // sounds, music, vibration
constexpr Box kSwitchKnobX{1122, 0, 1184, 0};         // the left quarter of each 200-px switch

bool Orange(int r, int g, int b) {
    return r > 200 && g > 90 && g < 200 && b < 110;
}
bool Yellow(int r, int g, int b) {
    return r > 220 && g > 170 && b < 130;
}
bool Light(int r, int g, int b) {
    return (r * 299 + g * 587 + b * 114) / 1000 > 170;
}
bool Lit(int r, int g, int b) {
    return (r * 299 + g * 587 + b * 114) / 1000 > 100;
}
bool Red(int r, int g, int b) {
    return r > 190 && g < 120 && b < 110;
}
bool Bluish(int r, int g, int b) {
    return b > r + 25 && (r * 299 + g * 587 + b * 114) / 1000 > 55;
}
double Share(const Picture& p, const Box& box, bool (*test)(int, int, int)) {
    return p.Share(box.x0, box.y0, box.x1, box.y1, test);
}

class FrontEndScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("morvent-front-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(fs::exists(GameApp::Path())) << "Build the morvent target first: " << GameApp::Path();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game on a data folder holding `record` (no record when empty), replays `touches` (lines of
    // the touch-script form) and takes a screenshot after frame `frame`. False (the test is skipped) on
    // a machine without an OpenGL ES 3 context.
    bool Shoot(const std::string& name, const std::string& record, const std::string& touches, int frame,
               Picture& out) {
        const fs::path data = dir / (name + "-data");
        fs::create_directories(data);
        if (!record.empty()) {
            Engine::JsonValue store = Engine::JsonValue::MakeObject();
            store.Set("Progress", Engine::JsonValue(record));
            GameApp::WriteAll(data / "preferences.json", Engine::JsonWrite(store));
        }
        const fs::path script = dir / (name + ".touches"), shot = dir / (name + ".png"),
                       log = dir / (name + ".log");
        GameApp::WriteAll(script, touches);
        const int code =
            GameApp::Run({"--frames", std::to_string(frame + 5), "--frame-time", "0.0166667", "--seed", "7",
                          "--data-dir", data.string(), "--log", log.string(), "--input-script",
                          script.string(), "--screenshot", std::to_string(frame) + ":" + shot.string()},
                         dir / (name + ".out"));
        const std::string output = GameApp::ReadAll(dir / (name + ".out"));
        if (output.find("running headless") != std::string::npos && !fs::exists(shot)) return false;
        EXPECT_EQ(code, 0) << output;
        const std::string logText = GameApp::ReadAll(log);
        EXPECT_EQ(logText.find("[error]"), std::string::npos) << logText;
        EXPECT_TRUE(fs::exists(shot)) << output;
        if (!fs::exists(shot)) return false;
        out = GameApp::Load(shot);
        EXPECT_EQ(out.width, 1280);
        EXPECT_EQ(out.height, 720);
        return true;
    }
    // A tap at a reference-screen point: pressed at `frame`, lifted two frames later.
    static std::string Tap(int frame, float x, float y) {
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return std::to_string(frame) + " 0 began" + at + std::to_string(frame + 2) + " 0 ended" + at;
    }

    // Every tutorial done, rank 3, money to spend.
    static constexpr const char* kPlayedRecord =
        R"({"isSoundsEnabled":true,"isMusicEnabled":true,"tutorialsData":{"completedTutorials":[0,1,2,3]},)"
        R"("currenciesData":{"currencyDatas":[{"Currency":1,"Amount":1250}]},)"
        R"("ranksData":{"playerName":"Wren","playerPoints":420,"playerAvatarIndex":3},)"
        R"("talentsData":{"purchasedTalents":[1,2,3,5]}})";

    fs::path dir;
};

}  // namespace

TEST_F(FrontEndScreenshots, TheFirstRunsTutorialDimsTheMenuAndPointsAnArrowAtTheLitPlayButton) {
    Picture tutorial, plain;
    if (!Shoot("tutorial", "", "", 390, tutorial)) GTEST_SKIP() << "No OpenGL ES 3 context on this machine.";
    ASSERT_TRUE(Shoot("plain", R"({"tutorialsData":{"completedTutorials":[0]}})", "", 390, plain));

    EXPECT_GT(Share(tutorial, kPlayButton, Orange), 0.5) << "PLAY is drawn above the dimming";
    EXPECT_GT(Share(plain, kPlayButton, Orange), 0.5);
    EXPECT_GT(Share(tutorial, kAbovePlay, Yellow), 0.03) << "the arrow";
    EXPECT_LT(Share(plain, kAbovePlay, Yellow), 0.005);
    const double dimmed = tutorial.MeanLuma(kMenuTitle.x0, kMenuTitle.y0, kMenuTitle.x1, kMenuTitle.y1);
    const double lit = plain.MeanLuma(kMenuTitle.x0, kMenuTitle.y0, kMenuTitle.x1, kMenuTitle.y1);
    EXPECT_LT(dimmed, lit * 0.5) << "the title behind the background";
}

TEST_F(FrontEndScreenshots, TheCardCollectionShowsItsGridTheSelectedTileThePreviewAndTheUnlockButton) {
    Picture cards;
    if (!Shoot("cards", kPlayedRecord, Tap(400, 198, 128), 450, cards))
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine.";
    EXPECT_GT(Share(cards, kCardsGrid, Lit), 0.25) << "tiles with their pictures and titles";
    EXPECT_GT(Share(cards, kFirstTileLeftEdge, Yellow), 0.3) << "the first tile is selected: its frame";
    EXPECT_LT(Share(cards, kSecondTileLeftEdge, Yellow), 0.05);
    EXPECT_GT(cards.MeanLuma(kPreviewCard.x0, kPreviewCard.y0, kPreviewCard.x1, kPreviewCard.y1), 70);
    EXPECT_GT(Share(cards, kUnlockButton, Orange), 0.4) << "affordable: the unlock button is lit";
}

TEST_F(FrontEndScreenshots, TheTalentTreeJoinsItsNodesWithLinesAndMarksWhatCanBeBoughtNow) {
    Picture tree;
    if (!Shoot("talents", kPlayedRecord, Tap(400, 846, 128), 450, tree))
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine.";
    // Node 1 sits at (210, 480), node 2 at (510, 590): the line between them shows at its middle.
    EXPECT_GT(tree.Share(345, 522, 375, 548, Bluish), 0.3) << "the line from node 2 to node 1";
    // Node 4 (ready and affordable) carries its alert mark at its top-right corner.
    EXPECT_GT(tree.Share(924, 754, 954, 784, Red), 0.3) << "node 4's alert";
    EXPECT_LT(tree.Share(324, 634, 354, 664, Red), 0.02) << "node 2 is bought: no alert";
}

TEST_F(FrontEndScreenshots, SwitchesThatAreOffWhenTheSettingsOpenDrawTheirKnobOnTheLeftOfTheFullSwitch) {
    Picture settings;
    const std::string record =
        R"({"isSoundsEnabled":false,"isMusicEnabled":false,"isVibrationEnabled":false,)"
        R"("tutorialsData":{"completedTutorials":[0,1,2,3]}})";
    if (!Shoot("settings", record, Tap(400, 1808, 968), 450, settings))
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine.";
    for (float y : kSwitchCentresY) {
        EXPECT_GT(settings.Share(kSwitchKnobX.x0, y - 20, kSwitchKnobX.x1, y + 20, Light), 0.4)
            << "the off knob at the left end of the switch at y " << y;
    }
}
