/*
 * Moves an object over the navigation mesh by tracking a surface point, the polygon under it and a
 * corridor of polygons leading to the destination. Plan fills the corridor; Advance pulls straight
 * corners through it, turns them into a velocity and a step, and lets MergeCorridor fit the
 * corridor to the polygons crossed. The transform follows the surface point, and a transform that
 * differs from the last one written makes the agent snap and plan again. A changed mesh version
 * goes through Attach first, because polygon references belong to the mesh they came from.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"

ENGINE_COMPONENT(Engine::NavMeshAgent)

namespace Engine {

namespace {

// Corners looked at while steering; past them the path goes on and no braking is due yet.
constexpr int kSteerCorners = 16;
constexpr int kMaxPathCorners = 256;
// A corner nearer than this (horizontally, units) counts as reached: steer for the next one.
constexpr float kCornerReached = 0.01f;
// Remaining path (units) at which the agent has arrived even with no stopping distance.
constexpr float kArrived = 1e-3f;
// Targets this close (units) count as the same destination.
constexpr float kSameDestination = 1e-4f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0, v.z};
}

// Length in three dimensions, so slopes count in full; zero for fewer than two corners.
float PathLength(const std::vector<Vector3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace

// ---- lifecycle

void NavMeshAgent::OnEnable() {
    velocity = {};
    velocityPending = false;
    World& world = World::Get();
    world.GetSystem<NavigationSystem>().Register(this);
    meshVersion = 0;  // attach afresh, so enabling always snaps the object to the mesh
    AttachToSystem();
}

void NavMeshAgent::OnDisable() {
    if (World* world = World::Current()) {
        if (NavigationSystem* system = world->FindSystem<NavigationSystem>()) system->Unregister(this);
    }
    ResetPath();
    velocity = {};
    velocityPending = false;
    placed = false;
}

void NavMeshAgent::AttachToSystem() {
    World* world = World::Current();
    if (!world) return;
    NavigationSystem& system = world->GetSystem<NavigationSystem>();
    std::shared_ptr<const NavMesh> current = system.SharedMesh();
    if (system.MeshVersion() != meshVersion) Attach(std::move(current), system.MeshVersion());
}

void NavMeshAgent::Attach(std::shared_ptr<const NavMesh> current, unsigned long long version) {
    mesh = std::move(current);
    meshVersion = version;
    poly = 0;
    placed = false;
    corridor.clear();
    if (!mesh) return;
    // A failed snap, like a null mesh, leaves hasDestination and `requested` set: the path is
    // gone, but FollowObject or a later Attach can plan it again.
    if (!SnapTo(GetTransform()->Position())) return;
    if (hasDestination && !Plan(requested)) ResetPath();
}

// ---- placement on the mesh

bool NavMeshAgent::SnapTo(const Vector3& objectPosition) {
    // The search starts at the surface below the object: with the object at y 2 and baseOffset 0.5
    // it looks around y 1.5.
    const Vector3 surfaceGuess = objectPosition - Vector3::Up() * baseOffset;
    if (!mesh || !mesh->FindNearest(surfaceGuess, NavigationSystem::kSearchHalfExtents, poly, position)) {
        poly = 0;
        placed = false;
        WarnOnce("no navigation mesh lies near its object, so it stands still");
        return false;
    }
    WriteObjectPosition();
    return true;
}

bool NavMeshAgent::FollowObject() {
    const Vector3 objectPosition = GetTransform()->Position();
    // Exact equality is enough because `written` is read back from the transform, so an untouched
    // object compares equal and the mesh search is skipped.
    if (placed && poly != 0 && objectPosition == written) return true;
    if (!SnapTo(objectPosition)) return false;
    if (hasDestination && !Plan(requested)) ResetPath();
    return true;
}

void NavMeshAgent::WriteObjectPosition() {
    Transform* t = GetTransform();
    t->SetPosition(position + Vector3::Up() * baseOffset);
    // Stores what the transform reports rather than the value passed in; if the two differed by
    // rounding, each FollowObject call would take it for an outside move.
    written = t->Position();
    placed = true;
}

void NavMeshAgent::WarnOnce(const char* what) {
    // One flag covers all messages, so the first problem also silences different ones until
    // SetDestination succeeds and clears it.
    if (warned) return;
    warned = true;
    Log::Warning("NavMeshAgent on \"" + Owner()->Name() + "\": " + what + ".");
}

// ---- destination and path

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!IsActiveAndEnabled()) return false;
    if (HasPath() && (target - requested).SqrMagnitude() <= kSameDestination * kSameDestination) return true;
    // The system may have a newer mesh than the last Advance saw; planning needs `mesh` and `poly`
    // to come from the same one.
    AttachToSystem();
    if (!mesh) {
        WarnOnce("there is no navigation mesh, so its destination is ignored");
        return false;
    }
    if (!FollowObject()) return false;
    if (!Plan(target)) {
        WarnOnce("no navigation mesh lies near its destination, so the destination is ignored");
        return false;
    }
    warned = false;
    return true;
}

// Needs a mesh and a valid `poly`. Members are written only after both searches succeed, so a
// failed call leaves the earlier path as it was.
bool NavMeshAgent::Plan(const Vector3& target) {
    NavPolyRef endPoly = 0;
    Vector3 end;
    if (!mesh->FindNearest(target, NavigationSystem::kSearchHalfExtents, endPoly, end)) return false;
    std::vector<NavPolyRef> path;
    const NavPathStatus status = mesh->FindPolygonPath(poly, position, endPoly, end, path);
    if (status == NavPathStatus::Invalid) return false;
    // The target lies outside the last polygon that can be reached, so the end is pulled onto that
    // polygon to keep destination and corridor in agreement.
    if (status == NavPathStatus::Partial) end = mesh->ClosestPointOnPolygon(path.back(), end);
    corridor = std::move(path);
    destination = end;
    // Keeps the raw target, not the snapped end: SetDestination compares against it, and planning
    // on another mesh starts from what was asked for.
    requested = target;
    hasDestination = true;
    partial = status == NavPathStatus::Partial;
    return true;
}

Vector3 NavMeshAgent::Destination() const {
    return hasDestination ? destination : GetTransform()->Position();
}

void NavMeshAgent::ResetPath() {
    corridor.clear();
    hasDestination = false;
    partial = false;
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
    std::vector<Vector3> corners;
    if (HasPath() && mesh) mesh->StraightPath(position, destination, corridor, kMaxPathCorners, corners);
    return corners;
}

float NavMeshAgent::RemainingDistance() const {
    return PathLength(PathCorners());
}

// The corridor after a move that crossed `visited` (the agent's old polygon first, its new one last): the
// polygons walked back from the new one to the furthest corridor polygon crossed, then the corridor beyond.
void NavMeshAgent::MergeCorridor(const std::vector<NavPolyRef>& visited) {
    // Scans the corridor from its far end for a polygon that was also visited. With corridor 1,2,3
    // and visited 1,5 the match is 1, and the result is 5,1,2,3; with visited 1,2 it is 2,3.
    int furthestPath = -1;
    int furthestVisited = -1;
    for (int i = static_cast<int>(corridor.size()) - 1; i >= 0 && furthestPath < 0; --i) {
        for (int j = static_cast<int>(visited.size()) - 1; j >= 0; --j) {
            if (corridor[static_cast<size_t>(i)] == visited[static_cast<size_t>(j)]) {
                furthestPath = i;
                furthestVisited = j;
            }
        }
    }
    if (furthestPath < 0) {
        // The move left the corridor entirely: plan again from where the agent is.
        if (!Plan(requested)) ResetPath();
        return;
    }
    std::vector<NavPolyRef> merged;
    merged.reserve(visited.size() + corridor.size());
    for (int j = static_cast<int>(visited.size()) - 1; j >= furthestVisited; --j) {
        merged.push_back(visited[static_cast<size_t>(j)]);
    }
    merged.insert(merged.end(), corridor.begin() + furthestPath + 1, corridor.end());
    corridor = std::move(merged);
}

// ---- motion

Vector3 NavMeshAgent::SteeringFor(const std::vector<Vector3>& corners) const {
    if (corners.size() < 2) return {};
    // A full list may have been cut at kSteerCorners, so its length says nothing about the end;
    // the distance then counts as infinite and braking is skipped.
    const bool seesEnd = static_cast<int>(corners.size()) < kSteerCorners;
    const float remaining = seesEnd ? PathLength(corners) : Mathf::Infinity;
    if (remaining <= stoppingDistance || remaining <= kArrived) return {};
    const Vector3* next = nullptr;
    for (size_t i = 1; i < corners.size() && !next; ++i) {
        if (Flat(corners[i] - position).Magnitude() > kCornerReached) next = &corners[i];
    }
    if (!next) return {};
    float s = std::max(speed, 0.0f);
    if (autoBraking && seesEnd) {
        // Highest speed that can still be shed over the distance left, v = sqrt(2ad). At
        // acceleration 8 with 0.25 units left it is 2; with 1 unit left it is 4, so a speed of 3.5
        // applies. The early return above keeps the distance positive.
        s = std::min(s, std::sqrt(2 * std::max(acceleration, 0.0f) * (remaining - stoppingDistance)));
    }
    return Flat(*next - position).Normalized() * s;
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    if (!IsActiveAndEnabled() || !HasPath() || !mesh) return {};
    std::vector<Vector3> corners;
    mesh->StraightPath(position, destination, corridor, kSteerCorners, corners);
    return SteeringFor(corners);
}

Vector3 NavMeshAgent::Velocity() const {
    if (!IsActiveAndEnabled()) return {};
    // A written value is readable at once, before the next Advance uses it.
    return velocityPending ? pendingVelocity : velocity;
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
    if (!IsActiveAndEnabled()) return;
    pendingVelocity = value;
    velocityPending = true;
}

void NavMeshAgent::SetStopped(bool value) {
    stopped = value;
    if (stopped) {
        velocity = {};
        velocityPending = false;
    }
}

void NavMeshAgent::Advance(const std::shared_ptr<const NavMesh>& current, unsigned long long version,
                           float delta) {
    if (version != meshVersion) Attach(current, version);
    // FollowObject is tested before `stopped`, so a stopped agent still snaps to the mesh after
    // its object was moved.
    if (!mesh || !FollowObject() || stopped) {
        velocity = {};
        velocityPending = false;
        return;
    }
    // The velocity below is divided by delta. Returning here also keeps a pending velocity for the
    // next advance that has time to use it.
    if (delta <= 0) return;

    Vector3 step;
    if (velocityPending) {
        // A written velocity moves the agent as given, whatever the path says.
        step = Flat(pendingVelocity) * delta;
        velocityPending = false;
    } else {
        std::vector<Vector3> corners;
        if (HasPath()) mesh->StraightPath(position, destination, corridor, kSteerCorners, corners);
        // Without a path the corners are empty and the steering is zero, so the agent coasts down:
        // at acceleration 8 and delta 0.1, 3.5 becomes 2.7.
        const Vector3 steered =
            Vector3::MoveTowards(Flat(velocity), SteeringFor(corners), acceleration * delta);
        step = steered * delta;
        // Never past the end of the path.
        if (!corners.empty() && static_cast<int>(corners.size()) < kSteerCorners) {
            float flatRemaining = 0;
            for (size_t i = 1; i < corners.size(); ++i)
                flatRemaining += Flat(corners[i] - corners[i - 1]).Magnitude();
            const float length = step.Magnitude();
            // Scales the step to end at the last corner: a step of 0.5 with 0.2 left is multiplied
            // by 0.4.
            if (length > flatRemaining && length > 0) step = step * (flatRemaining / length);
        }
    }
    if (step.SqrMagnitude() <= 1e-12f) {
        velocity = {};
        return;
    }

    Vector3 reached;
    std::vector<NavPolyRef> visited;
    if (!mesh->MoveAlongSurface(poly, position, position + step, reached, visited)) {
        velocity = {};
        return;
    }
    poly = visited.back();
    float surface = reached.y;
    if (!mesh->SurfaceHeight(poly, reached, surface)) surface = mesh->ClosestPointOnPolygon(poly, reached).y;
    reached.y = surface;
    // Measured from the motion made, so a boundary that blocks the step also lowers the speed
    // steering continues from. It must be computed before `position` is overwritten.
    velocity = (reached - position) / delta;
    position = reached;
    // Runs after `poly` and `position` are updated, because MergeCorridor may plan again from
    // them.
    if (HasPath()) MergeCorridor(visited);
    WriteObjectPosition();
}

}  // namespace Engine
