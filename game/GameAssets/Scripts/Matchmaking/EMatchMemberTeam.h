#pragma once
// The two sides of a match. The values are also the team ids of roster slots and bodies: 0 is the
// player's side, 1 the opponents.

#include <cstdint>

namespace Morvent::Matchmaking {

enum class EMatchMemberTeam : std::int32_t {
    Team1 = 0,
    Team2 = 1,
};

}  // namespace Morvent::Matchmaking
