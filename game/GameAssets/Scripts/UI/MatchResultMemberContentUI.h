/*
 * Declares a results row that is filled through SetMember and whose parts can be reached through
 * accessors. Fields hands the authored references to a visitor by name; SetMember writes to those
 * same references and the accessors return them.
 */
#pragma once
// One row of the match results: the member's side (background), the player's outline, name, kills,
// deaths, rank points (plain decimals), money of the match (short number text) and the winner mark.

#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Morvent::UI {

class MatchResultMemberContentUI : public Engine::Component {
public:
    // The row overrides no per-frame call and changes only when SetMember runs.
    MatchResultMemberContentUI() { SkipFrameCalls(); }

    // The record is read during the call and not kept, so it need not outlive it. The winner flag
    // is passed separately and decided by the caller.
    void SetMember(const Matchmaking::MatchMemberInfo& member, bool isWinner);

    // The accessors pass no ownership, and a reference left unset has no widget behind it, so test
    // the result before use.
    Engine::SceneObject* BackgroundTeam1() const { return backgroundTeam1.Get(); }
    Engine::SceneObject* BackgroundTeam2() const { return backgroundTeam2.Get(); }
    Engine::SceneObject* PlayerOutline() const { return playerOutline.Get(); }
    Engine::SceneObject* WinnerState() const { return winnerState.Get(); }
    Engine::Text* PlayerNameText() const { return playerNameText.Get(); }
    Engine::Text* KillText() const { return killText.Get(); }
    Engine::Text* DeathText() const { return deathText.Get(); }
    Engine::Text* RewardText() const { return rewardText.Get(); }
    Engine::Text* XpText() const { return xpText.Get(); }

    template <class V>
    void Fields(V& v) {
        // The string is what names the field to the visitor, so renaming the C++ member does not
        // require changing it.
        v("backgroundTeam1", backgroundTeam1);
        v("backgroundTeam2", backgroundTeam2);
        v("playerOutline", playerOutline);
        v("playerNameText", playerNameText);
        v("killText", killText);
        v("deathText", deathText);
        v("rewardText", rewardText);
        v("winnerState", winnerState);
        v("xpText", xpText);
    }

private:
    // Authored.
    Engine::Ref<Engine::SceneObject> backgroundTeam1;
    Engine::Ref<Engine::SceneObject> backgroundTeam2;
    // Active only when the record's IsPlayer is set.
    Engine::Ref<Engine::SceneObject> playerOutline;
    Engine::Ref<Engine::Text> playerNameText;
    Engine::Ref<Engine::Text> killText;
    Engine::Ref<Engine::Text> deathText;
    // Filled from the record's Money.
    Engine::Ref<Engine::Text> rewardText;
    Engine::Ref<Engine::SceneObject> winnerState;
    // Filled from the record's Exp.
    Engine::Ref<Engine::Text> xpText;
};

}  // namespace Morvent::UI
