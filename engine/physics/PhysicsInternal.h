#pragma once
// Private to the physics module (included only by its .cpp files): the Bullet side of the physics world.
//
// Map: 1. conversions; 2. records kept per collider, body and joint; 3. the world implementation.
//
// Every collider present in the world has a ColliderRecord. Non-trigger box, sphere and capsule colliders
// under a rigid body in the world are children of that body's compound shape; every other collider
// (static, trigger, mesh, capsule mover) has its own collision object. Structural changes (adding and
// removing colliders and bodies) only queue work; Flush() applies it before any step, query or move, so
// destructors never touch transforms.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class CapsuleMover;
class CharacterJoint;
class Rigidbody;
class SceneObject;

// ---- 1. Conversions ----

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// ---- 2. Records ----

struct BodyRecord;

// The collider's shape in world units (scale applied), in its shape frame.
struct ShapeDims {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vector3 halfExtents;    // box
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the distance between the cap centres
    int axis = 1;           // capsule
    Vector3 meshScale{1, 1, 1};
    bool degenerate = false;  // zero scale or no usable geometry: touches nothing
};

struct ColliderRecord {
    // A map's colliders come and go by the thousand: their records come from the engine's block pool.
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PoolRelease(block, size); }

    class PhysicsWorldImpl* impl = nullptr;
    Collider* collider = nullptr;
    CapsuleMover* mover = nullptr;  // when the collider is a capsule mover
    uint64_t id = 0;
    int layer = 0;
    bool trigger = false;
    bool mesh = false;
    bool queued = false;   // waiting in the flush queue for a home
    bool removed = false;  // out of the simulation; the entry goes at the next flush (collider is null)

    BodyRecord* body = nullptr;                      // compound it belongs to
    std::unique_ptr<btCollisionObject> object;       // own collision object (not in a compound)
    std::unique_ptr<btCollisionShape> shape;         // the shape in world units
    std::unique_ptr<btCollisionShape> meshUnscaled;  // the mesh's own shape when `shape` scales it
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<Vector3> meshVertices;  // local, unscaled
    std::vector<int> meshIndices;
    btTransform childLocal = btTransform::getIdentity();   // in the body's centre-of-mass frame
    btTransform objectLocal = btTransform::getIdentity();  // in the body's object frame
    float volume = 0;                                      // m^3, weights the body's mass
    ShapeDims dims;

    // What the shape was built from, to notice changes at each sync.
    unsigned shapeVersion = ~0u;
    Vector3 builtScale{1, 1, 1};
    Vector3 lastPosition;
    Quaternion lastRotation;
    Rigidbody* attachedAtSync = nullptr;
    // The collider transform's pose stamp when the record last followed it: while it stays the same the
    // collider has not moved and its sync is skipped.
    std::uint64_t syncedStamp = 0;
    bool moves = false;  // its transform changed after it was first synced

    // World pose of the shape frame as the simulation holds it.
    btTransform WorldTransform() const;
    // The attached rigid body this record reports (the body of its compound, or the attached body of a
    // separate trigger or mesh), or null.
    Rigidbody* ReportedBody() const;
    bool IsStatic() const { return !body && !mover; }
    // A static shape (or static trigger) with no rigid body above it: its sync depends only on its own
    // transform, layer, shape and place in the hierarchy, so it is looked at only when one of those may
    // have changed.
    // One that has been seen to move (a shape carried by an object without a body) is synced at every
    // step instead, so its moves do not send all the others through a sync.
    bool Resting() const { return !body && !mover && !attachedAtSync && !queued && !removed && !moves; }
};

struct JointRecord {
    class PhysicsWorldImpl* impl = nullptr;
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;
    unsigned generationA = 0;
    unsigned generationB = 0;
    unsigned settingsVersion = ~0u;
    bool restTaken = false;
    // Rest frames in each object's local space (unscaled): where the joint frame sits on A and on B (or in
    // the world when there is no connected body).
    Vector3 frameAPosition;
    Quaternion frameARotation;
    Vector3 frameBPosition;
    Quaternion frameBRotation;
    Ref<Rigidbody> restConnected;  // the connected body the rest frames were taken for
};

struct BodyRecord {
    class PhysicsWorldImpl* impl = nullptr;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;          // shape of a body with no colliders (never collides)
    std::vector<ColliderRecord*> children;               // ascending id
    btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object frame
    bool inWorld = false;
    bool dirty = true;  // compound or mass properties need rebuilding
    bool kinematic = false;
    unsigned generation = 1;  // bumped whenever the Bullet body is rebuilt (joints follow)
    // Pose written to the transform after the last step, to tell a teleport from our own write.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    bool hasWritten = false;
    // The transform's pose stamp at the last write or sync: while it stays the same nobody moved it.
    std::uint64_t syncedStamp = 0;
    // The world pose this record last wrote to the transform, while the transform holds that write: the
    // same write again with the stamp unchanged would change nothing, so a resting body is not rewritten.
    Vector3 lastWritePosition;
    Quaternion lastWriteRotation;
    bool holdsWrite = false;
    // The last two step poses of the object, for interpolation.
    btTransform previousPose = btTransform::getIdentity();
    btTransform currentPose = btTransform::getIdentity();
    // Their rotations when known (kept with the poses by the step's writes), so a body at rest does not
    // convert its poses again at every interpolation.
    btQuaternion previousRotation = btQuaternion::getIdentity();
    btQuaternion currentRotation = btQuaternion::getIdentity();
    bool rotationsKnown = false;
    // The object pose last derived from the simulation's pose, with what it was derived from (bit for
    // bit): a resting body's pose is not derived again.
    btTransform poseSource = btTransform::getIdentity();
    btTransform derivedPose = btTransform::getIdentity();
    btQuaternion derivedRotation = btQuaternion::getIdentity();
    Vector3 derivedPosition;
    Quaternion derivedQuaternion;
    bool poseDerived = false;
    btVector3 preStepVelocity{0, 0, 0};
    int childLayerBits = 0;
    // A kinematic body's last save when it was made standing still (the pose, the step, the velocities it
    // gave): saving again standing at that pose with that step gives the same, so it is skipped.
    btTransform savedPose = btTransform::getIdentity();
    btVector3 savedLinear{0, 0, 0};
    btVector3 savedAngular{0, 0, 0};
    btScalar savedStep = 0;
    bool saved = false;

    btTransform ObjectPose() const { return body->getWorldTransform() * principal.inverse(); }
};

// ---- 3. The world ----

class PhysicsWorldImpl {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    // Structure.
    void AddCollider(Collider* collider);
    void RemoveCollider(ColliderRecord* record);
    void AddBody(Rigidbody* rb);
    void RemoveBody(BodyRecord* record);
    void AddJoint(CharacterJoint* joint);
    void RemoveJoint(JointRecord* record);
    void InvalidateBody(Rigidbody* rb);  // mass or settings changed: rebuild at the next flush
    void ApplyBodySettings(BodyRecord* record);
    // Follows the body's transform now (teleport of a dynamic body, pose of a kinematic one).
    void SyncBody(BodyRecord* record);

    // Applies queued structural work (homes for new colliders, compound rebuilds, joints).
    void Flush();
    // Flush, then poses, layers and scales of every record from the transforms.
    void SyncAll();
    void Step(float dt);
    void Interpolate();

    // The mover's own pose was written by Move.
    void PlaceMover(ColliderRecord* record, const Vector3& shapePosition);

    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
        return ((collisionRows[a] >> b) & 1u) != 0;
    }
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // The collision objects that can be awake (bodies, triggers, movers) in the world's own order. Static
    // shapes enter at rest and nothing wakes them (only bodies are ever activated), so the step's passes
    // over every object would skip them: these passes visit only these objects.
    const std::vector<btCollisionObject*>& AwakeObjects();
    // Saves a kinematic body's state for the step (its velocity from the last pose), unless it stands
    // where it was saved last with the same step and velocities: that save would change nothing.
    static void SaveKinematic(btRigidBody* body, btScalar step);

    ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex) const;
    // Appends the query-visible collider records of a collision object.
    void ExpandObject(const btCollisionObject* object, std::vector<ColliderRecord*>& out) const;
    static bool QueryVisible(const ColliderRecord* record);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;  // outlives the world, which points at it
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    uint32_t collisionRows[kLayerCount];
    std::string layerNames[kLayerCount];

    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // ascending id; removed entries until Flush
    size_t removedColliders = 0;
    std::vector<std::unique_ptr<BodyRecord>> bodies;   // enabling order
    std::vector<std::unique_ptr<JointRecord>> joints;  // enabling order
    std::vector<ColliderRecord*> homeless;             // waiting for Flush
    // Removed colliders whose own collision object is still in the simulation until the next Flush.
    std::vector<ColliderRecord*> droppedObjects;
    // Dynamic bodies in write order (parents before children), rebuilt after the body set, a body's
    // kind or the hierarchy changed.
    std::vector<BodyRecord*> writeOrder;
    bool writeOrderStale = true;
    std::uint64_t writeOrderEpoch = 0;
    const std::vector<BodyRecord*>& WriteOrder();
    std::vector<BodyRecord*> interpolated;  // the bodies Interpolate writes (kept for its capacity)
    bool structureDirty = false;
    // Scratch lists of the queries, kept for their capacity (a query never runs inside another).
    std::vector<const btCollisionObject*> queryObjects;
    std::vector<ColliderRecord*> queryRecords;
    std::vector<ColliderRecord*> sweepRecords;
    std::vector<const btDbvtNode*> rayStack;    // nodes still to visit in a ray query's tree walk
    std::vector<ColliderRecord*> awakeRecords;  // records whose own object can be awake (triggers, movers)
    std::vector<btCollisionObject*> awakeObjects;
    bool awakeStale = true;  // a collision object entered or left the world (indices move)
    // The records synced at every step (those not resting), ascending id, and what the resting ones were
    // last synced against: while the hierarchy, the layers and every watched (resting) transform stay as
    // they were, no resting shape changed and no structural work was applied, a resting record's sync
    // would do nothing and is skipped.
    std::vector<ColliderRecord*> following;
    bool restingStale = true;
    std::uint64_t restingHierarchy = 0;
    std::uint64_t restingLayers = 0;
    std::uint64_t restingPoses = 0;

    // Contact and trigger pairs touching after the last step, ascending (lower id, higher id). A pair
    // that still touches keeps its entry.
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairState {
        Ref<Collider> a, b;
        Ref<SceneObject> objectA, objectB, bodyObjectA, bodyObjectB;
        bool trigger = false;
        // Whether objectA, bodyObjectA, objectB and bodyObjectB have a component that hears the pair
        // (enabled or not), as found in hierarchy epoch `hearersEpoch` (components come and go with it).
        bool hears[4] = {};
        std::uint64_t hearersEpoch = 0;
    };
    struct ActivePair {
        PairKey key;
        PairState state;
    };
    std::vector<ActivePair> activePairs;

    // The step's touching points and pairs, and the events they make (kept for their capacity).
    struct Touch {
        PairKey key;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        bool trigger = false;
        ContactPoint point;  // normal toward a; contacts only
    };
    struct Touching {
        PairKey key;
        ColliderRecord* a = nullptr;  // lower id
        ColliderRecord* b = nullptr;
        bool trigger = false;
        std::uint32_t first = 0, count = 0;  // its points in touchPoints
    };
    enum class PairEvent { Enter, Stay, Exit };
    struct PairEventRecord {
        PairEvent kind = PairEvent::Stay;
        bool exited = false;      // its state is in exitedPairs (else in activePairs)
        std::uint32_t state = 0;  // index of its state
        std::uint32_t touching = 0;
        // Taken before any delivery (receivers may change velocities).
        Vector3 normal, velocityA, velocityB;  // toward side a; a's and b's velocities
    };
    std::vector<Touch> touches;  // in finding (manifold) order
    // The keys of the last step's touches in finding order, and the order that sorts them by key (then
    // finding): the same keys in the same order sort the same way, so a resting scene sorts nothing.
    std::vector<PairKey> touchKeys;
    std::vector<std::uint32_t> touchOrder;
    std::vector<Touching> touching;
    std::vector<ContactPoint> touchPoints;
    std::vector<ActivePair> nextPairs;
    std::vector<PairState> exitedPairs;
    std::vector<PairEventRecord> pairEvents;

private:
    void Home(ColliderRecord* record);
    void RebuildShape(ColliderRecord* record);
    void MakeStandalone(ColliderRecord* record);
    void DropStandalone(ColliderRecord* record);
    void DropRemoved();
    void DetachFromBody(ColliderRecord* record);
    void RebuildBody(BodyRecord* record);
    void RemoveBodyFromWorld(BodyRecord* record);
    void DetachJoints(BodyRecord* record);
    void SyncJoints();
    void BuildJoint(JointRecord* record);
    void SyncRecord(ColliderRecord* record);
    bool RestingMayHaveChanged() const;
    void SyncEveryRecord();
    void WriteBodies();
    void WritePose(BodyRecord* record, const Vector3& position, const Quaternion& rotation);
    void RecordWrite(BodyRecord* record);
    void DeliverContacts();
    void CollectTouches();
    void ComparePairs();
    int ObjectFlagsFor(const ColliderRecord* record) const;
};

// The world's implementation, or null when no world or no physics world exists yet.
PhysicsWorldImpl* CurrentPhysics();
// The running world's implementation, created on first use.
PhysicsWorldImpl& RequirePhysics();

// The rigid body on `object` itself, marked ones included, or null.
Rigidbody* BodyOn(const SceneObject* object);

// Primitive shapes from the engine's block pool (PooledShapes.cpp). The capsule's axis is 0 x, 1 y, 2 z;
// `cylinder` is the distance between its cap centres.
std::unique_ptr<btCollisionShape> NewBoxShape(const btVector3& halfExtents);
std::unique_ptr<btCollisionShape> NewSphereShape(float radius);
std::unique_ptr<btCollisionShape> NewCapsuleShape(int axis, float radius, float cylinder);

// World dimensions of a collider shape under a world scale.
void ComputeDims(const ColliderShape& shape, const Vector3& scale, ShapeDims& dims);

// A collider's shape placed in the world, for the narrow phase of queries (PhysicsQueries.cpp).
struct WorldShape {
    Vector3 position;
    Quaternion rotation;
    ShapeDims dims;
    const std::vector<Vector3>* vertices = nullptr;  // mesh, local and unscaled
    const std::vector<int>* indices = nullptr;
    const btBvhTriangleMeshShape* bvh = nullptr;  // mesh acceleration when the world built one
};
WorldShape ShapeOfRecord(const ColliderRecord& record);
// From the collider's current transform.
WorldShape ShapeOfCollider(const Collider& collider);
// First entry of the ray (unit `direction`) into the shape within maxDistance; false when it misses or
// the origin lies inside. Meshes count front sides only.
bool RayShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
              float& distance, Vector3& normal);
// Nearest point of the shape to `point` (the point itself when inside). For meshes only triangles whose
// bounds come within `searchRadius` are looked at when an acceleration structure exists; `found` is false
// when none was.
Vector3 ClosestOnShape(const WorldShape& shape, const Vector3& point, float searchRadius, bool& found);
// Validates mesh indices: a multiple of three, all in range, at least one triangle.
bool MeshUsable(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

}  // namespace Engine
