#pragma once
// The static locator through which most services are reached. It holds no state: each call forwards to
// the owner of the instance.
// - Scene-resident services (StaticComponent<T>): the published component, nullptr before it is created
//   and after it is destroyed.
// - Plain services (Singleton<T>) and the progress record: created or loaded on the first call.
// - Configuration assets (ParametersAsset<T>) and item banks (DataBank): loaded on the first call;
//   nullptr when the asset is missing from the build (every configuration asset must exist).
//
//   Global::SavesManager().AddPlays();
//   Global::RoutinesHolder()->InvokeAfterDelay(3.0f, [] { ... });
//
// Each property is named after its type, so inside this class the types are written fully qualified. A
// service that appears later adds its property here, forward-declared, and defines it in Global.cpp.

namespace Morvent {

class GameController;
class EffectsPoolManager;
namespace Services::Analytics {
class AnalyticsDataCollector;
}
namespace UI {
class UIController;
}
namespace Audio {
class AudioManager;
}
class RoutinesHolder;
class GeneralParameters;
namespace Saves {
class SavesManager;
}
namespace Ranks {
class RanksManager;
class RanksParameters;
}  // namespace Ranks
namespace Cards {
class CardsManager;
class CardsParameters;
class CardsBank;
}  // namespace Cards
namespace Matchmaking {
class MatchmakingParameters;
}
namespace Maps {
class MapsParameters;
}
namespace Pickables {
class PickablesParameters;
}
namespace Weapons {
class WeaponsBank;
class WeaponsParameters;
}  // namespace Weapons
namespace Talents {
class TalentsManager;
class TalentsParameters;
}  // namespace Talents
class AIParameters;
namespace Difficulty {
class DifficultyController;
class DifficultyParameters;
}  // namespace Difficulty
namespace Levels {
class LevelController;
}
namespace Tutorials {
class TutorialsManager;
class TutorialsParameters;
}  // namespace Tutorials

class Global {
public:
    Global() = delete;

    static Morvent::UI::UIController* UIController();
    static Morvent::Audio::AudioManager* AudioManager();
    static Morvent::GameController* GameController();
    static Morvent::Saves::SavesManager& SavesManager();
    static Morvent::RoutinesHolder* RoutinesHolder();
    static Morvent::EffectsPoolManager* EffectsPoolManager();
    static Morvent::Services::Analytics::AnalyticsDataCollector& AnalyticsDataCollector();
    static const Morvent::GeneralParameters* GeneralParameters();
    static Morvent::Ranks::RanksManager& RanksManager();
    static const Morvent::Ranks::RanksParameters* RanksParameters();
    static Morvent::Cards::CardsManager& CardsManager();
    static const Morvent::Cards::CardsParameters* CardsParameters();
    static const Morvent::Cards::CardsBank* CardsBank();
    static const Morvent::Matchmaking::MatchmakingParameters* MatchmakingParameters();
    static const Morvent::Maps::MapsParameters* MapsParameters();
    static const Morvent::Pickables::PickablesParameters* PickablesParameters();
    static const Morvent::Weapons::WeaponsBank* WeaponsBank();
    static const Morvent::Weapons::WeaponsParameters* WeaponsParameters();
    static Morvent::Talents::TalentsManager& TalentsManager();
    static const Morvent::Talents::TalentsParameters* TalentsParameters();
    static const Morvent::AIParameters* AIParameters();
    static Morvent::Difficulty::DifficultyController& DifficultyController();
    static const Morvent::Difficulty::DifficultyParameters* DifficultyParameters();
    static Morvent::Levels::LevelController* LevelController();
    static Morvent::Tutorials::TutorialsManager& TutorialsManager();
    static const Morvent::Tutorials::TutorialsParameters* TutorialsParameters();
};

}  // namespace Morvent
