/*
 * Fills one row of the match results from a member record in a single pass; each widget is
 * optional and skipped when unset.
 */
#include "GameAssets/Scripts/UI/MatchResultMemberContentUI.h"

#include <string>

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::MatchResultMemberContentUI)

namespace Morvent::UI {

void MatchResultMemberContentUI::SetMember(const Matchmaking::MatchMemberInfo& member, bool isWinner) {
    const bool team1 = member.Team == Matchmaking::EMatchMemberTeam::Team1;
    if (backgroundTeam1) backgroundTeam1->SetActive(team1);
    // Chosen by negation, so a member of any side but Team1 gets this background and the two are
    // never switched on together.
    if (backgroundTeam2) backgroundTeam2->SetActive(!team1);
    if (playerOutline) playerOutline->SetActive(member.IsPlayer);
    if (playerNameText) {
        // Names are shown as typed, never read as markup.
        playerNameText->SetRichText(false);
        playerNameText->SetText(member.Name);
    }
    if (killText) killText->SetText(std::to_string(member.Kill));
    if (deathText) deathText->SetText(std::to_string(member.Death));
    if (xpText) xpText->SetText(std::to_string(member.Exp));
    // Only the money is shortened; kills, deaths and experience are written out in full.
    if (rewardText) rewardText->SetText(IntegerFormatter::FormatToShort(member.Money));
    if (winnerState) winnerState->SetActive(isWinner);
}

}  // namespace Morvent::UI
