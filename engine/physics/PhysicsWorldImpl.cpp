// The Bullet side of the physics world.
//
// Map: 1. filters (broadphase pairs, compound children); 2. construction; 3. structure (records, homes,
// compound bodies, joints); 4. per-step sync from transforms; 5. the step and writing poses back;
// 6. contact and trigger delivery (a. the touching pairs, b. compared with the last step's, c. delivered).

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// The user index on a Bullet object says what its user pointer holds: a ColliderRecord under this
// tag, a BodyRecord under the next one. MakeStandalone and RebuildBody set index and pointer
// together, and the casts in SideOf, RecordOf and ExpandObject rest on that pairing.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;
// Contact points farther apart than this (m) do not count as touching.
constexpr float kContactOffset = 0.01f;
// Tolerances (m, and quaternion components) for noticing that a body's child collider moved locally.
constexpr float kLocalPoseTolerance = 1e-4f;

// Null is a valid argument, so callers can hand over the body of a separate collider, which has
// none, and get false.
bool IsDynamic(const BodyRecord* b) {
    return b && b->inWorld && !b->kinematic;
}

// ---- 1. Filters ----

// Compound children of different layers: Bullet's global hook, so it finds the world through the records
// hung on the shapes. Shapes without a record (query shapes) always pass.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    // PairAllowed lets a compound body through when any one of its layers matches, so the exact
    // decision falls here, per child. A body with children on layers 0 and 4 against a wall that
    // collides with layer 0 alone passes there, and then its layer 4 child is refused here.
    auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
    if (!a || !b) return true;
    if (a->dims.degenerate || b->dims.degenerate) return false;
    return a->impl->LayersCollide(a->layer, b->layer);
}

// Bullet asks this filter when a pair is about to enter the pair cache, not on each step. A change
// that alters the answer therefore needs the object's proxy refreshed, or the body rebuilt, before
// it shows.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorldImpl& impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return impl.PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorldImpl& impl;
};

// One participant of a possible pair. At most one of the two pointers is set, and neither for an
// object without our tags; layers holds one bit per layer number, a single bit for a separate
// collider and the union of its children for a body.
struct Side {
    const ColliderRecord* collider = nullptr;  // a separate object's record
    const BodyRecord* body = nullptr;          // or a compound body
    uint32_t layers = 0;
};

Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kTagCollider) {
        s.collider = static_cast<const ColliderRecord*>(o->getUserPointer());
        if (s.collider) s.layers = 1u << s.collider->layer;
    } else if (o->getUserIndex() == kTagBody) {
        s.body = static_cast<const BodyRecord*>(o->getUserPointer());
        // childLayerBits is stored as a signed int; the cast keeps its bits, so layer 31 ends up
        // as plain bit 31 for the shifts in PairAllowed.
        if (s.body) s.layers = static_cast<uint32_t>(s.body->childLayerBits);
    }
    return s;
}

}  // namespace

// Runs from cheap exclusions to the layer table: untagged or empty sides, a body against its own
// separate colliders, two triggers, pairs in which nothing relevant moves, and last the layers.
// The sides have no fixed order, so each test covers both ways round.
bool PhysicsWorldImpl::PairAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const {
    Side a = SideOf(oa), b = SideOf(ob);
    if ((!a.collider && !a.body) || (!b.collider && !b.body)) return false;
    // A body whose children are all degenerate has no layer bits. That is what keeps the small
    // placeholder sphere it carries from touching anything.
    if (a.layers == 0 || b.layers == 0) return false;  // degenerate or empty
    if (a.collider && a.collider->dims.degenerate) return false;
    if (b.collider && b.collider->dims.degenerate) return false;
    // A separate trigger or mesh never meets the body it belongs to.
    if (a.collider && b.body && a.collider->ReportedBody() == b.body->rb) return false;
    if (b.collider && a.body && b.collider->ReportedBody() == a.body->rb) return false;

    // A compound body cannot be a trigger here, because Home keeps trigger colliders out of
    // compounds; testing the separate collider is enough.
    bool aTrigger = a.collider && a.collider->trigger;
    bool bTrigger = b.collider && b.collider->trigger;
    if (aTrigger && bTrigger) return false;
    // Looser than IsDynamic: kinematic bodies, movers and triggers attached to a body count as
    // moving too. A trigger thus notices a mover or a kinematic platform, while a fixed trigger
    // and a fixed wall make no pair. A side without a body has a collider by now, so the
    // dereference holds.
    auto moving = [](const Side& s) {
        if (s.body) return true;
        if (s.collider->mover) return true;
        return s.collider->trigger && s.collider->ReportedBody() != nullptr;
    };
    if (aTrigger || bTrigger) {
        if (!moving(a) && !moving(b)) return false;
    } else if (!IsDynamic(a.body) && !IsDynamic(b.body)) {
        return false;  // static, kinematic and mover pairs have nothing to solve or report
    }
    // Some layer of one side collides with some layer of the other.
    for (int i = 0; i < kLayerCount; ++i) {
        // Each row is tested against the whole mask of the other side. With layers 0 and 4 on one
        // side (0x11) and layer 5 on the other (0x20), bit 5 in row 0 or in row 4 is enough to
        // accept the pair.
        if (((a.layers >> i) & 1u) && (collisionRows[i] & b.layers)) return true;
    }
    return false;
}

// ---- 2. Construction ----

namespace {

// Islands built from the objects that can be awake, as Bullet builds them from every object: static
// shapes take no part in islands (their tags stay -1 and their solver entries unset either way).
class AwakeIslands final : public btSimulationIslandManager {
public:
    explicit AwakeIslands(PhysicsWorldImpl& impl) : impl(impl) {}

    // Numbers the objects that are neither static nor kinematic from 0 without gaps, since the
    // union-find has exactly that many elements. For a dynamic body, a trigger and another dynamic
    // body the tags are 0, untouched and 1, and the union-find gets size 2.
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : impl.AwakeObjects()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    // Must walk the same list in the same order as updateActivationState, because the running
    // index is what ties an object to its union-find element. If the list were rebuilt differently
    // between the two calls, objects would receive each other's islands.
    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* o : impl.AwakeObjects()) {
            if (!o->isStaticOrKinematicObject()) {
                // The tag becomes the root of the object's set, so objects joined through contacts
                // or constraints end up with equal tags.
                o->setIslandTag(getUnionFind().find(index));
                // Islands find their objects by their place in the world's object array.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }

private:
    PhysicsWorldImpl& impl;
};

// The dynamics world whose per-step passes over all objects (bounds, kinematic states, islands) visit
// only the objects that can be awake, in the world's order, so a map's resting statics cost nothing.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(PhysicsWorldImpl& impl, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
          impl(impl),
          islands(std::make_unique<AwakeIslands>(impl)) {
        // Bullet's constructor placed its own island manager in aligned memory, so it is taken
        // down in the matching way: explicit destructor call, then btAlignedFree. Clearing the
        // ownership flag keeps the base destructor from freeing the replacement, which the
        // unique_ptr owns.
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        m_islandManager = islands.get();
        m_ownsIslandManager = false;
    }

    // Sleeping objects and resting statics are passed over, so code that moves one of them has to
    // call updateSingleAabb itself, as SyncRecord and SyncBody do. Otherwise the broadphase would
    // keep the old bounds.
    void updateAabbs() override {
        for (btCollisionObject* o : impl.AwakeObjects()) {
            if (o->isActive()) updateSingleAabb(o);
        }
    }

    void saveKinematicState(btScalar timeStep) override {
        for (btCollisionObject* o : impl.AwakeObjects()) {
            // Triggers and movers are plain collision objects, for which upcast gives null;
            // kinematic rigid bodies are what remains.
            btRigidBody* body = btRigidBody::upcast(o);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                PhysicsWorldImpl::SaveKinematic(body, timeStep);
        }
    }

private:
    PhysicsWorldImpl& impl;
    std::unique_ptr<AwakeIslands> islands;
};

}  // namespace

// Cached list of the bodies in the world plus the trigger and mover objects, sorted by place in
// Bullet's object array. Whatever adds or removes a collision object must set awakeStale, or the
// list would hold dangling pointers or a wrong order. The returned reference shows new contents
// after the next rebuild.
const std::vector<btCollisionObject*>& PhysicsWorldImpl::AwakeObjects() {
    if (!awakeStale) return awakeObjects;
    awakeObjects.clear();
    for (const auto& b : bodies) {
        if (b->inWorld) awakeObjects.push_back(b->body.get());
    }
    for (const ColliderRecord* c : awakeRecords) awakeObjects.push_back(c->object.get());
    std::sort(awakeObjects.begin(), awakeObjects.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    awakeStale = false;
    return awakeObjects;
}

// Skips Bullet's save when it would reproduce what is already there. A platform that moves 0.1 m
// in a 0.02 s step gets 5 m/s from the first save; the next one, unmoved, brings the velocity to 0
// and is noted as still; from the third on the early return applies until the pose, step length or
// a velocity differs.
void PhysicsWorldImpl::SaveKinematic(btRigidBody* body, btScalar step) {
    auto* b = static_cast<BodyRecord*>(body->getUserPointer());
    const btTransform& pose = body->getWorldTransform();
    if (b && b->saved && b->savedStep == step && pose == b->savedPose &&
        body->getInterpolationWorldTransform() == pose && body->getLinearVelocity() == b->savedLinear &&
        body->getAngularVelocity() == b->savedAngular &&
        body->getInterpolationLinearVelocity() == b->savedLinear &&
        body->getInterpolationAngularVelocity() == b->savedAngular)
        return;
    // The velocities follow from the pose before the save and the pose now: only a save from a still
    // pose (both the same) is repeated exactly by the next still one.
    const bool still = body->getInterpolationWorldTransform() == pose;
    // Bullet derives the velocities from the interpolation pose and the world pose, then sets the
    // first equal to the second. The still flag has to be computed before this call, as afterwards
    // the two poses always match.
    body->saveKinematicState(step);
    if (!b) return;
    b->saved = still;
    b->savedStep = step;
    b->savedPose = pose;
    b->savedLinear = body->getLinearVelocity();
    b->savedAngular = body->getAngularVelocity();
}

PhysicsWorldImpl::PhysicsWorldImpl() {
    // All 32 bits set in each row: every layer collides with every layer until told otherwise.
    for (uint32_t& row : collisionRows) row = 0xFFFFFFFFu;
    layerNames[Layers::Default] = "Default";
    layerNames[Layers::TransparentFX] = "TransparentFX";
    layerNames[Layers::IgnoreRaycast] = "IgnoreRaycast";
    layerNames[Layers::Water] = "Water";
    layerNames[Layers::UI] = "UI";

    // Built in dependency order: the dispatcher takes the configuration, and the world takes raw
    // pointers to dispatcher, broadphase, solver and configuration. They all have to outlive the
    // world.
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter = std::make_unique<PairFilter>(*this);
    world = std::make_unique<SteppedWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                           configuration.get());
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Bounds are refreshed for what moves: active bodies every step, the rest when the sync moves them.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBt(gravity));
    // These hooks are global to the process. Setting them again for another world changes nothing,
    // as the function carries no world of its own and reaches the right one through the record on
    // each shape.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Taken apart from the dependent end: constraints refer to bodies, so they leave first, then
    // bodies, then separate colliders. Each component's record pointer is cleared on the way, so
    // one that outlives this world does not keep a pointer to a deleted record.
    for (auto& j : joints) {
        if (j->constraint) world->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->joint->record = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rb->record = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        // The pointer is null for a record that was removed but not yet flushed, while its
        // collision object can still be in the world; hence two independent tests.
        if (c->collider) c->collider->record = nullptr;
    }
    joints.clear();
    bodies.clear();
    colliders.clear();
}

PhysicsWorldImpl* CurrentPhysics() {
    // Looks the system up without creating it and gives null when there is no world or no physics
    // yet. RequirePhysics, in contrast, goes through GetSystem, which creates it on first use.
    World* w = World::Current();
    if (!w) return nullptr;
    PhysicsWorld* p = w->FindSystem<PhysicsWorld>();
    return p ? &p->Impl() : nullptr;
}

PhysicsWorldImpl& RequirePhysics() {
    return World::Get().GetSystem<PhysicsWorld>().Impl();
}

// A compound child is placed from its body's simulated pose, a separate collider from its own
// object. With neither, as for a degenerate shape, the pose noted at the last build or sync is the
// best answer. The body's transform is at its centre of mass, which childLocal already accounts
// for.
btTransform ColliderRecord::WorldTransform() const {
    if (body && body->body) return body->body->getWorldTransform() * childLocal;
    if (object) return object->getWorldTransform();
    return btTransform(ToBt(lastRotation), ToBt(lastPosition));
}

// Covers colliders that belong to a body without being part of its compound: triggers and meshes
// report the body found when they were last homed. A mover reports none, even below a Rigidbody.
Rigidbody* ColliderRecord::ReportedBody() const {
    if (body) return body->rb;
    if (trigger || mesh) return attachedAtSync;
    return nullptr;
}

// childIndex matters only for compound bodies; for a separate collider it may be a triangle number
// and is ignored. Indices outside the compound, such as -1, give null.
ColliderRecord* PhysicsWorldImpl::RecordOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kTagCollider) return static_cast<ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() != kTagBody) return nullptr;
    auto* b = static_cast<BodyRecord*>(o->getUserPointer());
    if (!b || !b->compound || childIndex < 0 || childIndex >= b->compound->getNumChildShapes())
        return nullptr;
    // A body without usable children shows its placeholder sphere instead of the compound, and
    // then a child index means nothing.
    if (b->body->getCollisionShape() != b->compound.get()) return nullptr;
    return static_cast<ColliderRecord*>(b->compound->getChildShape(childIndex)->getUserPointer());
}

void PhysicsWorldImpl::ExpandObject(const btCollisionObject* o, std::vector<ColliderRecord*>& out) const {
    if (o->getUserIndex() == kTagCollider) {
        out.push_back(static_cast<ColliderRecord*>(o->getUserPointer()));
    } else if (o->getUserIndex() == kTagBody) {
        if (auto* b = static_cast<BodyRecord*>(o->getUserPointer())) {
            // Walks the record's own child list, not the compound, so degenerate children that
            // never entered the compound are included. QueryVisible rejects those.
            for (ColliderRecord* c : b->children) out.push_back(c);
        }
    }
}

// Whether a query may report this record. The collider is dereferenced without a test although
// RemoveCollider sets it to null, so callers have to flush first. Queued records are hidden
// because their object or body is about to change.
bool PhysicsWorldImpl::QueryVisible(const ColliderRecord* r) {
    if (!r || r->trigger || r->dims.degenerate || r->queued) return false;
    if (!r->object && !(r->body && r->body->inWorld)) return false;
    const Collider* c = r->collider;
    if (c->IsMarked() || !c->IsActiveAndEnabled()) return false;
    return true;
}

// ---- 3. Structure ----

void PhysicsWorldImpl::AddCollider(Collider* collider) {
    // Only registers the collider; its collision object or place in a compound is made by the next
    // Flush, when the whole hierarchy can be looked at. A collider that already has a record is
    // left alone.
    if (collider->record) return;
    auto record = std::make_unique<ColliderRecord>();
    ColliderRecord* r = record.get();
    r->impl = this;
    r->collider = collider;
    r->mover = dynamic_cast<CapsuleMover*>(collider);
    r->id = collider->ColliderId();
    r->layer = collider->Layer();
    // Being a mover wins over the trigger setting, so a capsule mover always stays solid.
    r->trigger = !r->mover && collider->IsTrigger();
    r->mesh = collider->Shape().kind == ColliderShapeKind::Mesh;
    r->queued = true;
    collider->record = r;
    auto at =
        std::lower_bound(colliders.begin(), colliders.end(), r->id,
                         [](const std::unique_ptr<ColliderRecord>& c, uint64_t id) { return c->id < id; });
    // Inserted at its sorted place, so the list stays ascending by id and sync passes visit
    // colliders in the same order however they were added.
    colliders.insert(at, std::move(record));
    homeless.push_back(r);
    structureDirty = true;
}

// Splits the removal in two. A compound child leaves its body at once and the component is
// unlinked at once; the record itself stays in the list, marked removed and with a null collider,
// until Flush erases it. Loops over the colliders must check that mark before using the pointer.
void PhysicsWorldImpl::RemoveCollider(ColliderRecord* r) {
    if (!r || r->removed) return;
    if (r->body) DetachFromBody(r);
    // A collider's own collision object leaves the simulation at the next flush with the others removed
    // meanwhile (DropRemoved), and the entry (and its place in the flush queue) goes then too, so
    // unloading a map costs one pass instead of a search per collider. Every step, query and move flushes
    // first, so nothing meets the object in between.
    if (r->object) droppedObjects.push_back(r);
    r->collider->record = nullptr;
    r->collider = nullptr;
    r->removed = true;
    ++removedColliders;
    structureDirty = true;
}

void PhysicsWorldImpl::AddBody(Rigidbody* rb) {
    if (rb->record) return;
    auto record = std::make_unique<BodyRecord>();
    record->impl = this;
    record->rb = rb;
    rb->record = record.get();
    bodies.push_back(std::move(record));
    structureDirty = true;
    // Colliders already present under it move into its compound at the next flush.
    for (auto& c : colliders) {
        // Already queued colliders are left out, since a second entry in the queue would home them
        // twice. Triggers and meshes under the body are queued as well: they stay separate, but
        // Home has to note the body they now belong to.
        if (!c->removed && !c->queued && c->collider->AttachedRigidbody() == rb) {
            if (c->body) DetachFromBody(c.get());
            if (c->object) DropStandalone(c.get());
            c->queued = true;
            homeless.push_back(c.get());
        }
    }
}

void PhysicsWorldImpl::RemoveBody(BodyRecord* b) {
    if (!b) return;
    // Constraints go before the body does, because they refer to it inside Bullet. The joint
    // records survive with their body pointers cleared, so SyncJoints can build them again if a
    // body returns.
    DetachJoints(b);
    for (auto& j : joints) {
        if (j->bodyA == b) j->bodyA = nullptr;
        if (j->bodyB == b) j->bodyB = nullptr;
    }
    RemoveBodyFromWorld(b);
    // Its colliders look for a new home at the next flush (transforms may be going away right now).
    for (ColliderRecord* c : b->children) {
        c->body = nullptr;
        if (!c->queued) {
            c->queued = true;
            homeless.push_back(c);
        }
    }
    b->children.clear();
    b->rb->record = nullptr;
    // The compound is owned by the record erased just below; the rigid body must not be left
    // pointing at it while both are torn down.
    if (b->body) b->body->setCollisionShape(nullptr);
    auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
    if (it != bodies.end()) bodies.erase(it);
    structureDirty = true;
}

// Marks the body for a rebuild at the next flush, so changing several settings in a row costs one
// rebuild. A body without a record needs nothing, as its first build reads the current settings.
void PhysicsWorldImpl::InvalidateBody(Rigidbody* rb) {
    if (!rb->record) return;
    rb->record->dirty = true;
    structureDirty = true;
}

void PhysicsWorldImpl::AddJoint(CharacterJoint* joint) {
    // The constraint itself waits for SyncJoints, since either body may not be in the simulation
    // yet.
    if (joint->record) return;
    auto record = std::make_unique<JointRecord>();
    record->impl = this;
    record->joint = joint;
    joint->record = record.get();
    joints.push_back(std::move(record));
    structureDirty = true;
}

void PhysicsWorldImpl::RemoveJoint(JointRecord* j) {
    // Takes effect immediately, unlike collider removal. The record is deleted by the erase, so
    // the caller's pointer is dead afterwards; null is accepted.
    if (!j) return;
    if (j->constraint) world->removeConstraint(j->constraint.get());
    j->constraint.reset();
    j->joint->record = nullptr;
    auto it = std::find_if(joints.begin(), joints.end(), [j](const auto& p) { return p.get() == j; });
    if (it != joints.end()) joints.erase(it);
}

void PhysicsWorldImpl::Flush() {
    if (!structureDirty) return;
    // Cleared before the work, so anything that marks the structure during the flush stays marked
    // for the next one.
    structureDirty = false;
    // Records may have come, gone or changed their kind: the next sync looks at every one.
    restingStale = true;
    DropRemoved();
    // The queue is taken over as a whole, so records queued while it runs wait for a later flush.
    // The clear brings the moved-from vector to a known empty state.
    std::vector<ColliderRecord*> queue = std::move(homeless);
    homeless.clear();
    // Sorting by id makes the order in which objects enter the world independent of the order in
    // which colliders were queued.
    std::sort(queue.begin(), queue.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (ColliderRecord* r : queue) {
        if (r->removed) continue;
        r->queued = false;
        Home(r);
    }
    // Removed records can still be in the queue, so they are erased after that loop and not
    // before, or it would read deleted memory.
    if (removedColliders > 0) {
        std::erase_if(colliders, [](const std::unique_ptr<ColliderRecord>& c) { return c->removed; });
        removedColliders = 0;
    }
    // Comes after homing, so a body that gained ten colliders is rebuilt once. Joints follow last,
    // since they need bodies that are in the world with their final generation.
    for (auto& b : bodies) {
        if (b->dirty) RebuildBody(b.get());
    }
    SyncJoints();
}

void PhysicsWorldImpl::DropRemoved() {
    // Newest first: objects removed together were mostly added together (a map's statics, in scene
    // order), and the broadphase tree refits far less taking such a run of leaves out from its last one
    // than from its first (several times less for a map's worth, measured).
    for (auto it = droppedObjects.rbegin(); it != droppedObjects.rend(); ++it) DropStandalone(*it);
    droppedObjects.clear();
}

// Decides where a collider lives: solid, non-mesh, non-mover colliders under a registered
// Rigidbody become children of its compound, everything else gets an object of its own. A
// Rigidbody without a record counts as absent for now; AddBody picks such colliders up later.
void PhysicsWorldImpl::Home(ColliderRecord* r) {
    Collider* c = r->collider;
    r->attachedAtSync = c->AttachedRigidbody();
    r->layer = c->Layer();
    bool compoundable = !r->trigger && !r->mesh && !r->mover;
    if (compoundable && r->attachedAtSync && r->attachedAtSync->record) {
        BodyRecord* b = r->attachedAtSync->record;
        r->body = b;
        // Children are kept ascending by id, so the compound's child order does not depend on when
        // each was added.
        auto at = std::lower_bound(b->children.begin(), b->children.end(), r->id,
                                   [](const ColliderRecord* x, uint64_t id) { return x->id < id; });
        b->children.insert(at, r);
        b->dirty = true;
    } else {
        MakeStandalone(r);
    }
}

// Turns the authored shape and the scale into final sizes. Signs are dropped, so a mirrored box
// keeps its size: size (2, 1, 1) with scale (-1, 2, 3) gives half extents (1, 1, 1.5). A zero
// scale on any axis makes the shape degenerate, and then no Bullet shape is built.
void ComputeDims(const ColliderShape& shape, const Vector3& scale, ShapeDims& d) {
    d = ShapeDims{};
    d.kind = shape.kind;
    Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    d.degenerate = s.x == 0 || s.y == 0 || s.z == 0;
    switch (shape.kind) {
        case ColliderShapeKind::Box:
            d.halfExtents = {std::fabs(shape.size.x) * s.x * 0.5f, std::fabs(shape.size.y) * s.y * 0.5f,
                             std::fabs(shape.size.z) * s.z * 0.5f};
            d.degenerate =
                d.degenerate || d.halfExtents.x <= 0 || d.halfExtents.y <= 0 || d.halfExtents.z <= 0;
            break;
        case ColliderShapeKind::Sphere:
            // A sphere cannot become an ellipsoid, so the largest axis scale decides: radius 0.5
            // with scale (1, 3, 2) becomes 1.5.
            d.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
            d.degenerate = d.degenerate || d.radius <= 0;
            break;
        case ColliderShapeKind::Capsule: {
            int axis = std::clamp(shape.direction, 0, 2);
            float axisScale = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            float other =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            d.axis = axis;
            d.radius = std::fabs(shape.radius) * other;
            // The height includes the round ends. Height 2 and radius 0.5 along y with scale (1,
            // 2, 1) give 2 - 0.5 = 1.5 for half the straight part. When the ends alone exceed the
            // height the result is 0, and RebuildShape makes a sphere.
            d.halfSegment = std::max(0.0f, std::fabs(shape.height) * axisScale * 0.5f - d.radius);
            d.degenerate = d.degenerate || d.radius <= 0;
            break;
        }
        case ColliderShapeKind::Mesh:
            // Meshes keep the signed scale, so a mirrored mesh is really mirrored.
            d.meshScale = scale;
            d.degenerate = d.degenerate || !shape.vertices || !shape.indices ||
                           !MeshUsable(*shape.vertices, *shape.indices);
            break;
    }
}

bool MeshUsable(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    // Bullet reads the arrays through raw pointers, so the indices must be proven here: a multiple
    // of three and each within the vertex list. An empty vertex list fails at the first index.
    if (indices.empty() || indices.size() % 3 != 0) return false;
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    }
    return true;
}

void PhysicsWorldImpl::RebuildShape(ColliderRecord* r) {
    Collider* c = r->collider;
    ColliderShape shape = c->Shape();
    Vector3 position, scale;
    Quaternion rotation;
    c->ShapePose(position, rotation, scale);
    // Compared before the version is stored below, so the error for a bad mesh is logged once per
    // shape version and not on each rebuild caused by scale or layer changes.
    bool changed = r->shapeVersion != c->ShapeVersion();
    ComputeDims(shape, scale, r->dims);
    if (changed && shape.kind == ColliderShapeKind::Mesh && shape.vertices && shape.indices &&
        !shape.indices->empty() && !MeshUsable(*shape.vertices, *shape.indices)) {
        Log::Error("Mesh collider on '" + c->Name() +
                   "' has indices out of range or not in threes: it touches nothing until fixed.");
    }
    r->shapeVersion = c->ShapeVersion();
    r->builtScale = scale;
    r->lastPosition = position;
    r->lastRotation = rotation;
    // Released from the user down to what it uses: a scaled mesh shape refers to the unscaled one,
    // and that one to the vertex array. A degenerate shape then returns with a null shape, which
    // callers have to check.
    r->shape.reset();
    r->meshUnscaled.reset();
    r->meshArray.reset();
    if (r->dims.degenerate) return;
    const ShapeDims& d = r->dims;
    switch (d.kind) {
        case ColliderShapeKind::Box: {
            r->shape = NewBoxShape(ToBt(d.halfExtents));
            float smallest = std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
            // The margin shrinks with thin boxes so that it never exceeds half the smallest half
            // extent: 0.5 keeps 0.04, while 0.01 gets 0.005.
            r->shape->setMargin(std::min(0.04f, smallest * 0.5f));
            r->volume = 8 * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
            break;
        }
        case ColliderShapeKind::Sphere:
            r->shape = NewSphereShape(d.radius);
            r->volume = 4.0f / 3.0f * Mathf::Pi * d.radius * d.radius * d.radius;
            break;
        case ColliderShapeKind::Capsule: {
            float cylinder = 2 * d.halfSegment;
            r->shape = cylinder <= 0 ? NewSphereShape(d.radius) : NewCapsuleShape(d.axis, d.radius, cylinder);
            // Cylinder plus the two half spheres, as pi r^2 (h + 4r/3): radius 0.5 and cylinder 1
            // give about 1.31. RebuildBody uses the volumes to share out the mass.
            r->volume = Mathf::Pi * d.radius * d.radius * (cylinder + 4.0f / 3.0f * d.radius);
            break;
        }
        case ColliderShapeKind::Mesh: {
            // Copied into the record because Bullet's array object stores pointers only. These
            // vectors must not be resized or reassigned while the shape exists.
            r->meshVertices = *shape.vertices;
            r->meshIndices = *shape.indices;
            r->meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(r->meshIndices.size() / 3), r->meshIndices.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(r->meshVertices.size()),
                reinterpret_cast<btScalar*>(r->meshVertices.data()), static_cast<int>(sizeof(Vector3)));
            auto bvh = std::make_unique<btBvhTriangleMeshShape>(r->meshArray.get(), true);
            // The scaled shape is a wrapper that keeps a pointer to the unscaled one, so
            // meshUnscaled has to own that for as long. With a scale of one the wrapper is left
            // out.
            if (scale == Vector3::One()) {
                r->shape = std::move(bvh);
            } else {
                r->shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
                r->meshUnscaled = std::move(bvh);
            }
            // Home never puts a mesh into a compound, so it takes no share of a body's mass.
            r->volume = 0;
            break;
        }
    }
    // This link lets ChildPairAllowed and RecordOf get from a shape back to its collider. It goes
    // on the outermost shape, the one a compound or an object is given.
    r->shape->setUserPointer(r);
}

// Triggers keep generating contact points, which CollectTouches reads, but the no-response flag
// stops the solver from pushing anything. Movers are solid and kinematic: dynamic bodies bounce
// off them while the simulation does not move them.
int PhysicsWorldImpl::ObjectFlagsFor(const ColliderRecord* r) const {
    if (r->mover) return btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r->trigger) return btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return btCollisionObject::CF_STATIC_OBJECT;
}

void PhysicsWorldImpl::MakeStandalone(ColliderRecord* r) {
    // The old object leaves the world before RebuildShape destroys the shape it points to.
    if (r->object) DropStandalone(r);
    RebuildShape(r);
    // A degenerate collider keeps its record without an object. SyncRecord comes back here once
    // its scale or shape version changes.
    if (r->dims.degenerate || !r->shape) return;
    r->object = std::make_unique<Pooled<btCollisionObject>>();
    btCollisionObject* o = r->object.get();
    o->setCollisionShape(r->shape.get());
    o->setWorldTransform(ToBt(r->lastPosition, r->lastRotation));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    o->setCollisionFlags(ObjectFlagsFor(r));
    o->setUserPointer(r);
    o->setUserIndex(kTagCollider);
    // Static shapes rest, as static bodies do, so the step neither refreshes their bounds nor tests them
    // against each other or against resting bodies; triggers and movers stay awake.
    if (r->trigger || r->mover) {
        o->setActivationState(DISABLE_DEACTIVATION);
    } else {
        o->setActivationState(ISLAND_SLEEPING);
    }
    // The group and mask are wide open because PairFilter replaces them in deciding which pairs
    // are made.
    world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (r->trigger || r->mover) awakeRecords.push_back(r);
    awakeStale = true;
}

// Does nothing without an object, so callers need not check. The awake list goes stale even for a
// resting collider: Bullet fills the freed slot with its last object, which changes the array
// index the list is sorted by.
void PhysicsWorldImpl::DropStandalone(ColliderRecord* r) {
    if (!r->object) return;
    world->removeCollisionObject(r->object.get());
    r->object.reset();
    if (r->trigger || r->mover) std::erase(awakeRecords, r);
    awakeStale = true;
}

void PhysicsWorldImpl::DetachFromBody(ColliderRecord* r) {
    BodyRecord* b = r->body;
    if (!b) return;
    // Done at once and not left to the rebuild, because the shape may be destroyed first and the
    // compound holds only a raw pointer to it. Mass and centre stay as they were until the dirty
    // body is rebuilt.
    if (b->compound && r->shape) b->compound->removeChildShape(r->shape.get());
    std::erase(b->children, r);
    r->body = nullptr;
    b->dirty = true;
    structureDirty = true;
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyRecord* b) {
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->inWorld = false;
    writeOrderStale = true;
    awakeStale = true;
}

void PhysicsWorldImpl::DetachJoints(BodyRecord* b) {
    for (auto& j : joints) {
        if ((j->bodyA == b || j->bodyB == b) && j->constraint) {
            world->removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
    }
}

// Rebuilds a body from its children and settings in a fixed order: out of the world, shapes and
// mass, flags, pose, back in, then gravity and bookkeeping. The btRigidBody object itself is
// reused, so a dynamic body keeps its velocity through a rebuild.
void PhysicsWorldImpl::RebuildBody(BodyRecord* b) {
    Rigidbody* rb = b->rb;
    Transform* t = rb->GetTransform();
    DetachJoints(b);
    RemoveBodyFromWorld(b);

    btTransform objectPose = ToBt(t->Position(), t->Rotation());
    btTransform toObject = objectPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->children.size()));
    std::vector<btScalar> masses;
    std::vector<ColliderRecord*> placed;
    b->childLayerBits = 0;
    for (ColliderRecord* c : b->children) {
        RebuildShape(c);
        if (c->dims.degenerate || !c->shape) continue;
        c->layer = c->collider->Layer();
        // Pose relative to the Rigidbody's object, before any shift to the centre of mass.
        // SyncRecord compares later poses with it to notice a child that moved.
        c->objectLocal = toObject * ToBt(c->lastPosition, c->lastRotation);
        compound->addChildShape(c->objectLocal, c->shape.get());
        // The lower bound keeps the total above zero for the division further down.
        masses.push_back(std::max(c->volume, 1e-9f));
        placed.push_back(c);
        b->childLayerBits |= static_cast<int>(1u << c->layer);
    }
    float mass = rb->Mass();
    btVector3 inertia(1, 1, 1);
    b->principal.setIdentity();
    if (!placed.empty()) {
        float total = 0;
        for (float m : masses) total += m;
        // The mass is shared by volume: with mass 8, children of volume 1 and 3 weigh 2 and 6.
        // Bullet then finds the common centre of mass and the principal axes from these shares.
        for (float& m : masses) m = m / total * mass;
        compound->calculatePrincipalAxisTransform(masses.data(), b->principal, inertia);
        btTransform fromPrincipal = b->principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            // Bullet takes a body's origin as its centre of mass, so the children are moved into
            // that frame. A single box at (0, 1, 0) puts the principal origin at (0, 1, 0) and
            // ends up at the compound's origin. From here on, simulated pose = object pose *
            // principal.
            placed[static_cast<size_t>(i)]->childLocal =
                fromPrincipal * placed[static_cast<size_t>(i)]->objectLocal;
            // The false skips recalculating the bounds per child; the call after the loop does it
            // once for all of them.
            compound->updateChildTransform(i, placed[static_cast<size_t>(i)]->childLocal, false);
        }
        compound->recalculateLocalAabb();
    } else {
        // Without usable children the body still has to fall and take forces, so it gets a tiny
        // sphere and an inertia in proportion to its mass.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
        if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.01f);
    }
    btCollisionShape* shape =
        placed.empty() ? static_cast<btCollisionShape*>(b->placeholder.get()) : compound.get();
    bool first = !b->body;
    if (first) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserPointer(b);
        b->body->setUserIndex(kTagBody);
        // Velocities set on the component before the body existed are handed over once, on the
        // first build. Later rebuilds keep what the simulation has.
        b->body->setLinearVelocity(ToBt(rb->pendingVelocity));
        b->body->setAngularVelocity(ToBt(rb->pendingAngularVelocity));
    } else {
        b->body->setCollisionShape(shape);
    }
    // The body already points to the new shape here, so replacing the old compound leaves nothing
    // referring to it.
    b->compound = std::move(compound);
    btRigidBody* body = b->body.get();
    b->kinematic = rb->IsKinematic();
    if (b->kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Set before the body is added: addRigidBody puts bodies it regards as static to sleep,
        // and setActivationState does not override this state.
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(mass, inertia);
        // Forced, because a body that was kinematic carries DISABLE_DEACTIVATION, which the
        // ordinary setter leaves in place.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    btTransform pose = objectPose * b->principal;
    body->setWorldTransform(pose);
    // Both poses are set alike, so the rebuild is not taken for movement and turned into velocity.
    body->setInterpolationWorldTransform(pose);
    body->updateInertiaTensor();
    world->addRigidBody(body);
    b->inWorld = true;
    awakeStale = true;
    b->saved = false;
    // After addRigidBody, which gives the body the world's gravity unless its flag forbids it. On
    // the first build of a body without gravity that flag is not set yet, and this call puts the
    // gravity back to zero.
    ApplyBodySettings(b);
    b->dirty = false;
    // Tells SyncJoints that a constraint built against the earlier mass frame no longer fits.
    b->generation++;
    b->previousPose = b->currentPose = objectPose;
    b->rotationsKnown = false;
    b->poseDerived = false;
    // Noting the current pose as already written keeps the next SyncBody from mistaking it for a
    // teleport.
    b->writtenPosition = t->Position();
    b->writtenRotation = t->Rotation();
    b->hasWritten = true;
    b->syncedStamp = t->PoseStamp();
    b->holdsWrite = false;
    writeOrderStale = true;
}

void PhysicsWorldImpl::ApplyBodySettings(BodyRecord* b) {
    if (!b->body) return;
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    body->setDamping(0, 0);  // drag is applied before each step with our own formula
    if (rb->UseGravity()) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(gravity));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    if (rb->CollisionDetection() == CollisionDetectionMode::ContinuousSpeculative && b->compound &&
        b->compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        // Measured in the body's own frame, so the result does not change with its rotation. Half
        // extents of 0.5, 0.1 and 1 give a motion threshold and a swept radius of 0.05.
        b->compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = (hi - lo) * 0.5f;
        float smallest = std::min({extent.x(), extent.y(), extent.z()});
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.5f);
    } else {
        body->setCcdMotionThreshold(0);
        body->setCcdSweptSphereRadius(0);
    }
}

namespace {

// A unit basis quaternion with x along `axis` and y as near `swing` as possible.
Quaternion JointBasis(const Vector3& axis, const Vector3& swing) {
    // A zero axis falls back to the right vector, and a swing parallel to the axis, whose cross
    // product vanishes, to any perpendicular. Axis (1, 0, 0) with swing (0, 1, 0) gives z = (0, 0,
    // 1) and y = (0, 1, 0), the identity.
    Vector3 x = axis.Normalized();
    if (x == Vector3::Zero()) x = Vector3::Right();
    Vector3 z = Vector3::Cross(x, swing).Normalized();
    if (z == Vector3::Zero()) z = Vector3::Cross(x, Vector3::AnyPerpendicular(x)).Normalized();
    Vector3 y = Vector3::Cross(z, x);
    // The constructor takes rows, so the basis vectors are written as columns.
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return FromBt(q).Normalized();
}

btTransform ObjectPoseOf(const Transform* t) {
    return ToBt(t->Position(), t->Rotation());
}

}  // namespace

void PhysicsWorldImpl::SyncJoints() {
    for (auto& j : joints) {
        CharacterJoint* joint = j->joint;
        Rigidbody* own = BodyOn(joint->Owner());
        Rigidbody* other = joint->ConnectedBody();
        BodyRecord* a = own ? own->record : nullptr;
        BodyRecord* b = other ? other->record : nullptr;
        // A joint without a connected body holds on to the world and needs its own body only. One
        // whose connected body is not simulated yet has to wait.
        bool ready = a && a->inWorld && (!other || (b && b->inWorld));
        // Two kinematic sides, or a kinematic body tied to the world, leave nothing for a
        // constraint to move.
        bool acts = ready && (!a->kinematic || (b && !b->kinematic));
        bool unchanged = j->constraint && j->bodyA == a && j->bodyB == b && j->generationA == a->generation &&
                         (!b || j->generationB == b->generation) &&
                         j->settingsVersion == joint->settingsVersion;
        if (unchanged && acts) continue;
        if (j->constraint) {
            world->removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
        j->bodyA = a;
        j->bodyB = b;
        if (!ready) continue;
        // The rest pose is taken once per connected body and not on each rebuild; otherwise a
        // change of mass or limits would make a bent limb's current pose its new rest.
        if (!j->restTaken || j->restConnected.Get() != other) {
            // The rest pose: both bodies as they stand now.
            const Transform* ta = own->GetTransform();
            Quaternion localRotation = JointBasis(joint->Axis(), joint->SwingAxis());
            Vector3 worldAnchor = ta->TransformPoint(joint->Anchor());
            btTransform worldFrame = ToBt(worldAnchor, ta->Rotation() * localRotation);
            btTransform frameA = ObjectPoseOf(ta).inverse() * worldFrame;
            btTransform frameB =
                other ? ObjectPoseOf(other->GetTransform()).inverse() * worldFrame : worldFrame;
            // Stored relative to the objects, not to the mass frames, so they stay valid when a
            // rebuild shifts a body's centre of mass. BuildJoint applies the current principal
            // frame.
            j->frameAPosition = FromBt(frameA.getOrigin());
            j->frameARotation = FromBt(frameA.getRotation());
            j->frameBPosition = FromBt(frameB.getOrigin());
            j->frameBRotation = FromBt(frameB.getRotation());
            j->restTaken = true;
            j->restConnected = Ref<Rigidbody>(other);
        }
        if (!acts) continue;
        BuildJoint(j.get());
    }
}

void PhysicsWorldImpl::BuildJoint(JointRecord* j) {
    CharacterJoint* joint = j->joint;
    float low = std::min(joint->LowTwistLimit(), joint->HighTwistLimit());
    float high = std::max(joint->LowTwistLimit(), joint->HighTwistLimit());
    // Bullet's twist limit is symmetric, so an uneven range is turned into a centre and a half
    // width: -20 to 70 degrees becomes 25 with 45 to either side. Limits given in the wrong order
    // are sorted first.
    float mid = (low + high) * 0.5f;
    float span = std::max((high - low) * 0.5f, 0.0f);
    // The twist range is centred by turning A's frame about the twist axis.
    btTransform frameA = ToBt(j->frameAPosition, j->frameARotation) *
                         btTransform(btQuaternion(btVector3(1, 0, 0), mid * Mathf::Deg2Rad));
    btTransform inA = j->bodyA->principal.inverse() * frameA;
    btTransform frameB = ToBt(j->frameBPosition, j->frameBRotation);
    btRigidBody& rbB = j->bodyB ? *j->bodyB->body : btTypedConstraint::getFixedBody();
    btTransform inB = j->bodyB ? j->bodyB->principal.inverse() * frameB : frameB;
    auto c = std::make_unique<btConeTwistConstraint>(*j->bodyA->body, rbB, inA, inB);
    // Zero spans are widened to 0.5 degrees and large ones cut at 177, so the constraint gets
    // neither a locked nor a fully open cone.
    auto clampSpan = [](float degrees) { return std::clamp(degrees, 0.5f, 177.0f) * Mathf::Deg2Rad; };
    c->setLimit(clampSpan(joint->Swing2Limit()), clampSpan(joint->Swing1Limit()), clampSpan(span), 1.0f, 0.3f,
                1.0f);
    // The true switches off collisions between the two jointed bodies, whose shapes commonly
    // overlap at the joint.
    world->addConstraint(c.get(), true);
    j->constraint = std::move(c);
    j->generationA = j->bodyA->generation;
    j->generationB = j->bodyB ? j->bodyB->generation : 0;
    j->settingsVersion = joint->settingsVersion;
    // A sleeping body would not react to the new constraint until something else woke it.
    j->bodyA->body->activate(true);
    if (j->bodyB) j->bodyB->body->activate(true);
}

// ---- 4. Sync from transforms ----

void PhysicsWorldImpl::SyncRecord(ColliderRecord* r) {
    Collider* c = r->collider;
    // A queued record has no settled home yet; Home will read its current state.
    if (r->queued) return;
    Rigidbody* attached = c->AttachedRigidbody();
    bool compoundable = !r->trigger && !r->mesh && !r->mover;
    BodyRecord* wantBody = compoundable && attached ? attached->record : nullptr;
    // Reparenting, or a Rigidbody that came or went, changes where the collider belongs. It is
    // taken out at once and queued, and the Flush after the sync pass gives it its new place.
    if (attached != r->attachedAtSync || wantBody != r->body) {
        if (r->body) DetachFromBody(r);
        if (r->object) DropStandalone(r);
        r->queued = true;
        homeless.push_back(r);
        structureDirty = true;
        return;
    }
    int layer = c->Layer();
    if (layer != r->layer) {
        r->layer = layer;
        // Existing pairs were accepted under the old layer, so the proxy is refreshed to have the
        // filter asked again. A compound child needs a body rebuild instead, because the body's
        // layer bits are collected there.
        if (r->object) world->refreshBroadphaseProxy(r->object.get());
        if (r->body) {
            r->body->dirty = true;
            structureDirty = true;
        }
    }
    // Neither the collider nor anything above it moved, and the shape is as built: nothing to follow.
    const Transform* t = c->GetTransform();
    if (r->syncedStamp == t->PoseStamp() && r->shapeVersion == c->ShapeVersion()) return;
    Vector3 position, scale;
    Quaternion rotation;
    c->ShapePose(position, rotation, scale);
    // A stamp of 0 means never synced, so the first pass does not count as movement; a later
    // change of stamp does.
    if (r->syncedStamp != 0 && r->syncedStamp != t->PoseStamp()) r->moves = true;
    r->syncedStamp = t->PoseStamp();
    bool reshaped = r->shapeVersion != c->ShapeVersion() || scale != r->builtScale;
    if (r->body) {
        if (reshaped) {
            r->body->dirty = true;
            structureDirty = true;
        } else if (c->Owner() != r->body->rb->Owner() && !r->body->dirty) {
            // A child on the body's own object moves along with it, so only colliders on other
            // objects are measured. The comparison is relative to the body, so moving the whole
            // body triggers no rebuild.
            btTransform local =
                ObjectPoseOf(r->body->rb->GetTransform()).inverse() * ToBt(position, rotation);
            btVector3 dp = local.getOrigin() - r->objectLocal.getOrigin();
            btQuaternion q0 = local.getRotation(), q1 = r->objectLocal.getRotation();
            // q and -q are the same rotation, so the smaller of the two distances is used;
            // otherwise a mere change of sign would look like a large turn.
            float dq = std::min((q0 - q1).length(), (q0 + q1).length());
            if (dp.length() > kLocalPoseTolerance || dq > kLocalPoseTolerance) {
                r->body->dirty = true;
                structureDirty = true;
            }
        }
        return;
    }
    if (reshaped) {
        MakeStandalone(r);
        return;
    }
    if (!r->object) return;
    if (position != r->lastPosition || rotation != r->lastRotation) {
        r->lastPosition = position;
        r->lastRotation = rotation;
        r->object->setWorldTransform(ToBt(position, rotation));
        // Resting objects are not visited by updateAabbs, so their bounds have to follow here.
        world->updateSingleAabb(r->object.get());
    }
}

void PhysicsWorldImpl::SyncBody(BodyRecord* b) {
    if (!b->inWorld) return;
    Transform* t = b->rb->GetTransform();
    btRigidBody* body = b->body.get();
    if (b->kinematic) {
        // The last pose becomes the start of this step even when the transform stays put, so the
        // two poses agree once a platform has stopped.
        b->previousPose = b->currentPose;
        b->rotationsKnown = false;
        // Unmoved since the last sync: the body already stands there (and the step derives no velocity).
        if (b->syncedStamp == t->PoseStamp()) return;
        btTransform pose = ObjectPoseOf(t);
        b->syncedStamp = t->PoseStamp();
        b->holdsWrite = false;
        // The interpolation transform keeps the last pose, so the step derives the body's velocity.
        body->setWorldTransform(pose * b->principal);
        b->currentPose = pose;
        return;
    }
    if (b->hasWritten && b->syncedStamp == t->PoseStamp()) return;
    Vector3 p = t->Position();
    Quaternion q = t->Rotation();
    b->syncedStamp = t->PoseStamp();
    b->holdsWrite = false;
    // The stamp can change while the world pose does not, for instance when the same values are
    // written again. The exact comparison keeps that from waking the body as a teleport.
    if (b->hasWritten && p == b->writtenPosition && q == b->writtenRotation) return;
    // The transform was written since our last write: teleport, keeping the velocity.
    btTransform pose = ToBt(p, q);
    body->setWorldTransform(pose * b->principal);
    // Moving the interpolation pose along keeps the jump from being read as motion.
    body->setInterpolationWorldTransform(pose * b->principal);
    body->activate(true);
    world->updateSingleAabb(body);
    b->previousPose = b->currentPose = pose;
    b->rotationsKnown = false;
    b->writtenPosition = p;
    b->writtenRotation = q;
    b->hasWritten = true;
}

// Cheap test in place of a pass over all colliders: nothing was flushed, the hierarchy and layer
// counters stand as noted, and no watched transform moved. When all that holds, SyncAll looks at
// the following records alone.
bool PhysicsWorldImpl::RestingMayHaveChanged() const {
    return restingStale || restingHierarchy != SceneObject::HierarchyEpoch() ||
           restingLayers != SceneObject::LayerEpoch() || restingPoses != Transform::WatchedPoseClock();
}

// Syncs every record, then takes note of which ones rest and of what they were synced against.
void PhysicsWorldImpl::SyncEveryRecord() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (!colliders[i]->removed) SyncRecord(colliders[i].get());
    }
    // Flushed before the records are sorted out, because the sync may have sent some to a new
    // home.
    Flush();
    following.clear();
    // Transforms of records that follow their body every step are not watched (unless a resting
    // collider shares them): their moves need not send the resting ones through a sync.
    for (const auto& c : colliders) {
        if (c->removed) continue;
        if (c->Resting()) continue;
        following.push_back(c.get());
        c->collider->GetTransform()->SetPoseWatched(false);
    }
    for (const auto& c : colliders) {
        // A second pass after all the unwatching: when a resting and a following collider share a
        // transform, the resting one must have the last word.
        if (!c->removed && c->Resting()) c->collider->GetTransform()->SetPoseWatched(true);
    }
    // Must come after the Flush above, which sets the flag again whenever it had work to do.
    restingStale = false;
    restingHierarchy = SceneObject::HierarchyEpoch();
    restingLayers = SceneObject::LayerEpoch();
    restingPoses = Transform::WatchedPoseClock();
}

void PhysicsWorldImpl::SyncAll() {
    // Gives every record a home first. If this changed anything, restingStale is set and the full
    // pass runs. Both branches flush again, so the bodies synced last are already rebuilt.
    Flush();
    if (RestingMayHaveChanged()) {
        SyncEveryRecord();
    } else {
        for (ColliderRecord* r : following) SyncRecord(r);
        Flush();
    }
    for (auto& b : bodies) SyncBody(b.get());
}

void PhysicsWorldImpl::PlaceMover(ColliderRecord* r, const Vector3& shapePosition) {
    // Noted as the last pose, so a later SyncRecord that finds the same position does nothing. The
    // rotation is always identity: the capsule stays upright whatever its object does.
    r->lastPosition = shapePosition;
    r->lastRotation = Quaternion::Identity();
    if (!r->object) return;
    r->object->setWorldTransform(ToBt(shapePosition, Quaternion::Identity()));
    world->updateSingleAabb(r->object.get());
}

// ---- 5. The step ----

namespace {

int DepthOf(const SceneObject* o) {
    int d = 0;
    for (const SceneObject* p = o->Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace

// Bodies in write order: parents before children, so a child's world pose is final once written.
const std::vector<BodyRecord*>& PhysicsWorldImpl::WriteOrder() {
    // Valid while neither the set of bodies nor the hierarchy changed. Kinematic bodies are left
    // out, because their transforms drive them and not the other way round.
    if (!writeOrderStale && writeOrderEpoch == SceneObject::HierarchyEpoch()) return writeOrder;
    std::vector<std::pair<int, BodyRecord*>> order;
    order.reserve(bodies.size());
    for (const auto& b : bodies) {
        if (b->inWorld && !b->kinematic) order.emplace_back(DepthOf(b->rb->Owner()), b.get());
    }
    // The stable sort keeps bodies of equal depth in list order, so the result is the same each
    // time.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    writeOrder.clear();
    for (auto& [depth, b] : order) writeOrder.push_back(b);
    writeOrderStale = false;
    writeOrderEpoch = SceneObject::HierarchyEpoch();
    return writeOrder;
}

void PhysicsWorldImpl::Step(float dt) {
    SyncAll();
    for (auto& b : bodies) {
        if (!IsDynamic(b.get())) continue;
        btRigidBody* body = b->body.get();
        // Taken before drag and solver, so receivers get the speed at impact and not what the
        // solver left of it.
        b->preStepVelocity = body->getLinearVelocity();
        // Drag 2 at a step of 0.02 scales the velocity by 1 / 1.04, about 0.96. The factor stays
        // above 0 however large the drag, so it cannot reverse the motion; negative drag counts as
        // none.
        float linear = 1.0f / (1.0f + std::max(0.0f, b->rb->Drag()) * dt);
        float angular = 1.0f / (1.0f + std::max(0.0f, b->rb->AngularDrag()) * dt);
        if (linear != 1.0f) body->setLinearVelocity(body->getLinearVelocity() * linear);
        if (angular != 1.0f) body->setAngularVelocity(body->getAngularVelocity() * angular);
    }
    // With 0 substeps Bullet advances once by exactly dt, without its own accumulator; the fixed
    // step is the caller's business.
    world->stepSimulation(dt, 0, dt);
    WriteBodies();
    // Poses and bounds are both up to date before the receivers run, so what they read or query
    // reflects this step.
    world->updateAabbs();
    DeliverContacts();
}

// Writes a body's pose to its transform, unless the transform still holds this very write (a body at rest):
// then writing it again would change nothing.
void PhysicsWorldImpl::WritePose(BodyRecord* b, const Vector3& position, const Quaternion& rotation) {
    Transform* t = b->rb->GetTransform();
    if (b->holdsWrite && b->syncedStamp == t->PoseStamp() && position == b->lastWritePosition &&
        rotation == b->lastWriteRotation)
        return;
    t->SetPositionAndRotation(position, rotation);
    // Keeps the values asked for, while RecordWrite keeps those read back. Under a parent the two
    // can differ by rounding, so the repeat test needs the former and the teleport test the
    // latter.
    b->lastWritePosition = position;
    b->lastWriteRotation = rotation;
}

// Reads back what the writes left (a child's pose follows its parent's write), before anything else moves.
void PhysicsWorldImpl::RecordWrite(BodyRecord* b) {
    const Transform* t = b->rb->GetTransform();
    b->writtenPosition = t->Position();
    b->writtenRotation = t->Rotation();
    b->hasWritten = true;
    b->syncedStamp = t->PoseStamp();
    b->holdsWrite = true;
}

void PhysicsWorldImpl::WriteBodies() {
    const std::vector<BodyRecord*>& order = WriteOrder();
    for (BodyRecord* b : order) {
        const btTransform& simulated = b->body->getWorldTransform();
        // A bit-identical simulated pose reuses the derived values, so a body at rest yields
        // exactly the same numbers and WritePose can skip it. RebuildBody clears poseDerived,
        // since the principal frame may have changed.
        if (!b->poseDerived || std::memcmp(&simulated, &b->poseSource, sizeof simulated) != 0) {
            b->poseSource = simulated;
            b->derivedPose = b->ObjectPose();
            b->derivedRotation = b->derivedPose.getRotation();
            b->derivedPosition = FromBt(b->derivedPose.getOrigin());
            b->derivedQuaternion = FromBt(b->derivedRotation);
            b->poseDerived = true;
        }
        b->previousRotation = b->rotationsKnown ? b->currentRotation : b->currentPose.getRotation();
        b->currentRotation = b->derivedRotation;
        b->rotationsKnown = true;
        b->previousPose = b->currentPose;
        b->currentPose = b->derivedPose;
        WritePose(b, b->derivedPosition, b->derivedQuaternion);
    }
    for (BodyRecord* b : order) RecordWrite(b);
}

void PhysicsWorldImpl::Interpolate() {
    World* w = World::Current();
    if (!w) return;
    const Clock& clock = w->GetClock();
    // The share of a step that has passed since the last one: 0.005 s left over at a step of 0.02
    // gives 0.25, a quarter of the way from the previous pose to the current one. Without a fixed
    // step the current pose is used.
    float alpha = clock.fixedDelta > 0 ? static_cast<float>(clock.accumulator / clock.fixedDelta) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const std::vector<BodyRecord*>& order = WriteOrder();
    // Which bodies were teleported is decided before any write: writing a parent body moves its child
    // bodies, which would otherwise look teleported themselves.
    std::vector<BodyRecord*>& written = interpolated;
    written.clear();
    for (BodyRecord* b : order) {
        if (b->rb->Interpolation() != RigidbodyInterpolation::Interpolate) continue;
        const Transform* t = b->rb->GetTransform();
        if (t->Position() != b->writtenPosition || t->Rotation() != b->writtenRotation)
            continue;  // teleported
        written.push_back(b);
    }
    for (BodyRecord* b : written) {
        btVector3 p = b->previousPose.getOrigin().lerp(b->currentPose.getOrigin(), alpha);
        const btQuaternion q0 = b->rotationsKnown ? b->previousRotation : b->previousPose.getRotation();
        const btQuaternion q1 = b->rotationsKnown ? b->currentRotation : b->currentPose.getRotation();
        btQuaternion q = q0.slerp(q1, alpha);
        WritePose(b, FromBt(p), FromBt(q));
    }
    // Recording the blended pose as our own write keeps the next SyncBody from taking it for a
    // teleport. The simulated body keeps its real pose throughout.
    for (BodyRecord* b : written) RecordWrite(b);
}

// ---- 6. Contacts and triggers ----

namespace {

using PairKey = PhysicsWorldImpl::PairKey;
using PairState = PhysicsWorldImpl::PairState;
using PairEvent = PhysicsWorldImpl::PairEvent;
using PairEventRecord = PhysicsWorldImpl::PairEventRecord;
using Touching = PhysicsWorldImpl::Touching;

Vector3 VelocityOf(const ColliderRecord* r, const BodyRecord* b) {
    // Dynamic bodies report the speed from before the step; kinematic ones the velocity Bullet
    // derived from their movement.
    if (b) return FromBt(b->inWorld && !b->kinematic ? b->preStepVelocity : b->body->getLinearVelocity());
    // Movers have no body and report their own velocity; other separate colliders count as
    // standing still.
    if (r && r->mover) return r->mover->Velocity();
    return Vector3::Zero();
}

// Whether `object` has a component that implements I (enabled or not).
template <class I>
bool HasHearer(const SceneObject* object) {
    if (!object) return false;
    for (const auto& c : object->Components()) {
        if (dynamic_cast<I*>(c.get())) return true;
    }
    return false;
}

// Finds again which of the pair's objects have hearers, when components may have come or gone since.
void RefreshHearers(PairState& s) {
    // The answer is kept per pair and looked up again only when the hierarchy epoch differs, which
    // spares a dynamic_cast over all components for each lasting contact.
    const std::uint64_t epoch = SceneObject::HierarchyEpoch();
    if (s.hearersEpoch == epoch) return;
    const SceneObject* objects[4] = {s.objectA.Get(), s.bodyObjectA.Get(), s.objectB.Get(),
                                     s.bodyObjectB.Get()};
    for (int i = 0; i < 4; ++i) {
        s.hears[i] =
            s.trigger ? HasHearer<ITriggerReceiver>(objects[i]) : HasHearer<IContactReceiver>(objects[i]);
    }
    s.hearersEpoch = epoch;
}

// Whether the pair's object `index` (0 objectA, 1 bodyObjectA, 2 objectB, 3 bodyObjectB) is live, active
// and has a component that hears the pair.
bool MayReceive(PairState& s, int index) {
    RefreshHearers(s);
    const Ref<SceneObject>* refs[4] = {&s.objectA, &s.bodyObjectA, &s.objectB, &s.bodyObjectB};
    if (!s.hears[index]) return false;
    const SceneObject* object = refs[index]->Get();
    return object && !object->IsMarked() && object->IsActiveInTree();
}

// Side a (false: side b): its object, then its body's object when different.
bool SideMayReceive(PairState& s, bool sideA) {
    // The four objects are numbered in pairs, so side b uses 2 and 3. A missing body object has no
    // hearers and simply yields false.
    const int first = sideA ? 0 : 2;
    const SceneObject* object = sideA ? s.objectA.Get() : s.objectB.Get();
    const SceneObject* bodyObject = sideA ? s.bodyObjectA.Get() : s.bodyObjectB.Get();
    return MayReceive(s, first) || (bodyObject != object && MayReceive(s, first + 1));
}

// Enabled components of the side's object (then of its body's object when different) that implement I.
template <class I, class F>
void ForReceivers(PairState& s, bool sideA, F&& call) {
    const int first = sideA ? 0 : 2;
    SceneObject* object = sideA ? s.objectA.Get() : s.objectB.Get();
    SceneObject* bodyObject = sideA ? s.bodyObjectA.Get() : s.bodyObjectB.Get();
    // When the collider sits on the body's own object both would be the same, and the second entry
    // is dropped so that a receiver is called once.
    SceneObject* targets[2] = {object, bodyObject != object ? bodyObject : nullptr};
    for (int t = 0; t < 2; ++t) {
        SceneObject* o = targets[t];
        // Most objects a contact touches (bones, walls) have no receiver: nothing to copy then.
        if (!o || !MayReceive(s, first + t)) continue;
        // Works on a copy of references, because a call may add, remove or destroy components.
        // Each one is resolved and checked again right before its turn.
        std::vector<Ref<Component>> list;
        for (const auto& c : o->Components()) list.emplace_back(c.get());
        for (auto& ref : list) {
            Component* c = ref.Get();
            if (!c || c->IsMarked() || !c->IsActiveAndEnabled()) continue;
            if (I* receiver = dynamic_cast<I*>(c)) call(*receiver);
        }
    }
}

// Keeps references to colliders and objects instead of record pointers, so the exit can still be
// delivered after a record is gone.
PairState StateOf(const Touching& t) {
    PairState s;
    s.a = Ref<Collider>(t.a->collider);
    s.b = Ref<Collider>(t.b->collider);
    s.objectA = Ref<SceneObject>(t.a->collider->Owner());
    s.objectB = Ref<SceneObject>(t.b->collider->Owner());
    Rigidbody* ba = t.a->ReportedBody();
    Rigidbody* bb = t.b->ReportedBody();
    s.bodyObjectA = Ref<SceneObject>(ba ? ba->Owner() : nullptr);
    s.bodyObjectB = Ref<SceneObject>(bb ? bb->Owner() : nullptr);
    s.trigger = t.trigger;
    return s;
}

// Whether the state holds exactly what StateOf(t) would.
bool StateHolds(const PairState& s, const Touching& t) {
    Rigidbody* ba = t.a->ReportedBody();
    Rigidbody* bb = t.b->ReportedBody();
    return s.trigger == t.trigger && s.a.Get() == t.a->collider && s.b.Get() == t.b->collider &&
           s.objectA.Get() == t.a->collider->Owner() && s.objectB.Get() == t.b->collider->Owner() &&
           s.bodyObjectA.Get() == (ba ? ba->Owner() : nullptr) &&
           s.bodyObjectB.Get() == (bb ? bb->Owner() : nullptr);
}

// 6c. One trigger event to both sides' receivers (each side gets the other collider).
void DeliverTrigger(PairEvent kind, PairState& s) {
    auto send = [&](bool sideA) {
        // Resolved anew for each side, as side a's receivers may have destroyed something. On an
        // exit the other collider can be null.
        Collider* other = sideA ? s.b.Get() : s.a.Get();
        ForReceivers<ITriggerReceiver>(s, sideA, [&](ITriggerReceiver& r) {
            if (kind == PairEvent::Enter) r.OnTriggerEnter(other);
            if (kind == PairEvent::Stay) r.OnTriggerStay(other);
            if (kind == PairEvent::Exit) r.OnTriggerExit(other);
        });
    };
    send(true);
    send(false);
}

// 6c. One contact event to side a's receivers, then side b's, each seeing the contact from its own side
// (normals toward itself, the other's velocity relative to its own).
void DeliverContact(const PairEventRecord& e, PairState& s, const ContactPoint* points, std::size_t count) {
    auto send = [&](bool sideA) {
        // The contact is built only for a side that can hear it (most bones and walls cannot).
        if (!SideMayReceive(s, sideA)) return;
        Contact contact;
        contact.ownCollider = sideA ? s.a.Get() : s.b.Get();
        contact.collider = sideA ? s.b.Get() : s.a.Get();
        SceneObject* otherObject = sideA ? s.objectB.Get() : s.objectA.Get();
        contact.object = otherObject;
        contact.transform = otherObject ? otherObject->GetTransform() : nullptr;
        contact.rigidbody = contact.collider ? contact.collider->AttachedRigidbody() : nullptr;
        // An exit carries no points, normal or velocity, since the shapes no longer touch.
        if (e.kind != PairEvent::Exit) {
            contact.points.assign(points, points + count);
            if (!sideA) {
                for (ContactPoint& p : contact.points) p.normal = -p.normal;
            }
            contact.normal = sideA ? e.normal : -e.normal;
            // With A moving at 3 along x toward a standing B, side a gets -3 and side b gets 3.
            contact.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        }
        ForReceivers<IContactReceiver>(s, sideA, [&](IContactReceiver& r) {
            if (e.kind == PairEvent::Enter) r.OnContactEnter(contact);
            if (e.kind == PairEvent::Stay) r.OnContactStay(contact);
            if (e.kind == PairEvent::Exit) r.OnContactExit(contact);
        });
    };
    send(true);
    send(false);
}

}  // namespace

// 6a. The pairs touching after this step, ascending (lower id, higher id), with their contact points in
// manifold order. Trigger pairs touch at any penetration; contact pairs within the contact offset, and
// only when one side moves.
void PhysicsWorldImpl::CollectTouches() {
    touches.clear();
    int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* r0 = RecordOf(o0, point.m_index0);
            ColliderRecord* r1 = RecordOf(o1, point.m_index1);
            if (!r0 || !r1 || r0 == r1) continue;
            bool trigger = r0->trigger || r1->trigger;
            if (r0->trigger && r1->trigger) continue;
            float distance = point.getDistance();
            // At -0.002 both kinds touch; at 0.005 a solid pair still counts but a trigger does
            // not.
            if (trigger ? distance > 0 : distance > kContactOffset) continue;
            if (!trigger && !IsDynamic(r0->body) && !IsDynamic(r1->body)) continue;
            // Puts the lower id first, so a pair has the same key whichever way round Bullet lists
            // it. The normal is turned along with it.
            bool swap = r1->id < r0->id;
            Touch& t = touches.emplace_back();
            t.a = swap ? r1 : r0;
            t.b = swap ? r0 : r1;
            t.key = {t.a->id, t.b->id};
            t.trigger = trigger;
            if (!trigger) {
                // Bullet's normal points from body 1 toward body 0.
                Vector3 n = FromBt(point.m_normalWorldOnB);
                if (swap) n = -n;
                Vector3 at =
                    (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
                t.point = {at, n, distance};
            }
        }
    }
    // The order depends on the keys alone, so when the same touches arrive in the same sequence as
    // last step, the sorted order from then is used again.
    bool sameKeys = touches.size() == touchKeys.size();
    for (std::size_t i = 0; sameKeys && i < touches.size(); ++i) sameKeys = touches[i].key == touchKeys[i];
    if (!sameKeys) {
        touchKeys.resize(touches.size());
        touchOrder.resize(touches.size());
        for (std::size_t i = 0; i < touches.size(); ++i) {
            touchKeys[i] = touches[i].key;
            touchOrder[i] = static_cast<std::uint32_t>(i);
        }
        std::sort(touchOrder.begin(), touchOrder.end(), [this](std::uint32_t x, std::uint32_t y) {
            // std::sort does not keep equal elements in order, so ties are settled by index; that
            // preserves manifold order within a pair.
            return touchKeys[x] != touchKeys[y] ? touchKeys[x] < touchKeys[y] : x < y;
        });
    }
    touching.clear();
    touchPoints.clear();
    for (std::uint32_t index : touchOrder) {
        const Touch& t = touches[index];
        // Equal keys are neighbours after sorting and merge into one entry. Touches (1,2), (1,2),
        // (3,4) give two pairs, the first with points 0 and 1, the second with point 2. Trigger
        // pairs add no points and keep a count of 0.
        if (touching.empty() || touching.back().key != t.key) {
            Touching& pair = touching.emplace_back();
            pair.key = t.key;
            pair.first = static_cast<std::uint32_t>(touchPoints.size());
        }
        Touching& pair = touching.back();
        pair.a = t.a;
        pair.b = t.b;
        pair.trigger = t.trigger;
        if (!t.trigger) {
            touchPoints.push_back(t.point);
            ++pair.count;
        }
    }
}

// 6b. The last step's pairs against this step's, both in key order: a pair only in the old set exits, one
// only in the new set enters, one in both stays (or exits and enters again when it turned from contact to
// trigger or back) and keeps its entry. The active set becomes the new one.
void PhysicsWorldImpl::ComparePairs() {
    pairEvents.clear();
    exitedPairs.clear();
    nextPairs.clear();
    auto exit = [&](PairState&& state) {
        PairEventRecord& e = pairEvents.emplace_back();
        e.kind = PairEvent::Exit;
        e.exited = true;
        // Events hold indices and not pointers, because these vectors may move their contents
        // while they grow.
        e.state = static_cast<std::uint32_t>(exitedPairs.size());
        exitedPairs.push_back(std::move(state));
    };
    auto touch = [&](PairEvent kind, std::size_t index, PairState&& state) {
        const Touching& t = touching[index];
        PairEventRecord& e = pairEvents.emplace_back();
        e.kind = kind;
        e.state = static_cast<std::uint32_t>(nextPairs.size());
        e.touching = static_cast<std::uint32_t>(index);
        // The event's normal is the direction of the summed point normals. A trigger pair has
        // none, so the sum stays empty.
        for (std::uint32_t p = 0; p < t.count; ++p) e.normal += touchPoints[t.first + p].normal;
        e.normal = e.normal.Normalized();
        e.velocityA = VelocityOf(t.a, t.a->body);
        e.velocityB = VelocityOf(t.b, t.b->body);
        nextPairs.push_back({t.key, std::move(state)});
    };
    std::size_t o = 0, n = 0;
    while (o < activePairs.size() || n < touching.size()) {
        // A merge of two sorted lists: old pairs (1,2), (3,4) against new (3,4), (5,6) give exit,
        // stay, enter. Since new states are appended in key order, the list is sorted again for
        // the next step.
        if (n == touching.size() || (o < activePairs.size() && activePairs[o].key < touching[n].key)) {
            exit(std::move(activePairs[o].state));
            ++o;
        } else if (o == activePairs.size() || touching[n].key < activePairs[o].key) {
            touch(PairEvent::Enter, n, StateOf(touching[n]));
            ++n;
        } else {
            PairState& old = activePairs[o].state;
            // Moving the old state on also keeps what it knows about hearers. If the kind is the
            // same but an object or body changed, the pair still stays, with a fresh state.
            if (StateHolds(old, touching[n])) {
                touch(PairEvent::Stay, n, std::move(old));
            } else {
                PairState s = StateOf(touching[n]);
                if (s.trigger != old.trigger) {
                    exit(std::move(old));
                    touch(PairEvent::Enter, n, std::move(s));
                } else {
                    touch(PairEvent::Stay, n, std::move(s));
                }
            }
            ++o;
            ++n;
        }
    }
    // From here the state index of an event that did not exit refers to activePairs, which
    // DeliverContacts relies on. The swap also keeps both buffers for reuse.
    std::swap(activePairs, nextPairs);
}

// Everything a delivery needs was taken out first (calls may remove records); the lists are not touched
// again until the next step.
void PhysicsWorldImpl::DeliverContacts() {
    CollectTouches();
    ComparePairs();
    for (const PairEventRecord& e : pairEvents) {
        // An exited pair is no longer in the active list, so its state comes from the separate
        // one.
        PairState& s = e.exited ? exitedPairs[e.state] : activePairs[e.state].state;
        if (s.trigger) {
            DeliverTrigger(e.kind, s);
        } else if (e.kind == PairEvent::Exit) {
            DeliverContact(e, s, nullptr, 0);
        } else {
            const Touching& t = touching[e.touching];
            DeliverContact(e, s, touchPoints.data() + t.first, t.count);
        }
    }
}

}  // namespace Engine
