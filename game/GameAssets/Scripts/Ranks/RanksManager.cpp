/*
 * Turns the saved rank points into a rank, a progress fraction and a leaderboard place by
 * measuring them against the authored parameters, and passes name, avatar and point changes on to
 * the progress record. Initialize has to run first: until it has taken the parameters, lookups
 * give no rank, place 0 and no avatars. The name and avatar setters write the record before
 * raising their bus event, so a listener that reads back gets the new value.
 */
#include "GameAssets/Scripts/Ranks/RanksManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RankConfig.h"
#include "GameAssets/Scripts/Ranks/RanksData.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace Morvent::Ranks {

namespace {

// Gives the callers' conditional expression a reference on both sides; a vector returned by value
// would make it copy the table, and GetRank would return a pointer into that short-lived copy.
const std::vector<RankConfig>& NoRanks() {
    static const std::vector<RankConfig> none;
    return none;
}

}  // namespace

RanksManager::~RanksManager() {
    EventBus::MatchStarted.RemoveListener(this, &RanksManager::OnMatchStarted);
}

void RanksManager::Initialize() {
    Engine::Log::Info("Start-up: initialising RanksManager.");
    parameters = Global::RanksParameters();
    if (parameters == nullptr) {
        Engine::Log::Error("RanksManager: no " + RanksParameters::ResourcePath() +
                           "; every player has rank 0 and no avatars until the asset is added.");
    }
    // Removing before adding keeps a single subscription when Initialize runs again.
    EventBus::MatchStarted.RemoveListener(this, &RanksManager::OnMatchStarted);
    EventBus::MatchStarted.AddListener(this, &RanksManager::OnMatchStarted);
}

RanksData& RanksManager::Data() {
    return Global::SavesManager().RanksData();
}

int RanksManager::PlayerPoints() {
    return Data().PlayerPoints();
}

const std::string& RanksManager::PlayerName() {
    return Data().PlayerName();
}

int RanksManager::PlayerAvatarIndex() {
    const int saved = Data().PlayerAvatarIndex();
    if (IsAvatarIndexValid(saved)) return saved;
    // Only the returned value falls back to 0; the record keeps the bad index until another avatar
    // is stored.
    if (reportedAvatarIndex != saved) {
        reportedAvatarIndex = saved;
        Engine::Log::Error("RanksManager: the saved avatar index " + std::to_string(saved) +
                           " is outside the " + std::to_string(GetAvatarsCount()) +
                           " avatars; avatar 0 is shown.");
    }
    return 0;
}

const RankConfig* RanksManager::GetRank(int playerPoints, int& number, bool& isMax) const {
    const std::vector<RankConfig>& ranks = parameters != nullptr ? parameters->Ranks() : NoRanks();
    if (ranks.empty()) {
        Engine::Log::Error("RanksManager: the rank table is empty; " + RanksParameters::ResourcePath() +
                           " needs at least one rank.");
        number = 0;
        isMax = true;
        return nullptr;
    }
    // The loop stops before the last rank, so that rank's MaxPoints is never compared. With three
    // ranks bounded at 100 and 250, 100 points fail the first test and pass the second, giving
    // number 2; 250 points pass neither and fall through to number 3 with isMax true.
    const int last = static_cast<int>(ranks.size()) - 1;
    for (int i = 0; i < last; ++i) {
        if (playerPoints < ranks[static_cast<size_t>(i)].MaxPoints()) {
            number = i + 1;
            isMax = false;
            return &ranks[static_cast<size_t>(i)];
        }
    }
    number = last + 1;
    isMax = true;
    return &ranks.back();
}

float RanksManager::GetRankProgress(float playerPoints) const {
    const std::vector<RankConfig>& ranks = parameters != nullptr ? parameters->Ranks() : NoRanks();
    if (ranks.size() < 2) return 1.0f;
    for (size_t i = 0; i + 1 < ranks.size(); ++i) {
        const float upper = static_cast<float>(ranks[i].MaxPoints());
        // Written as a negated "less than" so that a NaN also moves on and ends at the final 1.
        if (!(playerPoints < upper)) continue;
        // A rank begins at the previous rank's bound, the first one at 0. With bounds 100 and 250,
        // 175 points give (175 - 100) / (250 - 100) = 0.5.
        const float lower = i == 0 ? 0.0f : static_cast<float>(ranks[i - 1].MaxPoints());
        // Guards the division below; it is met when the first bound is 0 and the points are
        // negative.
        if (lower == upper) return 0.0f;
        return Engine::Mathf::Clamp01((playerPoints - lower) / (upper - lower));
    }
    return 1.0f;
}

int RanksManager::GetPlayerPlace(int playerPoints) const {
    if (parameters == nullptr) return 0;
    const float maxPlace = static_cast<float>(parameters->MaxPlace());
    float t = 0.0f;
    if (parameters->MaxPoints() > 0) {
        t = Engine::Mathf::Clamp01(static_cast<float>(playerPoints) /
                                   static_cast<float>(parameters->MaxPoints()));
    } else {
        Engine::Log::Error("RanksManager: maxPoints of " + RanksParameters::ResourcePath() +
                           " must be above 0; the place jumps from maxPlace to 1.");
        t = playerPoints > 0 ? 1.0f : 0.0f;
    }
    // Linear blend from maxPlace to 1, and the cast drops the fraction. With maxPlace 1000 and
    // maxPoints 500, 100 points give t = 0.2 and 1000 - 999 * 0.2 = 800.2, so place 800.
    const float place = maxPlace + (1.0f - maxPlace) * t;
    return static_cast<int>(place);
}

void RanksManager::AddPoints(int value) {
    Data().AddPlayerPoints(value);
}

int RanksManager::GetAvatarsCount() const {
    return parameters != nullptr ? static_cast<int>(parameters->Avatars().size()) : 0;
}

bool RanksManager::IsAvatarIndexValid(int avatarIndex) const {
    return avatarIndex >= 0 && avatarIndex < GetAvatarsCount();
}

std::shared_ptr<Engine::Sprite> RanksManager::GetAvatarSprite(int avatarIndex) const {
    // Must precede the fallback to avatar 0, which needs at least one entry. It also covers null
    // parameters, since the count is then 0, so the dereference at the end is reached only with
    // parameters set.
    if (GetAvatarsCount() == 0) {
        Engine::Log::Error("RanksManager: " + RanksParameters::ResourcePath() + " lists no avatars.");
        return nullptr;
    }
    if (!IsAvatarIndexValid(avatarIndex)) {
        Engine::Log::Error("RanksManager: avatar index " + std::to_string(avatarIndex) + " is outside the " +
                           std::to_string(GetAvatarsCount()) + " avatars; avatar 0 is shown.");
        avatarIndex = 0;
    }
    return parameters->Avatars()[static_cast<size_t>(avatarIndex)].Get();
}

void RanksManager::SetPlayerName(std::string name) {
    Data().SetPlayerName(std::move(name));
    EventBus::PlayerNameChanged.Invoke();
}

void RanksManager::SetPlayerAvatar(int avatarIndex) {
    // Refused instead of replaced by 0 as in GetAvatarSprite, so a bad index cannot overwrite the
    // player's saved choice.
    if (!IsAvatarIndexValid(avatarIndex)) {
        Engine::Log::Error("RanksManager: avatar index " + std::to_string(avatarIndex) + " is outside the " +
                           std::to_string(GetAvatarsCount()) + " avatars; the avatar is not changed.");
        return;
    }
    Data().SetPlayerAvatar(avatarIndex);
    EventBus::PlayerAvatarChanged.Invoke();
}

void RanksManager::OnMatchStarted() {
    // A copy that AddPoints does not touch, so current points minus StoredPoints is the change
    // since the match started.
    storedPoints = Data().PlayerPoints();
}

}  // namespace Morvent::Ranks
