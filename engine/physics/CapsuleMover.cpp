// Collide-and-slide for the capsule mover.
//
// One Move: push out of any overlap (closer than half the skin width), then a trial without stepping:
// an upward pass (the displacement's rise), a horizontal pass sliding along what it meets (slopes above
// the limit act as vertical walls), a downward pass (the displacement's fall) that stops on walkable
// ground and slides down steeper ground. When the horizontal pass was blocked, a second trial first rises
// by the step offset and comes down by it again at the end; it is kept when it lands on walkable ground
// and got farther. Sweeps reach one skin width past the displacement and stop a skin width short of what
// they hit, so the mover rests a skin width off surfaces and still counts them as touched.

#include "engine/physics/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

ENGINE_COMPONENT(Engine::CapsuleMover)

namespace Engine {
namespace {

// Sweeps per pass; whatever displacement is left after the last one is dropped.
constexpr int kMaxSlideIterations = 4;
// Each round resolves one contact, so a mover wedged among many may still overlap afterwards.
constexpr int kMaxDepenetrationIterations = 4;
constexpr float kMinMove = 1e-5f;  // m
// Contact normals with more than this upward (downward) component are ground (ceiling).
constexpr float kFloorNormalY = 0.05f;

// Decides what stops the mover. The solver and both callbacks keep references to one instance, so
// it must outlive them.
struct MoverFilter {
    PhysicsWorldImpl* impl = nullptr;
    const ColliderRecord* self = nullptr;
    const SceneObject* owner = nullptr;
    int layer = 0;

    bool Blocks(const ColliderRecord* r) const {
        if (!r || r == self || r->trigger || r->dims.degenerate || r->queued) return false;
        const Collider* c = r->collider;
        if (c->IsMarked() || !c->IsActiveAndEnabled()) return false;
        if (c->Owner()->IsDescendantOf(owner)) return false;
        return impl->LayersCollide(layer, r->layer);
    }
    // Coarse test: one physics object can stand for several colliders, and it passes if any of
    // them blocks. The callbacks must therefore call Blocks again on the collider actually hit.
    bool MayBlock(const btCollisionObject* o) const {
        if (o == self->object.get()) return false;
        std::vector<ColliderRecord*> records;
        impl->ExpandObject(o, records);
        return std::any_of(records.begin(), records.end(),
                           [this](const ColliderRecord* r) { return Blocks(r); });
    }
};

struct SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const MoverFilter& filter)
        : ClosestConvexResultCallback(from, to), filter(filter), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Returning the unchanged closest fraction discards a hit and leaves the sweep searching as
    // before.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* r = filter.impl->RecordOf(result.m_hitCollisionObject, child);
        if (!filter.Blocks(r) || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A zero dot product is dropped too, so a floor with normal (0, 1, 0) does not stop a move
        // along (1, 0, 0).
        if (normal.dot(direction) >= 0) return m_closestHitFraction;  // moving away from it
        // Set together with the base class's hit data, so the record, normal and point describe
        // the same contact.
        record = r;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const MoverFilter& filter;
    btVector3 direction;
    const ColliderRecord* record = nullptr;
};

// Keeps only the deepest overlap of the query shape. As deepest starts at 0, contacts that are
// merely near (positive distance) are ignored.
struct PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const MoverFilter& filter, const btCollisionObject* query)
        : filter(filter), query(query) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The query can arrive as either object of the pair, which decides whose child index to
        // use and the sign of the normal.
        bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const ColliderRecord* r = filter.impl->RecordOf(other, queryFirst ? index1 : index0);
        if (!filter.Blocks(r)) return 0;
        float d = cp.getDistance();
        if (d >= deepest) return 0;
        deepest = d;
        // The normal points from the second object toward the first.
        btVector3 away = queryFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // The distance is negative in an overlap: -0.03 with away (0, 1, 0) gives a push of (0,
        // 0.03, 0).
        push = away * -d;
        return 0;
    }
    const MoverFilter& filter;
    const btCollisionObject* query;
    float deepest = 0;
    btVector3 push{0, 0, 0};
};

enum class Pass { Up, Side, Down };

struct Touch {
    const ColliderRecord* record = nullptr;
    Vector3 point;
    Vector3 normal;
};

// The outcome of one Run. Nothing in the scene changes while it is made, so Move can compute two
// and discard one.
struct Trial {
    Vector3 position;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Touch> touches;
    bool blockedSide = false;
    bool landedWalkable = false;
    bool steepBelow = false;  // the downward pass first met ground above the slope limit
    float landingY = 0;       // height of the ground the downward pass stopped on
};

// Computes where the capsule would go without touching the transform or the collider. It holds
// references to the filter and shape, which must outlive it.
class Solver {
public:
    // The walkable limit becomes a minimum normal height: 45 degrees gives 0.7071, less 0.0001 so
    // that a slope exactly at the limit still passes.
    Solver(PhysicsWorldImpl& impl, const MoverFilter& filter, btConvexShape& shape, float skin,
           float slopeLimit)
        : impl(impl),
          filter(filter),
          shape(shape),
          skin(skin),
          minWalkableY(std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f) {}

    Trial Run(const Vector3& start, const Vector3& displacement, float stepUp) {
        Trial trial;
        trial.position = start;
        float rise = std::max(0.0f, displacement.y);
        float fall = std::max(0.0f, -displacement.y);
        float ascent = 0;
        // A rise made only for a step is not reported, so a ceiling met by it sets no flag and
        // causes no hit call.
        if (rise + stepUp > kMinMove) ascent = Slide(trial, Vector3{0, rise + stepUp, 0}, Pass::Up, rise > 0);
        Slide(trial, Vector3{displacement.x, 0, displacement.z}, Pass::Side, true);
        // Undoes only the height really gained beyond the requested rise. With a step of 0.3 cut
        // to 0.2 by a ceiling and a fall of 0.1, the descent is 0.3; if the ceiling cut into the
        // rise itself, it is 0.
        float descent = std::max(0.0f, ascent - rise) + fall;
        if (descent > kMinMove) Slide(trial, Vector3{0, -descent, 0}, Pass::Down, true);
        return trial;
    }

    // Moves the centre out along the deepest contact, round by round. The capsule is inflated by
    // half the skin, less than the full skin Slide leaves, so a mover at rest is not pushed about.
    Vector3 Depenetrate(Vector3 position, float radius, float cylinder) {
        btCapsuleShape inflated(radius + skin * 0.5f, cylinder);
        btCollisionObject query;
        query.setCollisionShape(&inflated);
        for (int i = 0; i < kMaxDepenetrationIterations; ++i) {
            query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
            PenetrationCallback cb(filter, &query);
            impl.world->contactTest(&query, cb);
            if (cb.deepest > -1e-4f) break;
            // The slight overshoot keeps the next round from finding the same contact again
            // through rounding.
            position += FromBt(cb.push) * 1.001f;
        }
        return position;
    }

private:
    struct Hit {
        bool hit = false;
        float distance = 0;
        Vector3 normal;
        Vector3 point;
        const ColliderRecord* record = nullptr;
    };

    // Expects a unit direction. The distance returned counts from the start and still includes the
    // skin: length 0.5 and skin 0.08 reach 0.58, so a hit at fraction 0.5 lies 0.29 away.
    Hit Sweep(const Vector3& from, const Vector3& direction, float length) {
        Hit h;
        float reach = length + skin;
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + direction * reach));
        SweepCallback cb(a.getOrigin(), b.getOrigin(), filter);
        impl.world->convexSweepTest(&shape, a, b, cb);
        if (!cb.record) return h;
        h.hit = true;
        h.distance = cb.m_closestHitFraction * reach;
        h.normal = FromBt(cb.m_hitNormalWorld).Normalized();
        h.point = FromBt(cb.m_hitPointWorld);
        h.record = cb.record;
        return h;
    }

    // A rounded capsule meets a step's edge with a steep normal; the surface just past the edge tells
    // whether it is ground to stand on.
    bool EdgeOfWalkable(const Hit& h) const {
        Vector3 inward = Vector3{-h.normal.x, 0, -h.normal.z}.Normalized();
        // A normal without a horizontal part gives no direction in which to look past the edge.
        if (inward == Vector3::Zero()) return false;
        // The probe starts 2 cm past the edge and 5 cm above it and looks 10 cm down, so it finds
        // a surface within 5 cm above or below the contact. Only the collider that was hit is
        // tested.
        Vector3 probe = h.point + inward * 0.02f + Vector3::Up() * 0.05f;
        float distance = 0;
        Vector3 surface;
        if (!RayShape(ShapeOfRecord(*h.record), probe, Vector3::Down(), 0.1f, distance, surface))
            return false;
        return surface.y >= minWalkableY;
    }

    // Below does not mean walkable: a 60 degree slope has a normal height of 0.5 and is still
    // reported as ground.
    void Note(Trial& trial, const Hit& h) {
        if (h.normal.y > kFloorNormalY) {
            trial.flags |= CollisionFlags::Below;
        } else if (h.normal.y < -kFloorNormalY) {
            trial.flags |= CollisionFlags::Above;
        } else {
            trial.flags |= CollisionFlags::Sides;
        }
        trial.touches.push_back({h.record, h.point, h.normal});
    }

    // Moves along `displacement`, sliding; returns the distance moved.
    float Slide(Trial& trial, Vector3 displacement, Pass pass, bool report) {
        float moved = 0;
        bool first = true;
        for (int i = 0; i < kMaxSlideIterations; ++i) {
            float length = displacement.Magnitude();
            if (length < kMinMove) break;
            Vector3 direction = displacement / length;
            Hit h = Sweep(trial.position, direction, length);
            if (!h.hit) {
                trial.position += displacement;
                moved += length;
                break;
            }
            // A hit nearer than the skin gives a step of 0 rather than a move backwards.
            float step = std::clamp(h.distance - skin, 0.0f, length);
            trial.position += direction * step;
            moved += step;
            if (report) Note(trial, h);
            Vector3 rest = direction * (length - step);
            Vector3 n = h.normal;
            // Edges get this second look only on the way down. In the horizontal pass a step's
            // edge has to count as blocked, since that is what makes Move try stepping.
            bool walkable = n.y >= minWalkableY || (pass == Pass::Down && EdgeOfWalkable(h));
            if (pass == Pass::Up) break;
            if (pass == Pass::Down) {
                // Only the first contact counts: reaching walkable ground after sliding down a
                // steep slope still leaves this set, and Move then refuses the step.
                if (first && !walkable) trial.steepBelow = true;
                if (walkable) {
                    trial.landedWalkable = true;
                    trial.landingY = h.point.y;
                    break;
                }
            }
            first = false;
            if (pass == Pass::Side) {
                // The second test matters for slope limits near 90, where the minimum normal
                // height drops to about -0.0001 and even a vertical wall passes as walkable.
                if (!walkable || std::fabs(n.y) <= kFloorNormalY) trial.blockedSide = true;
                if (!walkable) {
                    // Too steep to walk: block like a vertical wall.
                    n = Vector3{n.x, 0, n.z}.Normalized();
                    // Happens at a flat ceiling, for instance one met while climbing a walkable
                    // slope; no horizontal direction is left to slide along.
                    if (n == Vector3::Zero()) break;
                }
            }
            // Removes only the part heading into the surface: a rest of (0.3, 0, 0) against normal
            // (-0.6, 0, 0.8) has into = -0.18 and becomes (0.192, 0, 0.144).
            float into = Vector3::Dot(rest, n);
            if (into < 0) rest -= n * into;
            displacement = rest;
        }
        return moved;
    }

    PhysicsWorldImpl& impl;
    const MoverFilter& filter;
    btConvexShape& shape;
    float skin;
    float minWalkableY;
};

}  // namespace

// Solves the move first, then writes the transform and collider, and calls the receivers last, so
// they see the final position, velocity and flags. The early returns leave velocity and lastFlags
// as they were.
CollisionFlags CapsuleMover::Move(const Vector3& displacement) {
    if (!IsActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorldImpl& impl = RequirePhysics();
    impl.Flush();
    ColliderRecord* self = record;
    if (!self) return CollisionFlags::None;
    Transform* t = GetTransform();
    // The offset is added unrotated and taken off again when the transform is written, so center
    // is in world axes.
    Vector3 start = t->Position() + center;

    MoverFilter filter;
    filter.impl = &impl;
    filter.self = self;
    filter.owner = Owner();
    filter.layer = Owner()->Layer();
    // Bullet's capsule height covers only the part between the two end spheres: height 1.8 with
    // radius 0.3 gives 1.2, and 0 leaves a sphere.
    float cylinder = std::max(0.0f, height - 2 * radius);
    btCapsuleShape shape(radius, cylinder);
    Solver solver(impl, filter, shape, skinWidth, slopeLimit);

    Vector3 origin = solver.Depenetrate(start, radius, cylinder);
    Trial chosen = solver.Run(origin, displacement, 0);
    Vector3 horizontal{displacement.x, 0, displacement.z};
    if (chosen.blockedSide && stepOffset > 0 && horizontal.SqrMagnitude() > kMinMove * kMinMove) {
        // Starts from the same origin as the first trial, so the two results can be compared
        // directly.
        Trial stepped = solver.Run(origin, displacement, stepOffset);
        Vector3 along = horizontal.Normalized();
        // Progress is measured along the requested direction, so sliding sideways along a wall
        // earns nothing.
        float plain = Vector3::Dot(chosen.position - origin, along);
        float climbed = Vector3::Dot(stepped.position - origin, along);
        // Kept only when it ends up standing higher, on ground no more than the step offset above the feet,
        // and got farther.
        float feet = origin.y - std::max(height, 2 * radius) * 0.5f;
        // With height 1.8 and the centre at 1.0 the feet are at 0.1, so a step offset of 0.3
        // accepts ground up to 0.401.
        bool withinStep = stepped.landingY <= feet + stepOffset + 1e-3f;
        bool rose = stepped.position.y > chosen.position.y + 1e-3f;
        if (stepped.landedWalkable && !stepped.steepBelow && withinStep && rose && climbed > plain + 1e-4f) {
            chosen = std::move(stepped);
        }
    }

    t->SetPosition(chosen.position - center);
    impl.PlaceMover(self, chosen.position);
    float dt = Time::Delta();
    // Measured from before the push out of overlaps, so that correction shows up in the velocity
    // as well.
    velocity = dt > 0 ? (chosen.position - start) / dt : Vector3::Zero();
    lastFlags = chosen.flags;

    // Hit calls, once per collider in the order first touched.
    std::vector<MoverHit> hits;
    std::vector<uint64_t> seen;
    // Receivers get the requested direction and length, not the distance actually covered.
    Vector3 moveDirection = displacement.Normalized();
    float moveLength = displacement.Magnitude();
    for (const Touch& touch : chosen.touches) {
        // Later contacts with the same collider are skipped, so the hit carries the point and
        // normal of the first.
        if (std::find(seen.begin(), seen.end(), touch.record->id) != seen.end()) continue;
        seen.push_back(touch.record->id);
        MoverHit hit;
        hit.mover = this;
        hit.collider = touch.record->collider;
        hit.object = hit.collider->Owner();
        hit.transform = hit.object->GetTransform();
        hit.rigidbody = hit.collider->AttachedRigidbody();
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = moveDirection;
        hit.moveLength = moveLength;
        hits.push_back(hit);
    }
    if (!hits.empty()) {
        // A receiver may add, remove or disable components, so the loop runs over a copy of
        // references and checks each one again before every call.
        std::vector<Ref<Component>> list;
        for (const auto& c : Owner()->Components()) list.emplace_back(c.get());
        for (const MoverHit& hit : hits) {
            for (auto& ref : list) {
                Component* c = ref.Get();
                if (!c || c->IsMarked() || !c->IsActiveAndEnabled()) continue;
                if (auto* receiver = dynamic_cast<IMoverHitReceiver*>(c)) receiver->OnMoverHit(hit);
            }
        }
    }
    // Taken from this call's own trial: a receiver that calls Move again changes lastFlags but not
    // this result.
    return chosen.flags;
}

// Uses the current radius, so set the radius first: with radius 0.3 a height of 0.5 becomes 0.6.
void CapsuleMover::SetHeight(float value) {
    height = std::max(value, 2 * radius);
    ShapeChanged();
}

// Growing the radius may raise the height, and shrinking it does not bring the old height back:
// 1.8 becomes 2 at radius 1 and stays 2.
void CapsuleMover::SetRadius(float value) {
    radius = std::max(value, 0.0f);
    height = std::max(height, 2 * radius);
    ShapeChanged();
}

void CapsuleMover::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

// The collider's shape does not include the skin, so no ShapeChanged is needed; the next Move uses
// the new value.
void CapsuleMover::SetSkinWidth(float value) {
    skinWidth = std::max(value, 0.0f);
}

// Zero turns stepping off, as Move then never runs the second trial.
void CapsuleMover::SetStepOffset(float value) {
    stepOffset = std::max(value, 0.0f);
}

void CapsuleMover::SetSlopeLimit(float value) {
    slopeLimit = std::clamp(value, 0.0f, 90.0f);
}

// The height gets the same lower bound as in Move, so the collider and the swept capsule agree.
ColliderShape CapsuleMover::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = std::max(height, 2 * radius);
    s.direction = 1;
    s.upright = true;
    return s;
}

}  // namespace Engine
