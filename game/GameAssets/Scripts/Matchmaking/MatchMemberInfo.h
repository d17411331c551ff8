#pragma once
// One participant of the current match, created only by Matchmaker: side, name, avatar, whether it is
// the local player, and what the match has given it so far (fragments for cards, kills, deaths, rank
// points, money). Bodies and the round controller credit it; the card choice spends its fragments.
//
// FragmentsChanged follows every change made through AddFragments or SpendFragments, MoneyChanged every
// AddMoney; assignments to the public fields raise nothing. Main thread only.

#include <cstdint>
#include <string>

#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/core/Event.h"

namespace Morvent::Matchmaking {

class MatchMemberInfo {
public:
    Engine::Event<> FragmentsChanged;
    Engine::Event<> MoneyChanged;

    EMatchMemberTeam Team = EMatchMemberTeam::Team1;
    std::string Name;
    std::int32_t AvatarIndex = 0;  // into RanksParameters::Avatars; bots also pick their skin by it
    bool IsPlayer = false;
    float Fragments = 0.0f;  // card currency of this match, kept across rounds
    std::int32_t Kill = 0;
    std::int32_t Death = 0;
    std::int32_t Exp = 0;    // rank points earned in this match
    std::int32_t Money = 0;  // money earned in this match

    void AddFragments(float value);
    // The caller checks the balance first.
    void SpendFragments(float value);
    void AddMoney(int value);

    // Fragments with one or two decimals, rounded half away from zero ("12.0", "2.5", "3.26"), the
    // decimals grey and smaller: "12<color=#AAAAAA>.<size=75%>0</size>". The colour tag is left open on
    // purpose; it runs to the end of the text.
    std::string FragmentsToString() const;
};

}  // namespace Morvent::Matchmaking
