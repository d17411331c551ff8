#pragma once
// The spawn points of a map scene, one list per team id, handed out so that every point of a side is used
// once before any point repeats. The first point of a new cycle may equal the last one of the previous.
// Precondition of GetSpawnPoint: `sides` has an entry with at least one point for every team id in use
// (a missing one is logged and gives nullptr).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"

namespace Quenra::Vexhold {

class SpawnManager : public Engine::Component {
public:
    struct SpwanPoint {
        template <class V>
        void Fields(V& v) {
            v("points", points);
        }

        // Authored.
        std::vector<Engine::Ref<Engine::Transform>> points;
        // Runtime: points not yet handed out in the current cycle.
        std::vector<Engine::Ref<Engine::Transform>> freePoints;
    };

    SpawnManager() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("spawnRadius", spawnRadius);
        v("respawnDelay", respawnDelay);
        v("sides", sides);
    }

    // The scene's spawn manager, the one created last; nullptr when none.
    static SpawnManager* Instance() { return instance.Get(); }

    // A point of the team's side not yet handed out in this cycle, drawn uniformly; a new cycle starts
    // with the side's points in a fresh random order.
    Engine::Transform* GetSpawnPoint(int teamID);

    std::vector<SpwanPoint>& Sides() { return sides; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Authored.
    float spawnRadius = 5.0f;       // carried, not read
    float respawnDelay = 5.0f;      // carried, not read
    std::vector<SpwanPoint> sides;  // indexed by team id

    static inline Engine::Ref<SpawnManager> instance;
};

}  // namespace Quenra::Vexhold
