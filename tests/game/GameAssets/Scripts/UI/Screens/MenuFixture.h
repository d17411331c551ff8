#pragma once
// The front end on the authored screen templates: the scene-flow services (UI controller, routines holder,
// sound service, progress record), the real main-menu, new-rank, ranking, settings and profile templates
// and the real ranks configuration, with a fresh rank service per test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"

class MenuTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (const char* type : {"MainMenuScreenUI", "NewRankScreenUI", "RankingScreenUI", "SettingsPopupUI",
                                 "PlayerProfilePopup"}) {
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
        Morvent::UI::Screens::MainMenuScreenUI::ForgetCharacterBackground();
    }
    void TearDown() override {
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
