// The match screens in the real game on the shipped assets, headless, from a new record, driven by touches:
// PLAY, the first card choice (the first match's fixed cards and hint) where the player buys two cards,
// rounds fought with the gameplay screen and the framework HUD while one finger holds fire and another
// drags the look area toward the opponent nearest the view's centre, and the match results at the end;
// and a match left from the pause screen, back at the main menu without rewards with the play still
// counted. On the way every stage of the road is drawn in an offscreen window (the main menu of the new
// player, the match-prepare reveal, the map's loading screen, the card choice, the gameplay screen in a
// fight, the round result, the match results and the main menu counting the rank progress after them; a
// software GLES context) and the pictures checked for what those screens must show, with tolerances (no
// golden image: the design may change). With MORVENT_SCREENSHOTS_DIR set the pictures are kept there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/PlayerInfoPanelUI.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/DamageIndicatorController.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/UI/KillFeed.h"
#include "Vexhold/Scripts/UI/KillTag.h"
#include "Vexhold/Scripts/UI/WeaponHUD.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "tests/game/GameAssets/Scripts/UI/FingerTaps.h"
#include "tests/scenarios/GameScenario.h"

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Matchmaking::Matchmaker;
using Morvent::UI::UIController;
using Morvent::UI::Screens::ChooseCardsScreenUI;
using Morvent::UI::Screens::GameplayScreenUI;
using Morvent::UI::Screens::LoadingScreenUI;
using Morvent::UI::Screens::MainMenuScreenUI;
using Morvent::UI::Screens::MatchPrepareScreenUI;
using Morvent::UI::Screens::MatchResultsScreenUI;
using Morvent::UI::Screens::PauseScreenUI;
using Morvent::UI::Screens::RoundResultScreenUI;

namespace {

// Frames of 1/20 s keep a whole match within the suite's time limit; the game runs the same at any rate.
constexpr float kFrame = 1.0f / 20.0f;
// PLAY on the main menu, as a finger taps it (reference pixels from the bottom-left corner).
constexpr const char* kTapPlay = "1, 0, began, 1540, 195\n3, 0, ended, 1540, 195\n";

int Seconds(float seconds) {
    return static_cast<int>(seconds / kFrame);
}

// A thumb on the look area that turns the view toward the living opponent whose aim point lies nearest
// the view's centre, as a player tracks a target; with none in sight it sweeps the view to the right. When
// the thumb has travelled far it lifts and goes down again at the area's centre.
class AimingFinger {
public:
    static constexpr int kFinger = 6;

    // Moves the thumb for this frame. True when an opponent's aim point is close to the view's centre.
    bool Frame() {
        Engine::InputSystem& input = Engine::InputSystem::Get();
        const auto* hub = Kettrel::MobileInput::MobileInputController::Instance();
        const Engine::Camera* camera = Engine::Camera::Main();
        Engine::SceneObject* area = hub != nullptr ? hub->Owner()->FindChild("LookArea") : nullptr;
        if (area == nullptr || camera == nullptr || !area->IsActiveInTree()) {
            Lift();
            return false;
        }
        const float width = static_cast<float>(Engine::Screen::Width());
        const float height = static_cast<float>(Engine::Screen::Height());
        if (!down) {
            start = at = FingerTaps::ScreenCentre(area);
            input.QueueTouch(kFinger, Engine::TouchPhase::Began, at);
            down = true;
            return false;
        }
        const Engine::Vector2 centre{width * 0.5f, height * 0.5f};
        Engine::Vector2 step{width * 0.004f, 0.0f};
        bool onTarget = false;
        if (const auto target = NearestOpponent(*camera, centre, width, height)) {
            onTarget = (*target - centre).Magnitude() < width * 0.04f;
            step = (*target - centre) * 0.08f;
            const float most = width * 0.02f;
            if (step.Magnitude() > most) step = step.Normalized() * most;
        }
        at += step;
        if ((at - start).Magnitude() > width * 0.15f) {
            Lift();
            return onTarget;
        }
        input.QueueTouch(kFinger, Engine::TouchPhase::Moved, at);
        return onTarget;
    }
    void Lift() {
        if (down) Engine::InputSystem::Get().QueueTouch(kFinger, Engine::TouchPhase::Ended, at);
        down = false;
    }

private:
    // The screen point of the in-sight aim point nearest `centre`, if any is on screen.
    static std::optional<Engine::Vector2> NearestOpponent(const Engine::Camera& camera,
                                                          Engine::Vector2 centre, float width, float height) {
        const auto& bodies = Morvent::Objects<Quenra::Vexhold::Actor>::GetList();
        const Quenra::Vexhold::CharacterInput* eyes = nullptr;
        for (Quenra::Vexhold::Actor* body : bodies)
            if (body != nullptr && body->IsLocallyMine())
                eyes = body->Owner()->GetComponentInChildren<Quenra::Vexhold::CharacterInput>();
        if (eyes == nullptr) return std::nullopt;
        std::optional<Engine::Vector2> best;
        for (Quenra::Vexhold::Actor* body : bodies) {
            if (body == nullptr || body->TeamID() != 1 || body->IsDead() || body->AI() == nullptr ||
                !eyes->IsActorInSight(body))
                continue;
            for (const auto& point : body->AI()->AimPoints()) {
                if (point.Get() == nullptr) continue;
                const Engine::Vector3 p = camera.WorldToScreenPoint(point.Get()->Position());
                if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > width || p.y > height) continue;
                const Engine::Vector2 q{p.x, p.y};
                if (!best || (q - centre).Magnitude() < (*best - centre).Magnitude()) best = q;
            }
        }
        return best;
    }

    bool down = false;
    Engine::Vector2 start, at;
};

// A picture of the window: 8-bit RGBA rows, the bottom row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    int Luma(size_t i) const {
        return (rgba[i * 4] * 299 + rgba[i * 4 + 1] * 587 + rgba[i * 4 + 2] * 114) / 1000;
    }
    // The share of pixels inside [x0, x1) x [y0, y1) (fractions of the width and height, from the top
    // left) that pass `test(r, g, b)`.
    template <class Test>
    double ShareIn(double x0, double y0, double x1, double y1, Test test) const {
        const int left = static_cast<int>(x0 * width), right = static_cast<int>(x1 * width);
        const int top = static_cast<int>(y0 * height), bottom = static_cast<int>(y1 * height);
        size_t n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
                n += test(rgba[i], rgba[i + 1], rgba[i + 2]) ? 1 : 0;
            }
        }
        return static_cast<double>(n) / static_cast<double>((right - left) * (bottom - top));
    }
    template <class Test>
    double Share(Test test) const {
        return ShareIn(0, 0, 1, 1, test);
    }
    // The longest horizontal run of pixels that pass `test(r, g, b)` inside the region (as ShareIn), as a
    // fraction of the width: a bar is a long run where scattered marks of the same colour are short.
    template <class Test>
    double LongestRunIn(double x0, double y0, double x1, double y1, Test test) const {
        const int left = static_cast<int>(x0 * width), right = static_cast<int>(x1 * width);
        const int top = static_cast<int>(y0 * height), bottom = static_cast<int>(y1 * height);
        int longest = 0;
        for (int y = top; y < bottom; ++y) {
            int run = 0;
            for (int x = left; x < right; ++x) {
                const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
                run = test(rgba[i], rgba[i + 1], rgba[i + 2]) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return static_cast<double>(longest) / static_cast<double>(width);
    }
    // The share of pixels in the most common colour (16 levels per channel).
    double DominantShare() const {
        std::map<int, size_t> buckets;
        for (size_t i = 0; i < rgba.size(); i += 4)
            ++buckets[(rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4)];
        size_t most = 0;
        for (const auto& [key, n] : buckets) most = std::max(most, n);
        return static_cast<double>(most) * 4.0 / static_cast<double>(rgba.size());
    }
};

int Luma(int r, int g, int b) {
    return (r * 299 + g * 587 + b * 114) / 1000;
}
// Near-white text and marks.
bool Bright(int r, int g, int b) {
    return Luma(r, g, b) > 200;
}
// Card faces, lit walls and floors.
bool Light(int r, int g, int b) {
    return Luma(r, g, b) > 100;
}
// The dimmed backdrop of a screen over the map.
bool Dark(int r, int g, int b) {
    return Luma(r, g, b) < 70;
}
// The gold and orange of stars, chosen cards and the continue button.
bool Gold(int r, int g, int b) {
    return r > 200 && g > 140 && g < 225 && b < 130;
}
// Team 1's blue rows and banners (the paler sky is not).
bool Blue(int r, int g, int b) {
    return b > r + 90 && b > g + 60 && b > 140;
}
// Team 2's red marks, rows and the opponents' health bars.
bool Red(int r, int g, int b) {
    return r > 150 && r > g + 60 && r > b + 60;
}
// Team 1's muted slots on the match-prepare screen.
bool Navy(int r, int g, int b) {
    return b > r + 30 && b > g + 20 && b > 60;
}
// The deep red of a lost round's or match's banner.
bool DarkRed(int r, int g, int b) {
    return r > 70 && r > 2 * g && r > 2 * b;
}

// Draws the next frames of `world` in an offscreen window at 1280 x 720 and reads the last one back; the
// window closes again, so the match runs on headless (a software GLES context draws too slowly for a whole
// match) at the headless screen size. Empty when no GLES 3 context can be had on this machine.
std::optional<Picture> Draw(Engine::World& world, const std::string& name) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Engine::Window> window = Engine::Window::Open();
    if (window == nullptr) return std::nullopt;
    const char* keep = std::getenv("MORVENT_SCREENSHOTS_DIR");
    const std::filesystem::path file =
        keep != nullptr ? std::filesystem::path(keep) / (name + ".png")
                        : std::filesystem::temp_directory_path() /
                              ("morvent-match-screens-" + std::to_string(::getpid()) + "-" + name + ".png");
    // Two frames: the canvases lay themselves out again at the window's size in the first.
    window->ScheduleScreenshot(world.GetClock().frame + 2, file.string());
    for (int i = 0; i < 2; ++i) {
        window->PumpEvents(world);
        world.RunFrame();
        window->Present(world);
    }
    window.reset();
    Engine::Screen::ResetToHeadless();
    // One frame for the canvases to lay themselves out at the headless size again, so a tap that follows
    // lands where the screen shows its button.
    world.RunFrames(1);
    Picture picture;
    std::string error;
    EXPECT_TRUE(Engine::ReadPng(file.string(), picture.width, picture.height, picture.rgba, error)) << error;
    if (keep == nullptr) std::filesystem::remove(file);
    if (picture.rgba.empty()) return std::nullopt;
    return picture;
}

}  // namespace

class MatchScreensScenario : public Morvent::Tests::GameScenario {
protected:
    MatchScreensScenario() : GameScenario(11) {}

    void SetUp() override {
        GameScenario::SetUp();
        world.SetFrameTime(kFrame);
        std::string error;
        ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
        world.RunFrames(Seconds(8.0f));
        ASSERT_NE(Ui()->GetScreen<MainMenuScreenUI>(), nullptr);
        tokens.push_back(EventBus::RoundStarted.AddListener([this] { ++roundsStarted; }));
        matchLeft = EventBus::MatchLeaved.AddListener([this] { ++leaves; });
    }
    // PLAY on the main menu, tapped by an input script as a finger taps it.
    static void PressPlay() {
        Engine::InputScript script;
        std::string error;
        ASSERT_TRUE(Engine::InputScript::Parse(kTapPlay, script, error)) << error;
        Engine::InputSystem::Get().PlayScript(script);
    }
    void TearDown() override {
        for (auto token : tokens) EventBus::RoundStarted.RemoveListener(token);
        EventBus::MatchLeaved.RemoveListener(matchLeft);
        Morvent::Startup::Shutdown(world);
        GameScenario::TearDown();
    }

    static UIController* Ui() { return UIController::Instance(); }
    // Runs frames until `done` holds, at most `limit` frames; whether it held.
    template <class Condition>
    bool RunUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.RunFrames(1);
        }
        return done();
    }

    // What the drawn screens must show (regions as fractions of the picture, from the top left); nothing
    // to check when this machine has no GLES 3 context.
    void CheckPictures() const {
        auto find = [&](const std::string& name) -> const Picture* {
            for (const auto& [named, picture] : pictures)
                if (named == name && picture) return &*picture;
            return nullptr;
        };
        if (pictures.empty() || std::none_of(pictures.begin(), pictures.end(),
                                             [](const auto& entry) { return entry.second.has_value(); })) {
            std::printf("No OpenGL ES 3 context on this machine: the screens were not drawn.\n");
            return;
        }
        if (const Picture* menu = find("road-main-menu")) {
            EXPECT_GT(menu->ShareIn(0.69, 0.80, 0.95, 0.92, Gold), 0.4) << "PLAY lit";
            EXPECT_GT(menu->ShareIn(0.80, 0.65, 0.85, 0.75, Gold), 0.2) << "the first run's arrow at PLAY";
            EXPECT_GT(menu->Share(Dark), 0.85) << "the rest of the menu dimmed";
            EXPECT_LT(menu->ShareIn(0.50, 0.05, 0.80, 0.15, Bright), 0.02) << "the dimmed title";
        } else {
            ADD_FAILURE() << "the main menu was not drawn";
        }
        if (const Picture* prepare = find("match-prepare")) {
            EXPECT_GT(prepare->ShareIn(0.08, 0.18, 0.94, 0.54, Navy), 0.5) << "the player's side's slots";
            EXPECT_GT(prepare->ShareIn(0.08, 0.62, 0.94, 0.99, DarkRed), 0.5) << "the opponents' slots";
            EXPECT_GT(prepare->ShareIn(0.09, 0.19, 0.22, 0.42, Light), 0.3) << "the player revealed first";
            EXPECT_LT(prepare->ShareIn(0.42, 0.19, 0.57, 0.42, Light), 0.05) << "a slot still waiting";
            EXPECT_GT(prepare->ShareIn(0.23, 0.04, 0.77, 0.13, Bright), 0.08) << "the title";
        } else {
            ADD_FAILURE() << "the match-prepare screen was not drawn";
        }
        if (const Picture* loading = find("match-loading")) {
            EXPECT_GT(loading->ShareIn(0.03, 0.77, 0.30, 0.86, Bright), 0.03) << "the map's title";
            EXPECT_GT(loading->ShareIn(0.05, 0.05, 0.95, 0.75, Light), 0.25) << "the map's picture";
            EXPECT_LT(loading->DominantShare(), 0.5) << "a picture, not a plain backdrop";
        } else {
            ADD_FAILURE() << "the loading screen was not drawn";
        }
        if (const Picture* menu = find("rank-progress")) {
            const double bar = menu->ShareIn(0.16, 0.22, 0.40, 0.235, Gold);
            EXPECT_GT(bar, 0.1) << "the rank progress counted part of the way";
            EXPECT_LT(bar, 0.9) << "and not yet to its end";
            EXPECT_GT(menu->ShareIn(0.50, 0.05, 0.80, 0.15, Bright), 0.1) << "the title, not dimmed";
            EXPECT_GT(menu->ShareIn(0.69, 0.80, 0.95, 0.92, Gold), 0.4) << "PLAY";
        } else {
            ADD_FAILURE() << "the main menu after the match was not drawn";
        }
        if (const Picture* choice = find("card-choice")) {
            EXPECT_GT(choice->ShareIn(0.36, 0.34, 0.86, 0.70, Light), 0.4) << "the three offered cards";
            // Just above the cards, where nothing but the glow around a tapped card is gold (the cards'
            // own icons may be).
            EXPECT_GT(choice->ShareIn(0.35, 0.32, 0.90, 0.335, Gold), 0.1) << "the glow of the tapped cards";
            EXPECT_GT(choice->ShareIn(0.47, 0.04, 0.75, 0.12, Bright), 0.05) << "the title";
            EXPECT_GT(choice->ShareIn(0.03, 0.24, 0.20, 0.81, Bright), 0.005) << "the members' names";
            EXPECT_GT(choice->Share(Dark), 0.5) << "the map dimmed behind the choice";
        } else {
            ADD_FAILURE() << "the card choice was not drawn";
        }
        if (const Picture* fight = find("match-fight")) {
            EXPECT_LT(fight->DominantShare(), 0.5) << "the map in three dimensions";
            EXPECT_GT(fight->Share(Light), 0.3) << "lit, not dimmed";
            EXPECT_GT(fight->ShareIn(0.23, 0.0, 0.73, 0.10, Red), 0.02) << "the opponents' team panel";
            EXPECT_GT(fight->ShareIn(0.26, 0.80, 0.43, 0.90, Bright), 0.02)
                << "the weapon HUD's name and magazine";
            // A bar (about 5 % of the width, less where a wall or the region's edge cuts it), not the red of
            // the opponents' clothes (1 % at most).
            EXPECT_GT(fight->LongestRunIn(0.40, 0.20, 0.60, 0.65, Red), 0.015)
                << "the aimed opponent's health bar";
        } else {
            ADD_FAILURE() << "no fight was drawn";
        }
        if (const Picture* result = find("round-result")) {
            EXPECT_GT(std::max(result->ShareIn(0.22, 0.30, 0.78, 0.48, Blue),
                               result->ShareIn(0.22, 0.30, 0.78, 0.48, DarkRed)),
                      0.15)
                << "the won or lost banner";
            EXPECT_GT(result->ShareIn(0.22, 0.30, 0.78, 0.48, Bright), 0.05) << "its words";
        } else {
            ADD_FAILURE() << "no round result was drawn";
        }
        if (const Picture* results = find("match-results")) {
            EXPECT_GT(results->ShareIn(0.13, 0.28, 0.87, 0.86, Blue), 0.1) << "the player's side's rows";
            EXPECT_GT(results->ShareIn(0.13, 0.28, 0.87, 0.86, Red), 0.1) << "the opponents' rows";
            EXPECT_GT(std::max(results->ShareIn(0.27, 0.06, 0.73, 0.17, Blue),
                               results->ShareIn(0.27, 0.06, 0.73, 0.17, DarkRed)),
                      0.2)
                << "the victory or defeat banner";
            EXPECT_GT(results->ShareIn(0.27, 0.06, 0.73, 0.17, Bright), 0.04) << "its word";
            EXPECT_GT(results->ShareIn(0.74, 0.85, 0.95, 0.95, Gold), 0.5) << "the continue button";
        } else {
            ADD_FAILURE() << "the match results were not drawn";
        }
    }

    std::vector<std::pair<std::string, std::optional<Picture>>> pictures;
    Engine::World world;
    int roundsStarted = 0;
    int leaves = 0;
    std::vector<Engine::Event<>::Token> tokens;
    Engine::Event<>::Token matchLeft = 0;
};

TEST_F(MatchScreensScenario, ThePlayerBuysCardsInTheFirstChoiceAndTheRoundsPlayToTheMatchResults) {
#ifdef MORVENT_APP_EMULATOR
    GTEST_SKIP()
        << "Through the emulator the software renderer draws each window frame too slowly for a whole "
           "match by touch to fit the suite's time; the native run covers this test.";
#endif
    pictures.push_back({"road-main-menu", Draw(world, "road-main-menu")});
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    MatchPrepareScreenUI* prepare = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (prepare = Ui()->GetScreen<MatchPrepareScreenUI>()) && prepare->IsShown(); },
                 Seconds(3.0f)))
        << "PLAY opens the match-prepare screen";
    world.RunFrames(Seconds(2.5f));  // a few members revealed, others still waiting
    pictures.push_back({"match-prepare", Draw(world, "match-prepare")});
    LoadingScreenUI* loading = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (loading = Ui()->GetScreen<LoadingScreenUI>()) && loading->IsShown(); },
                         Seconds(20.0f)))
        << "the reveal ends in the map's loading screen";
    EXPECT_FALSE(loading->TitleText()->GetText().empty()) << "the map's title";
    pictures.push_back({"match-loading", Draw(world, "match-loading")});

    ChooseCardsScreenUI* choice = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (choice = Ui()->GetScreen<ChooseCardsScreenUI>()) && choice->IsShown(); },
                 Seconds(30.0f)))
        << "PLAY leads through the prepare screen and the map to the first card choice";
    ASSERT_NE(Morvent::Global::LevelController(), nullptr);
    EXPECT_EQ(Morvent::Global::LevelController()->Round(), 1);
    EXPECT_TRUE(choice->TutorialGroup()->IsActive()) << "the first match's hint";
    std::vector<const Morvent::Cards::CardConfig*> offered;
    for (const auto& [widget, stars] : choice->Cards()) offered.push_back(widget->Card());
    EXPECT_EQ(offered, Morvent::Global::CardsParameters()->FirstTryCards());

    // Two whole fragments: the two one-shard cards of the offer.
    std::vector<const Morvent::Cards::CardConfig*> wanted;
    for (const auto& [widget, stars] : choice->Cards()) {
        if (widget->Card()->Shards() == 1 && wanted.size() < 2) {
            wanted.push_back(widget->Card());
            FingerTaps::Tap(world, widget->Owner());
        }
    }
    ASSERT_EQ(wanted.size(), 2u);
    EXPECT_FALSE(choice->TutorialGroup()->IsActive()) << "the first tap ends the hint";
    EXPECT_LT(Matchmaker::PlayerMember()->Fragments, 1.0f);
    world.RunFrames(Seconds(1.0f));  // the stars placed, a bot's fragment on its way
    pictures.push_back({"card-choice", Draw(world, "card-choice")});

    ASSERT_TRUE(RunUntil([&] { return roundsStarted > 0; }, Seconds(20.0f))) << "the card choice closes";
    const auto& bought = Morvent::Global::CardsManager().Team1Cards();
    for (const auto* card : wanted)
        EXPECT_NE(std::find(bought.begin(), bought.end(), card), bought.end()) << card->Title();
    GameplayScreenUI* gameplay = Ui()->GetScreen<GameplayScreenUI>();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->RoundText()->GetText(), "ROUND 1");
    EXPECT_GE(gameplay->Team1CardsPanel()->Owner()->ChildCount(), 2);
    EXPECT_EQ(Ui()->GetScreen<ChooseCardsScreenUI>(), nullptr);

    // While a round is fought one finger aims with the look area and another holds the stationary fire
    // button while an opponent is close to the view's centre; both lift while the card choice or a
    // result covers the controls.
    AimingFinger aim;
    bool firing = false;
    Engine::Vector2 fire;
    auto fight = [&] {
        const auto* hub = Kettrel::MobileInput::MobileInputController::Instance();
        Engine::SceneObject* button =
            hub != nullptr ? hub->Owner()->FindChild("AdditionalFireButton") : nullptr;
        const bool fighting = button != nullptr && button->IsActiveInTree() &&
                              Ui()->GetScreen<ChooseCardsScreenUI>() == nullptr &&
                              Ui()->GetScreen<RoundResultScreenUI>() == nullptr;
        const bool shoot = fighting ? aim.Frame() : (aim.Lift(), false);
        if (shoot && !firing) {
            fire = FingerTaps::ScreenCentre(button);
            Engine::InputSystem::Get().QueueTouch(5, Engine::TouchPhase::Began, fire);
        } else if (!shoot && firing) {
            Engine::InputSystem::Get().QueueTouch(5, Engine::TouchPhase::Ended, fire);
        }
        firing = shoot;
    };
    auto stand = [&] {
        aim.Lift();
        if (firing) Engine::InputSystem::Get().QueueTouch(5, Engine::TouchPhase::Ended, fire);
        firing = false;
    };

    ASSERT_NE(gameplay->Owner()->GetComponent<Morvent::UI::DamageIndicatorController>(), nullptr);
    bool ammunitionShown = false, hitMarked = false, killFed = false, directionLit = false;
    int roundResults = 0, hits = 0;
    bool resultShowing = false, fightDrawn = false, resultDrawn = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (auto* results = Ui()->GetScreen<MatchResultsScreenUI>(); results && results->IsShown())
                return true;
            // Once the HUD has shown all of it the player stands and lets the bots decide the match.
            if (!(ammunitionShown && hitMarked && killFed && directionLit && fightDrawn)) {
                fight();
            } else {
                stand();
            }
            if (Quenra::Vexhold::UIManager* hud = Quenra::Vexhold::UIManager::Instance()) {
                const auto* marker = hud->GetHitmarker();
                const bool marked = marker != nullptr && marker->Alpha() > 0.5f;
                hitMarked = hitMarked || marked;
                hits += marked ? 1 : 0;
                if (const auto* feed = hud->GetKillFeed())
                    killFed = killFed || feed->Owner()->FindChild("Lines")->ChildCount() > 0;
                // The fight in the picture: the player has been hitting for a while and hits again.
                if (marked && hits > 20 && !fightDrawn) {
                    fightDrawn = true;
                    pictures.push_back({"match-fight", Draw(world, "match-fight")});
                }
            }
            if (const auto* weapon = world.FindFirst<Quenra::Vexhold::WeaponHUD>()) {
                for (const Engine::Text* label :
                     weapon->Owner()->GetComponentsInChildren<Engine::Text>(false))
                    ammunitionShown =
                        ammunitionShown || (!label->GetText().empty() && std::isdigit(label->GetText()[0]));
            }
            if (const GameplayScreenUI* screen = Ui()->GetScreen<GameplayScreenUI>()) {
                for (const auto& indicator :
                     screen->Owner()->GetComponent<Morvent::UI::DamageIndicatorController>()->Indicators())
                    directionLit = directionLit || indicator.sprite->Alpha() > 0.0f;
            }
            auto* result = Ui()->GetScreen<RoundResultScreenUI>();
            const bool showing = result != nullptr;
            if (showing && !resultShowing) ++roundResults;
            resultShowing = showing;
            if (showing && result->IsShown() && !resultDrawn) {
                resultDrawn = true;
                pictures.push_back({"round-result", Draw(world, "round-result")});
            }
            return false;
        },
        Seconds(12 * 60.0f)))
        << "the match ends within 12 minutes";
    world.RunFrames(Seconds(1.0f));  // the members' rows filled in
    pictures.push_back({"match-results", Draw(world, "match-results")});

    // Continue: the main menu counts the rank progress up from the old points to the new.
    FingerTaps::Tap(world, Ui()->GetScreen<MatchResultsScreenUI>()->ContinueButton()->Owner());
    MainMenuScreenUI* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            return (menu = Ui()->GetScreen<MainMenuScreenUI>()) && menu->IsShown() &&
                   Ui()->GetScreen<LoadingScreenUI>() == nullptr;
        },
        Seconds(30.0f)))
        << "continue returns to the main menu";
    EXPECT_TRUE(menu->FromGame()) << "with the after-match rank animation";
    Engine::Slider* progress = menu->PlayerInfoPanel()->Owner()->GetComponentInChildren<Engine::Slider>(true);
    ASSERT_NE(progress, nullptr);
    world.RunFrames(Seconds(1.0f));
    const float counting = progress->Value();
    pictures.push_back({"rank-progress", Draw(world, "rank-progress")});
    EXPECT_NE(progress->Value(), counting) << "the bar is being counted up in the picture";

    EXPECT_TRUE(ammunitionShown) << "the weapon HUD shows the magazine";
    EXPECT_TRUE(directionLit) << "hits on the player light their side";
    EXPECT_TRUE(hitMarked) << "the player's hits show the hit marker";
    EXPECT_TRUE(killFed) << "the player's kills reach the kill feed";
    EXPECT_GE(roundResults, Morvent::Global::MatchmakingParameters()->ScoreToEndMatch());
    EXPECT_EQ(roundsStarted, roundResults) << "every round began with its card choice";
    EXPECT_EQ(Morvent::Global::SavesManager().Plays(), 1);
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << ErrorLines();
    CheckPictures();
}

TEST_F(MatchScreensScenario,
       LeavingFromThePauseScreenReturnsToTheMainMenuWithoutRewardsAndKeepsThePlayCounted) {
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    const int hard = CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
    const int points = Morvent::Global::SavesManager().RanksData().PlayerPoints();
    ASSERT_TRUE(RunUntil([&] { return roundsStarted > 0; }, Seconds(60.0f))) << "the first round starts";
    world.RunFrames(Seconds(5.0f));  // the round under way
    GameplayScreenUI* gameplay = Ui()->GetScreen<GameplayScreenUI>();
    ASSERT_NE(gameplay, nullptr);
    FingerTaps::Tap(world, gameplay->PauseButton()->Owner());
    PauseScreenUI* pause = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (pause = Ui()->GetScreen<PauseScreenUI>()) && pause->IsShown(); }, 30));
    EXPECT_NE(Morvent::Global::LevelController(), nullptr) << "the match goes on beneath the pause screen";
    FingerTaps::Tap(world, pause->QuitButton()->Owner());

    MainMenuScreenUI* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = Ui()->GetScreen<MainMenuScreenUI>()) && menu->IsShown(); },
                         Seconds(20.0f)));
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(menu->FromGame()) << "without the after-match rank animation";
    EXPECT_EQ(Ui()->GetScreen<GameplayScreenUI>(), nullptr);
    EXPECT_EQ(Morvent::Global::LevelController(), nullptr) << "the map is gone";
    EXPECT_TRUE(Morvent::Objects<Quenra::Vexhold::Actor>::GetList().empty()) << "with its bodies";
    const int started = roundsStarted;
    world.RunFrames(Seconds(15.0f));
    EXPECT_EQ(roundsStarted, started) << "nothing of the match runs on";
    EXPECT_EQ(Ui()->GetScreen<ChooseCardsScreenUI>(), nullptr);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), hard) << "no reward";
    EXPECT_EQ(Morvent::Global::SavesManager().RanksData().PlayerPoints(), points);
    EXPECT_EQ(Morvent::Global::SavesManager().Plays(), 1) << "the played match stays counted";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << ErrorLines();
}
