// Collide-and-slide for the capsule mover.
//
// One Move: push out of any overlap (closer than half the skin width), then a trial without stepping:
// an upward pass (the displacement's rise), a horizontal pass sliding along what it meets (slopes above
// the limit act as vertical walls), a downward pass (the displacement's fall) that stops on walkable
// ground and slides down steeper ground. When the horizontal pass was blocked, a second trial first rises
// by the step offset and comes down by it again at the end; it is kept when it lands on walkable ground
// and got farther. Sweeps reach one skin width past the displacement and stop a skin width short of what
// they hit, so the mover rests a skin width off surfaces and still counts them as touched.
//
// A still move (one that left the capsule where it started) is kept with a fingerprint of the world its
// queries could see: every collision object whose bounds meet the box around all of the move's queries,
// in broadphase order, with its pose, bounds, shapes and the filter's verdict on each of its colliders.
// The same move from the same place with the same settings, while the fingerprint reads the same, would
// run the same queries on the same geometry in the same order, so the kept result is its result.

#include "engine/physics/CapsuleMover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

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
    bool MayBlock(const btCollisionObject* o) const {
        if (o == self->object.get()) return false;
        scratch.clear();
        impl->ExpandObject(o, scratch);
        return std::any_of(scratch.begin(), scratch.end(),
                           [this](const ColliderRecord* r) { return Blocks(r); });
    }
    // Kept between calls for its capacity.
    std::vector<ColliderRecord*>& scratch;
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

// One touch per slide iteration at most: the upward pass stops at its first, the others slide up to
// kMaxSlideIterations times.
constexpr int kMaxTouches = 3 * kMaxSlideIterations;

struct Trial {
    Vector3 position;
    CollisionFlags flags = CollisionFlags::None;
    std::array<Touch, kMaxTouches> touches;
    int touchCount = 0;
    bool blockedSide = false;
    bool landedWalkable = false;
    bool steepBelow = false;  // the downward pass first met ground above the slope limit
    float landingY = 0;       // height of the ground the downward pass stopped on
};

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

    Vector3 Depenetrate(Vector3 position, float radius, float cylinder) {
        btCapsuleShape inflated(radius + skin * 0.5f, cylinder);
        btCollisionObject query;
        query.setCollisionShape(&inflated);
        for (int i = 0; i < kMaxDepenetrationIterations; ++i) {
            Reach(position);
            query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
            PenetrationCallback cb(filter, &query);
            impl.world->contactTest(&query, cb);
            if (cb.deepest > -1e-4f) break;
            position += FromBt(cb.push) * 1.001f;
        }
        return position;
    }

    // The box of the capsule centres every query of this solver used so far.
    Vector3 lowest{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 highest{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};

private:
    void Reach(const Vector3& centre) {
        lowest = Vector3::Min(lowest, centre);
        highest = Vector3::Max(highest, centre);
    }

    struct Hit {
        bool hit = false;
        float distance = 0;
        Vector3 normal;
        Vector3 point;
        const ColliderRecord* record = nullptr;
    };

    Hit Sweep(const Vector3& from, const Vector3& direction, float length) {
        Hit h;
        float reach = length + skin;
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + direction * reach));
        Reach(from);
        Reach(from + direction * reach);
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

    void Note(Trial& trial, const Hit& h) {
        if (h.normal.y > kFloorNormalY) {
            trial.flags |= CollisionFlags::Below;
        } else if (h.normal.y < -kFloorNormalY) {
            trial.flags |= CollisionFlags::Above;
        } else {
            trial.flags |= CollisionFlags::Sides;
        }
        if (trial.touchCount < kMaxTouches)
            trial.touches[static_cast<size_t>(trial.touchCount++)] = {h.record, h.point, h.normal};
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

// ---- The world a still move could see ----

// Word record of everything a move's queries read from the world inside a box, written once and then
// checked word for word, so any change at all (a pose, bounds, a shape, a collider's filter verdict, the
// broadphase order) reads as a change.
class Fingerprint {
public:
    void BeginRecord() {
        words.clear();
        verifying = false;
    }
    void BeginVerify() {
        cursor = 0;
        verifying = true;
        same = true;
    }
    // Checking, after the first difference the rest need not be read.
    bool Differs() const { return verifying && !same; }
    bool Verified() const { return same && cursor == words.size(); }

    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        Word(static_cast<std::uint32_t>(bits));
        if constexpr (sizeof(T) > 4) Word(static_cast<std::uint32_t>(bits >> 32));
    }
    void Add(const btVector3& v) {
        Add(v.x());
        Add(v.y());
        Add(v.z());
    }
    void Add(const btTransform& t) {
        for (int row = 0; row < 3; ++row) Add(t.getBasis()[row]);
        Add(t.getOrigin());
    }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }

private:
    void Word(std::uint32_t w) {
        if (!verifying) {
            words.push_back(w);
            return;
        }
        if (!same) return;
        same = cursor < words.size() && words[cursor] == w;
        ++cursor;
    }

    std::vector<std::uint32_t> words;
    std::size_t cursor = 0;
    bool verifying = false;
    bool same = true;
};

struct RegionReader final : public btBroadphaseAabbCallback {
    RegionReader(const MoverFilter& filter, Fingerprint& print) : filter(filter), print(print) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Objects the filter turns away are never swept against, wherever they are.
        if (print.Differs() || !o || !filter.MayBlock(o)) return true;
        print.Add(o);
        print.Add(o->getWorldTransform());
        print.Add(proxy->m_aabbMin);
        print.Add(proxy->m_aabbMax);
        const btCollisionShape* shape = o->getCollisionShape();
        print.Add(shape);
        if (shape && shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            print.Add(compound->getNumChildShapes());
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                print.Add(compound->getChildShape(i));
                print.Add(compound->getChildTransform(i));
            }
        }
        // MayBlock left the object's records in the scratch list.
        for (const ColliderRecord* r : filter.scratch) {
            print.Add(r);
            print.Add(r->id);
            print.Add(filter.Blocks(r));
            print.Add(r->layer);
            print.Add(r->shape.get());
            print.Add(r->shapeVersion);
            print.Add(r->builtScale);
            print.Add(r->childLocal);
            const ShapeDims& d = r->dims;
            print.Add(d.kind);
            print.Add(d.halfExtents);
            print.Add(d.radius);
            print.Add(d.halfSegment);
            print.Add(d.axis);
            print.Add(d.meshScale);
            print.Add(d.degenerate);
        }
        return true;
    }
    const MoverFilter& filter;
    Fingerprint& print;
};

// Records (or checks against its record) what a move's queries could see inside the box of capsule
// centres [lowest, highest] grown by `reach`.
void ReadRegion(PhysicsWorldImpl& impl, const MoverFilter& filter, const Vector3& lowest,
                const Vector3& highest, const Vector3& reach, Fingerprint& print) {
    RegionReader reader(filter, print);
    impl.broadphase->aabbTest(ToBt(lowest - reach), ToBt(highest + reach), reader);
}

// Kept between moves for its capacity; a move never runs inside another's queries.
thread_local std::vector<ColliderRecord*> blockScratch;

}  // namespace

struct CapsuleMover::StillMove {
    // The move: where it started, by how much, with which settings, for which collider and layer row.
    struct Key {
        // Start, displacement, radius, height, skin width, step offset and slope limit, compared bit for bit
        // (a zero's sign included).
        std::array<float, 11> values{};
        int layer = 0;
        uint32_t collisionRow = 0;
        const ColliderRecord* self = nullptr;
        bool operator==(const Key& other) const {
            return std::memcmp(values.data(), other.values.data(), sizeof(float) * values.size()) == 0 &&
                   layer == other.layer && collisionRow == other.collisionRow && self == other.self;
        }
    };
    Key key;
    // What its queries could see, and the box of capsule centres they saw it from.
    Vector3 lowest, highest, reach;
    Fingerprint world;
    Trial result;
};

CapsuleMover::CapsuleMover() = default;
CapsuleMover::~CapsuleMover() = default;

CollisionFlags CapsuleMover::Move(const Vector3& displacement) {
    if (!IsActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorldImpl& impl = RequirePhysics();
    impl.Flush();
    ColliderRecord* self = record;
    if (!self) return CollisionFlags::None;
    Transform* t = GetTransform();
    Vector3 start = t->Position() + center;

    MoverFilter filter{&impl, self, Owner(), Owner()->Layer(), blockScratch};
    float cylinder = std::max(0.0f, height - 2 * radius);

    StillMove::Key key;
    key.values = {start.x, start.y, start.z,   displacement.x, displacement.y, displacement.z,
                  radius,  height,  skinWidth, stepOffset,     slopeLimit};
    key.layer = filter.layer;
    key.collisionRow = filter.layer >= 0 && filter.layer < kLayerCount ? impl.collisionRows[filter.layer] : 0;
    key.self = self;

    // The same still move again: the kept result holds while the world it could see reads the same.
    bool repeated = false;
    if (still && still->key == key) {
        still->world.BeginVerify();
        ReadRegion(impl, filter, still->lowest, still->highest, still->reach, still->world);
        repeated = still->world.Verified();
    }

    Trial chosen;
    if (repeated) {
        chosen = still->result;
    } else {
        btCapsuleShape shape(radius, cylinder);
        Solver solver(impl, filter, shape, skinWidth, slopeLimit);

        Vector3 origin = solver.Depenetrate(start, radius, cylinder);
        chosen = solver.Run(origin, displacement, 0);
        Vector3 horizontal{displacement.x, 0, displacement.z};
        if (chosen.blockedSide && stepOffset > 0 && horizontal.SqrMagnitude() > kMinMove * kMinMove) {
            Trial stepped = solver.Run(origin, displacement, stepOffset);
            Vector3 along = horizontal.Normalized();
            float plain = Vector3::Dot(chosen.position - origin, along);
            float climbed = Vector3::Dot(stepped.position - origin, along);
            // Kept only when it ends up standing higher, on ground no more than the step offset above the
            // feet, and got farther.
            float feet = origin.y - std::max(height, 2 * radius) * 0.5f;
            bool withinStep = stepped.landingY <= feet + stepOffset + 1e-3f;
            bool rose = stepped.position.y > chosen.position.y + 1e-3f;
            if (stepped.landedWalkable && !stepped.steepBelow && withinStep && rose &&
                climbed > plain + 1e-4f) {
                chosen = stepped;
            }
        }

        if (chosen.position == start) {
            // Read before the hit calls, which may change the world. The reach covers the capsule and its
            // skin around each centre, the probes past the edges of steps and the margins of the bounds.
            if (!still) still = std::make_unique<StillMove>();
            still->key = key;
            still->lowest = solver.lowest;
            still->highest = solver.highest;
            const float grow = skinWidth + 0.25f;
            still->reach = Vector3{radius + grow, cylinder * 0.5f + radius + grow, radius + grow};
            still->world.BeginRecord();
            ReadRegion(impl, filter, still->lowest, still->highest, still->reach, still->world);
            still->result = chosen;
        } else {
            still.reset();
        }
    }

    t->SetPosition(chosen.position - center);
    impl.PlaceMover(self, chosen.position);
    float dt = Time::Delta();
    velocity = dt > 0 ? (chosen.position - start) / dt : Vector3::Zero();
    lastFlags = chosen.flags;

    // Hit calls, once per collider in the order first touched.
    std::array<MoverHit, kMaxTouches> hits;
    int hitCount = 0;
    Vector3 moveDirection = displacement.Normalized();
    float moveLength = displacement.Magnitude();
    for (int i = 0; i < chosen.touchCount; ++i) {
        const Touch& touch = chosen.touches[static_cast<size_t>(i)];
        bool seen = false;
        for (int j = 0; j < i && !seen; ++j)
            seen = chosen.touches[static_cast<size_t>(j)].record->id == touch.record->id;
        if (seen) continue;
        MoverHit& hit = hits[static_cast<size_t>(hitCount++)];
        hit.mover = this;
        hit.collider = touch.record->collider;
        hit.object = hit.collider->Owner();
        hit.transform = hit.object->GetTransform();
        hit.rigidbody = hit.collider->AttachedRigidbody();
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = moveDirection;
        hit.moveLength = moveLength;
    }
    if (hitCount > 0) CallReceivers(hits.data(), hitCount);
    return chosen.flags;
}

void CapsuleMover::CallReceivers(const MoverHit* hits, int count) {
    // The components as they are now, each with its receiver side; the type tests are redone only when the
    // list changed (a component added, removed or replaced).
    const auto& components = Owner()->Components();
    bool same = !callingReceivers && receivers.size() == components.size();
    for (size_t i = 0; same && i < components.size(); ++i) {
        same = receivers[i].component == components[i].get() && receivers[i].ref.Get() == components[i].get();
    }
    std::vector<ReceiverEntry> fresh;
    if (!same) {
        fresh.reserve(components.size());
        for (const auto& c : components) {
            fresh.push_back({c.get(), Ref<Component>(c.get()), dynamic_cast<IMoverHitReceiver*>(c.get())});
        }
        // A move made from inside a hit call keeps its own list and leaves the outer one alone.
        if (!callingReceivers) receivers.swap(fresh);
    }
    const std::vector<ReceiverEntry>& list = same || !callingReceivers ? receivers : fresh;
    bool outer = !callingReceivers;
    callingReceivers = true;
    for (int h = 0; h < count; ++h) {
        for (const ReceiverEntry& entry : list) {
            if (!entry.receiver) continue;
            Component* c = entry.ref.Get();
            if (!c || c->IsMarked() || !c->IsActiveAndEnabled()) continue;
            entry.receiver->OnMoverHit(hits[h]);
        }
    }
    if (outer) callingReceivers = false;
}

// The shape is rebuilt only when a dimension really changes: the movement controller sets the height every
// frame, and a rebuild takes the capsule out of the simulation and puts it back.
void CapsuleMover::SetHeight(float value) {
    const float next = std::max(value, 2 * radius);
    if (next == height) return;
    height = next;
    ShapeChanged();
}

void CapsuleMover::SetRadius(float value) {
    const float nextRadius = std::max(value, 0.0f);
    const float nextHeight = std::max(height, 2 * nextRadius);
    if (nextRadius == radius && nextHeight == height) return;
    radius = nextRadius;
    height = nextHeight;
    ShapeChanged();
}

void CapsuleMover::SetCenter(const Vector3& value) {
    if (value == center) return;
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
