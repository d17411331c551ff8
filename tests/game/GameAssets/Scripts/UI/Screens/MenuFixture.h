#pragma once
// The front end on the authored screen templates: the scene-flow services (UI controller, routines holder,
// sound service, progress record), the real templates of the menus (main menu, new rank, ranking,
// settings, profile, card collection and reveal, talent tree and node popup) and the real ranks, cards,
// talents and tutorials configuration, with fresh rank, card, talent and tutorial services per test.
// Taps go through the pointer dispatcher at the centre of a widget's rectangle on the headless
// 1920 x 1080 screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialsManager.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"

class MenuTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        Engine::Screen::ResetToHeadless();
        for (const char* type : {"MainMenuScreenUI", "NewRankScreenUI", "RankingScreenUI", "SettingsPopupUI",
                                 "PlayerProfilePopup", "CardsScreenUI", "NewCardScreenUI", "TalentsScreenUI",
                                 "TalentNodePopupUI"}) {
            const std::string path = std::string("Screens/") + type;
            Engine::Resources::Put(path, nullptr);
            std::shared_ptr<Engine::ObjectTemplate> authored =
                Engine::Resources::Load<Engine::ObjectTemplate>(path);
            ASSERT_NE(authored, nullptr) << path;
            PutAsset(path, authored);
        }
        Morvent::Ranks::RanksParameters::ReleaseInstance();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        ASSERT_NE(Morvent::Ranks::RanksParameters::Instance(), nullptr)
            << "the authored ranks under " << Engine::Resources::Root();
        Ranks().Initialize();
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Cards::CardsManager::Instance().Initialize();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::Instance().Initialize();
        Morvent::Tutorials::TutorialsManager::ReleaseInstance();
        Morvent::Weapons::WeaponsManager::Initialize();
        Morvent::UI::Screens::MainMenuScreenUI::ForgetCharacterBackground();
    }
    void TearDown() override {
        Morvent::Tutorials::TutorialsManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Ranks::RanksParameters::ReleaseInstance();
        Morvent::UI::Screens::MainMenuScreenUI::ForgetCharacterBackground();
        SceneFlowTest::TearDown();
    }

    static Morvent::Ranks::RanksManager& Ranks() { return Morvent::Ranks::RanksManager::Instance(); }

    // The player had `stored` points when the last match started and has `current` now.
    static void SetStanding(int stored, int current) {
        Ranks().AddPoints(stored - Ranks().PlayerPoints());
        Ranks().OnMatchStarted();
        Ranks().AddPoints(current - stored);
    }

    Morvent::UI::Screens::MainMenuScreenUI* ShowMenu(bool fromGame) {
        return ui->ShowScreen<Morvent::UI::Screens::MainMenuScreenUI>(
            std::make_shared<Morvent::UI::Screens::MainMenuScreenUI::Parameters>(fromGame));
    }

    // The first button under `screen` whose object is named `name`.
    static Morvent::UI::ButtonUI* FindButton(Engine::Component* screen, const std::string& name) {
        for (Morvent::UI::ButtonUI* button :
             screen->Owner()->GetComponentsInChildren<Morvent::UI::ButtonUI>(true)) {
            if (button->Owner()->Name() == name) return button;
        }
        return nullptr;
    }

    static int Balance() {
        return Morvent::Economy::CurrencyTypeExtensions::GetAmount(Morvent::Economy::ECurrencyType::Hard);
    }
    static void SetBalance(int amount) {
        Morvent::Economy::CurrencyTypeExtensions::Add(Morvent::Economy::ECurrencyType::Hard,
                                                      amount - Balance());
    }

    // The centre of the widget's rectangle in screen pixels.
    static Engine::Vector2 CentreOf(const Engine::Component* widget) {
        Engine::Vector3 corners[4];
        Engine::GetRectTransform(widget->Owner())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A finger pressed and lifted at `at`, a frame each, as a player taps.
    void TapAt(Engine::Vector2 at) {
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, at);
        Frames(1);
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, at);
        Frames(1);
    }
    void Tap(const Engine::Component* widget) { TapAt(CentreOf(widget)); }

    // Runs frames of 0.125 s until `done` holds, at most `limit` frames; whether it held.
    template <class Condition>
    bool RunUntil(Condition done, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};
