#pragma once
// The match service: owns the roster of the current match and runs its start and end. Static, without
// set-up; the main menu, the match-prepare screen, the round controller and the card choice call it.
//
// Roster (ten members, slot order is a contract with the map scenes and the screens):
//   slot 0 the player (Team1), slots 1-4 bot teammates (Team1), slots 5-9 bot opponents (Team2).
// Bots take names and avatars drawn without repeats (no bot shares the player's avatar). The roster is
// replaced by every CreateMatch and kept until the next one.
//
// Map rotation: while the saved play count is below the number of maps the maps are played in their
// configured order; afterwards a random map other than the last one played.
//
// Match end (EndMatch), in this order: MatchEnded; the player's money raised to minMoneyReward; the
// money of every member of the winning side doubled (bots included, shown only); the rewards paid and
// each saved (money into Hard currency, rank points, a win, a best-player award when no member has more
// kills than the player).
//
// Configuration faults (fewer than nine names, ten avatars or two maps, a saved lastMapIndex outside the
// maps) are reported by ValidateConfiguration, called at start-up, and never read out of range: names and
// avatars are reused when the pool is short, a single map is played every time, and the saved index is
// clamped (logged). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"

namespace Morvent::Maps {
struct MapConfig;
}

namespace Morvent::Matchmaking {

class Matchmaker {
public:
    using Members = std::vector<std::shared_ptr<MatchMemberInfo>>;

    static constexpr int kMembers = 10;
    static constexpr int kTeamSize = 5;
    static constexpr int kBotNames = 9;
    static constexpr int kMinMaps = 2;
    // Chance that opponents able to pay for a whole offer give up its cheapest card.
    static constexpr float kDropCheapestChance = 0.45f;

    Matchmaker() = delete;

    // Builds a new roster, then opens the match-prepare screen with it.
    static void CreateMatch();
    // Chooses the map, counts the play, stores the map's index, launches the map through the game
    // controller and raises MatchStarted (before the map scene has loaded). Without maps it logs and does
    // nothing.
    static void StartMatch();
    // Ends the match won by `winner`: MatchEnded, the gameplay screen hidden, money rules, rewards, then
    // the match results screen with `winner`. Without a roster it logs and does nothing.
    static void EndMatch(EMatchMemberTeam winner);

    // The roster array itself (empty before the first CreateMatch).
    static const Members& GetMatchMembers() { return matchMembers; }
    // Slot 0; nullptr before the first CreateMatch.
    static MatchMemberInfo* PlayerMember() { return playerMember.get(); }
    // The player's place by kills, 1-based, ties to the player; 0 without a player in the roster.
    static int GetPlayerPlaceInCurrentMatch();
    // Forgets the roster, as before the first CreateMatch (tests that make matches in one process, each
    // on its own world: a roster left behind would be shown by the next test's screens).
    static void ResetForTests();

    // The opponents' cards for the round: an offer that leaves out team 1's active cards, kept as far as
    // their pooled whole fragments pay for it (walking from the last card), with the cheapest card given
    // up in 45 % of the cases where they could pay for a whole offer. The price is taken one fragment at a
    // time from random opponents holding a whole fragment; the cards become team 2's active cards.
    static std::vector<const Cards::CardConfig*> GenerateEnemyCards();

    // One line per configuration fault, each also logged as an error; empty when the configuration is
    // sound. Called once at start-up.
    static std::vector<std::string> ValidateConfiguration();

private:
    // The index in MapsParameters of the map to launch now (draws a random value once the rotation is
    // over); -1 without maps.
    static int ChooseMapIndex();
    static void GenerateMembers();
    static void ReceiveRewards(bool isWinner);
    // The roster ordered by kills, highest first; equal kills keep roster order.
    static Members OrderedByKills();
    static void LaunchMap(const Maps::MapConfig& map);

    static inline Members matchMembers;
    static inline std::shared_ptr<MatchMemberInfo> playerMember;
};

}  // namespace Morvent::Matchmaking
