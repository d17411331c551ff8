/*
 * Brings the game up in two engine calls and one callback. Creation sets the frame rate, runs the
 * service table from top to bottom and checks the match configuration, so the services have been
 * through their initialisation before the first-frame step asks for a screen. The loading screen's
 * shown-callback then raises GameInitialized and gives up the object. A missing UIController or
 * loading screen ends this path early through FailAndQuit, and the event is not raised.
 */
#include "GameAssets/Scripts/Startup/EnterPoint.h"

#include <memory>
#include <string>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Difficulty/DifficultyController.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Services/Analytics/AnalyticsDataCollector.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialsManager.h"
#include "GameAssets/Scripts/UI/Screens/DataFolderPopupUI.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::Startup::EnterPoint)

namespace Morvent::Startup {

// The table is built on the first call, and later calls return the same vector. Its lambdas
// capture nothing, which lets them convert to the plain function pointer in InitializationStep; a
// new step has to reach its service through Global or a static call, as these do.
const std::vector<EnterPoint::InitializationStep>& EnterPoint::InitializationOrder() {
    // Steps 3 to 8 take their configuration assets and nested records of the progress record, so the
    // record (step 2) comes before them.
    static const std::vector<InitializationStep> steps = {
        {"AnalyticsDataCollector", [] { Global::AnalyticsDataCollector().Initialize(); }},
        {"SavesManager", [] { Global::SavesManager().Initialize(); }},
        {"TutorialsManager", [] { Global::TutorialsManager().Initialize(); }},
        {"CardsManager", [] { Global::CardsManager().Initialize(); }},
        {"RanksManager", [] { Global::RanksManager().Initialize(); }},
        {"DifficultyController", [] { Global::DifficultyController().Initialize(); }},
        {"TalentsManager", [] { Global::TalentsManager().Initialize(); }},
        {"WeaponsManager", [] { Weapons::WeaponsManager::Initialize(); }},
    };
    return steps;
}

void EnterPoint::OnCreate() {
    Engine::Time::SetTargetFrameRate(kTargetFrameRate);
    // Each service logs "Start-up: initialising <service>." itself, so the log shows what really ran.
    for (const InitializationStep& step : InitializationOrder()) step.initialize();
    // A match configuration that cannot fill a roster is reported now, not when the first match starts.
    // (It logs each problem itself.)
    Matchmaking::Matchmaker::ValidateConfiguration();
}

void EnterPoint::OnFirstFrame() {
    UI::UIController* ui = UI::UIController::Instance();
    // FailAndQuit only asks the world to quit and then comes back, so the return is what keeps a
    // null ui from being used below.
    if (!ui) {
        FailAndQuit(
            "Start-up stopped: the boot scene holds no UIController, so no loading screen can show and the "
            "game is never initialised. Add one to Scenes/Boot.");
        return;
    }
    // The callback holds a Ref instead of a bare this, so a notification that arrives after the
    // component is gone does nothing.
    const auto* loading =
        ui->ShowScreen<UI::Screens::LoadingScreenUI>([self = Engine::Ref<EnterPoint>(this)] {
            if (self.IsAlive()) self->InitializeGame();
        });
    if (!loading) {
        FailAndQuit("Start-up stopped: the loading screen '" +
                    UI::UIController::TemplatePath<UI::Screens::LoadingScreenUI>() +
                    "' cannot be shown, so the game is never initialised (the error before this one names "
                    "the fault).");
        return;
    }
    if (!SavingNotice().empty()) {
        ui->ShowScreen<UI::Screens::DataFolderPopupUI>(
            std::make_shared<UI::Screens::DataFolderPopupUI::Parameters>(SavingNotice()));
    }
}

void EnterPoint::InitializeGame() {
    if (gameInitialized) return;
    // Set before the event is raised: a listener that leads back into this method returns at the
    // test above, and the event is not raised a second time. Destruction is requested only once
    // Invoke has returned.
    gameInitialized = true;
    Engine::Log::Info("Start-up: game initialised.");
    EventBus::GameInitialized.Invoke();
    Engine::Destroy(Owner());
}

}  // namespace Morvent::Startup
