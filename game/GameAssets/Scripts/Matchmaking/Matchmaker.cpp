/*
 * Carries a match from roster to rewards: it draws the bots, picks and launches the map, settles
 * money and awards, and buys the opponents' cards for a round. The steps share one static roster,
 * and playerMember points at the same object as its slot 0, so a change made through either is
 * seen by both. CreateMatch has to run before EndMatch, which needs the player, and before
 * GenerateEnemyCards, which takes its budget from the roster. StartMatch works from the saved play
 * count and the map list alone.
 */
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Matchmaking/RandomOrder.h"
#include "GameAssets/Scripts/Ranks/RanksData.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace Morvent::Matchmaking {

namespace {

const char* const kLogPrefix = "Matchmaker: ";

// The empty fallback is static so that the returned reference stays valid when the configuration
// is absent.
const std::vector<Maps::MapConfig>& Maps() {
    static const std::vector<Maps::MapConfig> none;
    const Maps::MapsParameters* parameters = Global::MapsParameters();
    return parameters != nullptr ? parameters->Maps() : none;
}

// Fragments that can be spent one at a time: 3.7 counts as 3 and 0.9 as 0. The negated test also
// sends NaN to 0, and the upper limit is checked before the cast because converting an
// out-of-range float to int is undefined.
int WholeFragments(const MatchMemberInfo& member) {
    if (!(member.Fragments >= 1.0f)) return 0;
    const float whole = std::floor(member.Fragments);
    return whole >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(whole);
}

// Doubling that stops at the largest amount instead of overflowing.
std::int32_t Doubled(std::int32_t money) {
    // Widened before multiplying: 1,500,000,000 becomes 3,000,000,000 here and is then cut to
    // 2,147,483,647.
    const std::int64_t twice = static_cast<std::int64_t>(money) * 2;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(twice, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The pool in random order, reused from its start when it has fewer than `count` entries.
template <class T>
std::vector<T> Draw(std::vector<T> pool, int count) {
    std::vector<T> drawn = OrderByRandomKey(std::move(pool));
    // An empty pool has nothing to repeat, so it comes back empty and callers must check the size.
    if (drawn.empty()) return drawn;
    // Reads from the front while appending at the back: A, B, C with a count of 5 becomes A, B, C,
    // A, B.
    for (std::size_t i = 0; drawn.size() < static_cast<std::size_t>(count); ++i) drawn.push_back(drawn[i]);
    drawn.resize(static_cast<std::size_t>(count));
    return drawn;
}

}  // namespace

// The three checks are independent, so one run can report several faults; a missing ranks or maps
// asset counts as zero entries. Nothing is stopped here, the caller gets the list.
std::vector<std::string> Matchmaker::ValidateConfiguration() {
    std::vector<std::string> problems;
    const MatchmakingParameters* matchmaking = Global::MatchmakingParameters();
    if (matchmaking == nullptr) {
        problems.push_back("no configuration at " + MatchmakingParameters::ResourcePath() + "; add it");
    } else if (static_cast<int>(matchmaking->Names().size()) < kBotNames) {
        problems.push_back(MatchmakingParameters::ResourcePath() + " holds " +
                           std::to_string(matchmaking->Names().size()) + " bot names; at least " +
                           std::to_string(kBotNames) + " are needed, so bots will share names");
    }
    const Ranks::RanksParameters* ranks = Global::RanksParameters();
    const int avatars = ranks != nullptr ? static_cast<int>(ranks->Avatars().size()) : 0;
    if (avatars < kMembers) {
        problems.push_back(Ranks::RanksParameters::ResourcePath() + " holds " + std::to_string(avatars) +
                           " avatars; at least " + std::to_string(kMembers) +
                           " are needed (the player's and nine for the bots), so bots will share avatars");
    }
    const int maps = static_cast<int>(Maps().size());
    if (maps < kMinMaps) {
        problems.push_back(Maps::MapsParameters::ResourcePath() + " holds " + std::to_string(maps) +
                           " maps; at least " + std::to_string(kMinMaps) + " are needed" +
                           (maps == 0 ? ", so no match can start" : ", so the one map is played every time"));
    }
    // The prefix and the final full stop are added for the log alone; the returned lines carry
    // neither.
    for (const std::string& problem : problems) Engine::Log::Error(kLogPrefix + problem + ".");
    return problems;
}

void Matchmaker::CreateMatch() {
    GenerateMembers();
    if (UI::UIController* ui = UI::UIController::Instance()) {
        ui->ShowScreen<UI::Screens::MatchPrepareScreenUI>(
            std::make_shared<UI::Screens::MatchPrepareScreenUI::Parameters>(matchMembers));
    }
}

// Fills a local list and replaces the shared roster only at the end, so the previous match's
// members stay in place while the new ones are built.
void Matchmaker::GenerateMembers() {
    const float talentFragments =
        Global::TalentsManager().GetTotalValue(Talents::ETalentType::StartFragments);
    const Cards::CardsParameters* cards = Global::CardsParameters();
    const float initialFragments = cards != nullptr ? cards->InitialFragmets() : 0.0f;
    Ranks::RanksManager& ranks = Global::RanksManager();

    Members members;
    members.reserve(kMembers);
    auto player = std::make_shared<MatchMemberInfo>();
    player->Team = EMatchMemberTeam::Team1;
    player->Name = ranks.PlayerName();
    player->AvatarIndex = ranks.PlayerAvatarIndex();
    player->IsPlayer = true;
    // The talent bonus goes to the player alone: with 2 from talents and 3 initial, the player
    // starts with 5 and each bot with 3.
    player->Fragments = talentFragments + initialFragments;
    members.push_back(player);

    const MatchmakingParameters* matchmaking = Global::MatchmakingParameters();
    std::vector<std::string> names =
        Draw(matchmaking != nullptr ? matchmaking->Names() : std::vector<std::string>{}, kMembers - 1);
    std::vector<int> avatarPool;
    for (int index = 0; index < ranks.GetAvatarsCount(); ++index) {
        // Leaving the player's index out before the draw keeps it away from the bots even when a
        // short pool is reused.
        if (index != player->AvatarIndex) avatarPool.push_back(index);
    }
    std::vector<int> avatars = Draw(std::move(avatarPool), kMembers - 1);
    // Draw returns either the full nine or nothing, so this is true only when a pool was empty.
    if (names.size() < static_cast<std::size_t>(kMembers - 1) ||
        avatars.size() < static_cast<std::size_t>(kMembers - 1)) {
        Engine::Log::Error(std::string(kLogPrefix) +
                           "no bot names or no avatars besides the player's; bots " +
                           "are named \"Bot <n>\" and use avatar 0.");
    }

    for (int k = 0; k < kMembers - 1; ++k) {
        auto bot = std::make_shared<MatchMemberInfo>();
        // k from 0 to 3 gives the teammates in slots 1-4, k from 4 to 8 the opponents in slots
        // 5-9.
        bot->Team = k < kTeamSize - 1 ? EMatchMemberTeam::Team1 : EMatchMemberTeam::Team2;
        const auto slot = static_cast<std::size_t>(k);
        bot->Name = slot < names.size() ? names[slot] : "Bot " + std::to_string(k + 1);
        bot->AvatarIndex = slot < avatars.size() ? avatars[slot] : 0;
        bot->IsPlayer = false;
        bot->Fragments = initialFragments;
        members.push_back(bot);
    }
    matchMembers = std::move(members);
    playerMember = std::move(player);
}

// Only reads the saved progress; StartMatch stores the outcome.
int Matchmaker::ChooseMapIndex() {
    const std::vector<Maps::MapConfig>& maps = Maps();
    const int count = static_cast<int>(maps.size());
    if (count == 0) return -1;
    Saves::SavesManager& saves = Global::SavesManager();
    const int plays = saves.Plays();
    // With 4 maps, play counts 0 to 3 return maps 0 to 3 and a count of 4 goes on to the random
    // draw. A negative count also goes there instead of being used as an index.
    if (plays >= 0 && plays < count) return plays;

    int last = saves.LastMapIndex();
    if (last < 0 || last >= count) {
        const int clamped = std::clamp(last, 0, count - 1);
        Engine::Log::Warning(std::string(kLogPrefix) + "the saved lastMapIndex " + std::to_string(last) +
                             " lies outside the " + std::to_string(count) + " maps; it is read as " +
                             std::to_string(clamped) + ".");
        last = clamped;
    }
    std::vector<int> others;
    for (int index = 0; index < count; ++index) {
        if (&maps[static_cast<std::size_t>(index)] != &maps[static_cast<std::size_t>(last)])
            others.push_back(index);
    }
    if (others.empty()) return last;
    // The draw picks a position in `others`, not a map index: with 4 maps and map 2 played last,
    // the list is 0, 1, 3 and position 2 means map 3.
    return others[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(others.size())))];
}

void Matchmaker::StartMatch() {
    const int index = ChooseMapIndex();
    if (index < 0) {
        Engine::Log::Error(std::string(kLogPrefix) + Maps::MapsParameters::ResourcePath() +
                           " holds no map; the match cannot start.");
        return;
    }
    Saves::SavesManager& saves = Global::SavesManager();
    // Counted after the choice, which reads the old value: counting first would turn the initial 0
    // into 1 and the opening pass would skip map 0.
    saves.AddPlays();
    saves.SetLastMapIndex(index);
    // Passes the asset's own entry by reference, since maps are compared by address; a copy would
    // not match it.
    LaunchMap(Maps()[static_cast<std::size_t>(index)]);
    EventBus::MatchStarted.Invoke();
}

void Matchmaker::LaunchMap(const Maps::MapConfig& map) {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        Engine::Log::Error(std::string(kLogPrefix) + "no GameController in the boot scene; the map \"" +
                           map.Title() + "\" cannot be loaded.");
        return;
    }
    controller->LaunchMap(map);
}

// Call it once per match: the roster is kept afterwards, so a second call would double the
// winners' money and pay the rewards again.
void Matchmaker::EndMatch(EMatchMemberTeam winner) {
    if (!playerMember) {
        Engine::Log::Error(std::string(kLogPrefix) + "EndMatch without a match; nothing is paid.");
        return;
    }
    const bool team1Won = winner == EMatchMemberTeam::Team1;
    // Listeners run before the money rules, so they still see the amounts earned in play.
    EventBus::MatchEnded.Invoke(team1Won);
    if (UI::UIController* ui = UI::UIController::Instance()) ui->HideScreen<UI::Screens::GameplayScreenUI>();

    const MatchmakingParameters* matchmaking = Global::MatchmakingParameters();
    const int minMoney = matchmaking != nullptr ? matchmaking->MinMoneyReward() : 0;
    // The minimum comes before the doubling: with a minimum of 50 and 30 earned, a winner gets 100
    // and a loser 50. In the reverse order the winner would get 60. Assigning the field directly
    // raises no MoneyChanged.
    if (playerMember->Money < minMoney) playerMember->Money = minMoney;
    for (const std::shared_ptr<MatchMemberInfo>& member : matchMembers) {
        if (member->Team == winner) member->Money = Doubled(member->Money);
    }
    ReceiveRewards(team1Won);
    if (UI::UIController* ui = UI::UIController::Instance()) {
        ui->ShowScreen<UI::Screens::MatchResultsScreenUI>(
            std::make_shared<UI::Screens::MatchResultsScreenUI::Parameters>(winner));
    }
}

// Relies on EndMatch having checked playerMember and settled its money.
void Matchmaker::ReceiveRewards(bool isWinner) {
    Economy::CurrencyTypeExtensions::Add(Economy::ECurrencyType::Hard, playerMember->Money);
    Global::SavesManager().RanksData().AddPlayerPoints(playerMember->Exp);
    if (isWinner) Global::SavesManager().AddWin();
    const Members ordered = OrderedByKills();
    // The award does not depend on winning. On equal kills the player comes first, because slot 0
    // precedes the bots and the sort is stable.
    if (!ordered.empty() && ordered.front() == playerMember) Global::SavesManager().AddMVP();
}

Matchmaker::Members Matchmaker::OrderedByKills() {
    // Sorts a copy, because the slot order of the roster itself must not change.
    Members ordered = matchMembers;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Kill > b->Kill; });
    return ordered;
}

void Matchmaker::ResetForTests() {
    matchMembers.clear();
    playerMember.reset();
}

int Matchmaker::GetPlayerPlaceInCurrentMatch() {
    const Members ordered = OrderedByKills();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // With 5 kills for the player against bots on 8 and 5, the player is at index 1 and the
        // place is 2.
        if (ordered[i]->IsPlayer) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Works in stages that depend on their order: shuffle an offer, drop what the team cannot afford,
// perhaps give up one more card, then charge for what is left.
std::vector<const Cards::CardConfig*> Matchmaker::GenerateEnemyCards() {
    Cards::CardsManager& cards = Global::CardsManager();
    std::vector<const Cards::CardConfig*> kept = OrderByRandomKey(cards.GetRandomCards(cards.Team1Cards()));

    Members opponents;
    int budget = 0;
    for (const std::shared_ptr<MatchMemberInfo>& member : matchMembers) {
        if (member->Team != EMatchMemberTeam::Team2) continue;
        opponents.push_back(member);
        // Rounded down per member before adding: 2.7 and 1.5 give 3, not 4, since leftover
        // fractions cannot be joined to pay a whole fragment.
        budget += WholeFragments(*member);
    }
    // Going backwards lets a card be erased without shifting those still to be visited. With a
    // budget of 5 and prices 2, 4, 3, the 3 is kept, the 4 exceeds the remaining 2 and is dropped,
    // and the 2 is kept.
    for (std::size_t i = kept.size(); i-- > 0;) {
        if (budget < kept[i]->Shards()) {
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            budget -= kept[i]->Shards();
        }
    }

    const Cards::CardsParameters* parameters = Global::CardsParameters();
    const int maxCards = parameters != nullptr ? parameters->MaxCards() : 0;
    // The random value is drawn only when the number of kept cards equals the configured maximum.
    if (!kept.empty() && static_cast<int>(kept.size()) == maxCards &&
        Engine::Random::Value01() < kDropCheapestChance) {
        auto cheapest = std::min_element(
            kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->Shards() < b->Shards(); });
        kept.erase(cheapest);
    }

    // Summed after the cheapest card may have gone, so a card given up is not charged.
    int price = 0;
    for (const Cards::CardConfig* card : kept) price += card->Shards();
    for (int paid = 0; paid < price; ++paid) {
        // Rebuilt for each fragment, because a payment can take a member below 1: someone with 2.7
        // can pay twice and then drops out at 0.7.
        Members payers;
        for (const std::shared_ptr<MatchMemberInfo>& member : opponents) {
            if (member->Fragments >= 1.0f) payers.push_back(member);
        }
        if (payers.empty()) break;  // the budget above makes this unreachable
        payers[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(payers.size())))]
            ->SpendFragments(1.0f);
    }

    // Called even when nothing was affordable, passing an empty list for team 2.
    cards.UseCards(EMatchMemberTeam::Team2, kept);
    return kept;
}

}  // namespace Morvent::Matchmaking
