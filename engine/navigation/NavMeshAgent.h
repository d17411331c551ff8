#pragma once
// A navigation agent: walks its scene object along paths on the current map's navigation mesh, keeping
// the object on the surface (plus baseOffset). It accelerates toward its desired velocity, slows ahead of
// the end of its path and comes to rest within stoppingDistance of it. It never rotates its object (the
// game's turning code owns rotation; updateRotation and angularSpeed are only stored), takes no part in
// physics and does not avoid other agents.
//
// Agents advance after the per-frame calls (frame step 5a) by the frame time, in the order they were
// enabled, so destinations, speeds and velocities set in a per-frame call apply in that frame. Paths are
// planned synchronously inside SetDestination. A disabled agent (or one on an inactive object) does not
// move, reads zero velocity and ignores destination and velocity writes; when enabled it snaps its object
// to the nearest mesh point. Moving the object by other means is allowed: the agent notices at its next
// advance, snaps to the mesh there and re-plans to its destination.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;

    // ---- Authored
    float speed = 3.5f;             // units/s; the most the agent steers at (read and write at any time)
    float angularSpeed = 120.0f;    // degrees/s; stored only
    float acceleration = 8.0f;      // units/s^2; how fast the velocity changes toward the desired one
    float stoppingDistance = 0.0f;  // units of remaining path at which the agent stops steering
    bool autoBraking = true;        // slow down ahead of the end so the agent stops there
    float radius = 0.5f;            // units; stored (the mesh is baked for its own agent radius)
    float height = 2.0f;            // units; stored
    float baseOffset = 0.0f;        // units the object stands above the surface point
    bool updateRotation = true;     // stored only: the agent never turns its object

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("angularSpeed", angularSpeed);
        v("acceleration", acceleration);
        v("stoppingDistance", stoppingDistance);
        v("autoBraking", autoBraking);
        v("radius", radius);
        v("height", height);
        v("baseOffset", baseOffset);
        v("updateRotation", updateRotation);
    }

    // ---- Destination and path
    // Plans a path to `target` at once. An off-mesh target snaps to the nearest mesh point within the
    // system's search box; an unreachable one gives a partial path to the nearest reachable point. Setting
    // a target within 1e-4 of the last one set keeps the current path and motion (cheap every frame).
    // Returns false and changes nothing when the agent is disabled or inactive, there is no mesh, the agent
    // is off the mesh, or no mesh point lies near `target`.
    bool SetDestination(const Vector3& target);
    // The point actually steered to (snapped, or the end of a partial path); the object's own position
    // while no destination is set.
    Vector3 Destination() const;
    // Drops the path and the destination; the agent then slows to a stop.
    void ResetPath();
    bool HasPath() const { return hasDestination && !corridor.empty(); }
    bool IsPathPartial() const { return HasPath() && partial; }
    // Always false: paths are planned synchronously.
    bool PathPending() const { return false; }
    // Length of the path corners from the agent to the destination; 0 without a path.
    float RemainingDistance() const;
    // The path corners from the agent's surface point to the destination (both included); empty without
    // a path.
    std::vector<Vector3> PathCorners() const;

    // ---- Motion
    // Horizontal steering velocity toward the next path corner at `speed`, slowed by braking (with
    // autoBraking) and zero within stoppingDistance of the end, without a path, or when disabled.
    Vector3 DesiredVelocity() const;
    // The agent's velocity: the motion of its last advance (along the surface, so y follows slopes), or the
    // value written since. Zero when disabled.
    Vector3 Velocity() const;
    // Replaces the velocity for the next advance: the agent moves by it (its horizontal part, kept on the
    // mesh, sliding along the boundary), and steering continues from the motion made.
    void SetVelocity(const Vector3& value);
    // Stopped: no motion and zero velocity, the path kept; false resumes from rest.
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value);
    // Whether the agent stands on a mesh polygon (it has found the mesh near its object).
    bool IsOnNavMesh() const { return mesh && poly != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    // Called by the system with its current mesh at step 5a.
    void Advance(const std::shared_ptr<const NavMesh>& current, unsigned long long version, float delta);
    void Attach(std::shared_ptr<const NavMesh> current, unsigned long long version);
    void AttachToSystem();
    // Snaps to the mesh near the object when the object was moved by others (or never placed). Returns
    // true when the agent stands on the mesh afterwards.
    bool FollowObject();
    bool SnapTo(const Vector3& objectPosition);
    void WriteObjectPosition();
    bool Plan(const Vector3& target);
    void MergeCorridor(const std::vector<NavPolyRef>& visited);
    Vector3 SteeringFor(const std::vector<Vector3>& corners) const;
    void WarnOnce(const char* what);

    // ---- Runtime (not saved)
    std::shared_ptr<const NavMesh> mesh;  // the mesh the agent is attached to
    unsigned long long meshVersion = 0;   // the system's mesh version at attachment; 0: not attached
    NavPolyRef poly = 0;                  // polygon under the agent; 0: off the mesh
    Vector3 position;                     // surface point under the agent
    Vector3 written;                      // object position the agent wrote last
    bool placed = false;                  // `written` is valid
    std::vector<NavPolyRef> corridor;     // polygons from the agent's to the destination's
    Vector3 destination;                  // surface point steered to
    Vector3 requested;                    // target given to the last successful SetDestination
    bool hasDestination = false;
    bool partial = false;
    Vector3 velocity;
    Vector3 pendingVelocity;
    bool velocityPending = false;
    bool stopped = false;
    bool warned = false;
};

}  // namespace Engine
