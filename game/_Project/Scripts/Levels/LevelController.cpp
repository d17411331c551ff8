/*
 * Drives the rounds of a match as a chain of callbacks. Each death raises one side's counter, and
 * a full counter leads through Decide to the score, the result screen and a delayed callback. That
 * callback hides the screen and arrives in Continue, which ends the match or respawns the slots
 * and prepares another round. Counters and isCompleted are reset for each round, scores carry
 * over, and matchLeft, once set, stays set and silences pending callbacks.
 */
#include "_Project/Scripts/Levels/LevelController.h"

#include <memory>
#include <string>
#include <utility>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Managers/DeathCamera.h"
#include "Vexhold/Scripts/Managers/GameManager.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::Levels::LevelController)

namespace Morvent::Levels {

using Matchmaking::EMatchMemberTeam;
using Matchmaking::Matchmaker;
using Quenra::Vexhold::ActorManager;
using UI::Screens::RoundResultScreenUI;

void LevelController::OnCreate() {
    StaticComponent::OnCreate();
    EventBus::MatchLeaved.AddListener(this, &LevelController::OnMatchLeaved);
    // Binding is done at creation so that each slot has its member before it spawns a body ahead
    // of its own first frame.
    InitPlayers();
}

void LevelController::OnFirstFrame() {
    PostInitPlayers();
    PrepareNextRound();
    EventBus::UpdateScorePanel.Invoke(0, 0);
    // Subscribed last, so a death raised earlier during start-up is not counted.
    EventBus::ActorDeath.AddListener(this, &LevelController::OnActorDeath);
}

void LevelController::OnDestroy() {
    EventBus::ActorDeath.RemoveListener(this, &LevelController::OnActorDeath);
    EventBus::MatchLeaved.RemoveListener(this, &LevelController::OnMatchLeaved);
    resultDelay.Stop();
    StaticComponent::OnDestroy();
}

std::vector<ActorManager*> LevelController::Slots() const {
    // Inactive slots are left out, which shifts those behind them: with slot 2 inactive, member 2
    // is bound to slot 3.
    return Owner()->GetComponentsInChildren<ActorManager>(false);
}

void LevelController::InitPlayers() {
    const Matchmaker::Members& members = Matchmaker::GetMatchMembers();
    const std::vector<ActorManager*> slots = Slots();
    if (members.size() != slots.size()) {
        Engine::Log::Error("LevelController: the map holds " + std::to_string(slots.size()) +
                           " active slots for a roster of " + std::to_string(members.size()) +
                           " members; only the first of each are bound. A map holds exactly ten slots "
                           "in roster order.");
    }
    // Member 7 gets panel index 7 % 5 = 2, the third place on its side.
    for (std::size_t i = 0; i < members.size() && i < slots.size(); ++i)
        slots[i]->AssignMember(members[i], static_cast<int>(i) % kTeamSize);
}

void LevelController::PostInitPlayers() {
    const Ranks::RanksParameters* ranks = Global::RanksParameters();
    const Matchmaker::Members& members = Matchmaker::GetMatchMembers();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Matchmaking::MatchMemberInfo& member = *members[i];
        // Stays a default Picture when the ranks parameters are absent or AvatarIndex is out of
        // range; the panel is initialised either way.
        Picture avatar;
        if (ranks != nullptr && member.AvatarIndex >= 0 &&
            member.AvatarIndex < static_cast<int>(ranks->Avatars().size())) {
            avatar = ranks->Avatars()[static_cast<std::size_t>(member.AvatarIndex)].Get();
        }
        EventBus::InitTeamPanel.Invoke(member.Team, static_cast<int>(i) % kTeamSize, avatar, member.IsPlayer);
    }
}

void LevelController::PrepareNextRound() {
    // All of this is set before the card screen opens, because that screen shows the round number.
    // `round` starts at 0, so the first call makes it 1.
    isCompleted = false;
    playerTeamKills = 0;
    enemyTeamKills = 0;
    ++round;
    // The round is fought once the card choice closes and raises RoundStarted.
    if (UI::UIController* ui = Global::UIController()) ui->ShowScreen<UI::Screens::ChooseCardsScreenUI>();
}

void LevelController::OnActorDeath(Quenra::Vexhold::Actor* actor) {
    if (actor == nullptr) return;
    // A death counts for the opposite side: a body of team id 1 raises playerTeamKills, a body of
    // team id 0 raises enemyTeamKills.
    if (actor->TeamID() != 0) {
        ++playerTeamKills;
    } else {
        ++enemyTeamKills;
    }
    if (playerTeamKills == kTeamSize) {
        Complete();
    } else if (enemyTeamKills == kTeamSize) {
        Fail();
    }
}

void LevelController::Complete() {
    Decide(EMatchMemberTeam::Team1);
}

void LevelController::Fail() {
    Decide(EMatchMemberTeam::Team2);
}

void LevelController::Decide(EMatchMemberTeam winner) {
    // Deaths go on being counted after the decision. With playerTeamKills at 5, a later death on
    // the player's side still finds it equal to 5 and calls Complete again; this guard keeps score
    // and experience from being granted twice.
    if (isCompleted) return;
    isCompleted = true;
    AddExp(winner);
    if (winner == EMatchMemberTeam::Team1) {
        ++playerTeamScore;
    } else {
        ++enemyTeamScore;
    }
    EventBus::UpdateScorePanel.Invoke(playerTeamScore, enemyTeamScore);
    // The bare `this` is used only after ShowRoundResult's callbacks have checked that the
    // controller is alive and in play.
    ShowRoundResult(winner == EMatchMemberTeam::Team1, [this, winner] { Continue(winner); });
}

void LevelController::AddExp(EMatchMemberTeam winner) {
    const Ranks::RanksParameters* ranks = Global::RanksParameters();
    if (ranks == nullptr) return;
    // Writes to the shared roster members, so experience adds up from round to round for winners
    // and losers alike.
    for (const auto& member : Matchmaker::GetMatchMembers())
        member->Exp += member->Team == winner ? ranks->ExpForWin() : ranks->ExpForLose();
}

void LevelController::ShowRoundResult(bool success, std::function<void()> onFinish) {
    const Engine::Ref<LevelController> self(this);
    if (UI::UIController* ui = Global::UIController()) {
        ui->ShowScreen<RoundResultScreenUI>(std::make_shared<RoundResultScreenUI::Parameters>(success),
                                            [self, success] {
                                                // IsAlive has to come first, since IsInPlay reads a
                                                // member of the controller.
                                                if (self.IsAlive() && self->IsInPlay())
                                                    EventBus::RoundEnded.Invoke(success);
                                            });
    } else {
        Engine::Log::Error(
            "LevelController: no UIController, so the round result is not shown; the boot "
            "scene holds the screen host.");
    }
    // Measured from the request, on the host that outlives the map; the continuation checks that the
    // controller is still in play, since leaving the match destroys the result screen (and with no screen
    // the hide calls back at once).
    resultDelay = RoutinesHolder::InvokeAfterDelay(kRoundResultTime, [self, onFinish = std::move(onFinish)] {
        if (!self.IsAlive() || !self->IsInPlay()) return;
        auto cleared = [self, onFinish] {
            // Checked again because the match can be left while the screen is still hiding.
            if (!self.IsAlive() || !self->IsInPlay()) return;
            // Raised before onFinish, so listeners run while the old bodies have not yet been
            // replaced.
            EventBus::RoundCleared.Invoke();
            onFinish();
        };
        if (UI::UIController* ui = Global::UIController()) {
            ui->HideScreen<RoundResultScreenUI>(cleared);
        } else {
            cleared();
        }
    });
}

void LevelController::Continue(EMatchMemberTeam winner) {
    const Matchmaking::MatchmakingParameters* matchmaking = Global::MatchmakingParameters();
    // Without matchmaking parameters a single won round ends the match. With a limit of 3, a side
    // that goes from 2 to 3 ends it here.
    const int scoreToEnd = matchmaking != nullptr ? matchmaking->ScoreToEndMatch() : 1;
    const int score = winner == EMatchMemberTeam::Team1 ? playerTeamScore : enemyTeamScore;
    if (score >= scoreToEnd) {
        Matchmaker::EndMatch(winner);
        return;
    }
    // The respawn runs while isCompleted is still true, so a death raised during it decides
    // nothing, and the reset that follows wipes it from the counters.
    RespawnAll();
    PrepareNextRound();
}

void LevelController::RespawnAll() {
    if (Quenra::Vexhold::GameManager* game = Quenra::Vexhold::GameManager::Current()) {
        if (Quenra::Vexhold::DeathCamera* camera = game->GetDeathCamera()) camera->Restore();
    }
    // Survivors are replaced as well, since Respwan destroys the current body whether it is alive
    // or dead.
    for (ActorManager* slot : Slots()) slot->Respwan();
}

void LevelController::OnMatchLeaved() {
    // Stopping the delay ends only the wait; the flag also reaches callbacks already handed to the
    // result screen.
    matchLeft = true;
    resultDelay.Stop();
}

bool LevelController::IsInPlay() const {
    return !matchLeft;
}

}  // namespace Morvent::Levels
