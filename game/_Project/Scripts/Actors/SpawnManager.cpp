/*
 * Deals out spawn transforms per team from a shrinking list of unused points, refilled from the
 * authored list once it is empty. Creation publishes the component through a static reference, so
 * its callers share one cycle per team. Destruction withdraws that reference.
 */
#include "_Project/Scripts/Actors/SpawnManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Quenra::Vexhold::SpawnManager)

namespace Quenra::Vexhold {

void SpawnManager::OnCreate() {
    instance = Engine::Ref<SpawnManager>(this);
}

void SpawnManager::OnDestroy() {
    // The check keeps a manager that is destroyed late from clearing the reference of a newer one.
    if (instance.Get() == this) instance.Reset();
}

Engine::Transform* SpawnManager::GetSpawnPoint(int teamID) {
    if (teamID < 0 || teamID >= static_cast<int>(sides.size()) || sides[teamID].points.empty()) {
        Engine::Log::Error("SpawnManager has no spawn points for team " + std::to_string(teamID) +
                           ": author at least one point in sides[" + std::to_string(teamID) + "].");
        return nullptr;
    }
    SpwanPoint& side = sides[teamID];
    if (side.freePoints.empty()) {
        // A new cycle: every point once, ordered by a fresh random key each (ties keep authored order).
        std::vector<std::pair<float, Engine::Ref<Engine::Transform>>> keyed;
        for (const auto& point : side.points) keyed.emplace_back(Engine::Random::Value01(), point);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : keyed) side.freePoints.push_back(std::move(entry.second));
    }
    // With three free points the pick must be 0, 1 or 2, since it indexes the list directly.
    const int pick = Engine::Random::Range(0, static_cast<int>(side.freePoints.size()));
    Engine::Ref<Engine::Transform> point = side.freePoints[static_cast<std::size_t>(pick)];
    side.freePoints.erase(side.freePoints.begin() + pick);
    // A destroyed point has already used up its turn here, and it returns with the next cycle
    // because `points` still lists it.
    if (point.Get() == nullptr) {
        Engine::Log::Error("SpawnManager: a spawn point of team " + std::to_string(teamID) +
                           " no longer exists.");
    }
    return point.Get();
}

}  // namespace Quenra::Vexhold
