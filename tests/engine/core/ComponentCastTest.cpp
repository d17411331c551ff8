// Typed component lookups give dynamic_cast's answer through the per-kind cache: for every shape of class
// (plain, derived, interface first, interface through a second base, a virtual interface, an ambiguous
// one), for types first seen after others were cached, for an object cast while its destructor runs, and
// through the scene object's lookups, which skip components marked for destruction.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using Engine::Component;
using Engine::ComponentCast;
using Engine::SceneObject;

namespace {

// Interfaces with data, so a cross-cast moves the pointer.
struct IHit {
    virtual ~IHit() = default;
    virtual int Hit() const { return hits; }
    int hits = 1;
};
struct IHeal {
    virtual ~IHeal() = default;
    double healed = 2;
};
struct HitLeft : IHit {};
struct HitRight : IHit {};

struct Plain : Component {};
struct Base : Component {
    int baseData = 3;
};
struct Derived : Base, IHit {
    double derivedData = 4;
};
struct MoreDerived final : Derived, IHeal {};
// The Component part is not at the start of the object.
struct InterfaceFirst : IHeal, IHit, Component {};
struct VirtualHit : Component, virtual IHit {};
struct VirtualHitToo : VirtualHit, virtual IHit, IHeal {};
// Two IHit parts: dynamic_cast to IHit fails as ambiguous.
struct TwoHits : Component, HitLeft, HitRight {};
// Two Component parts, each cast from.
struct TwoParts : Plain, Base {};
// Declared in a block of its own below and never cast before that case.
struct SeenLate : Base, IHeal {};

// One cast of every target type, with the cache and with dynamic_cast.
struct Casts {
    const void* plain;
    const void* base;
    const void* derived;
    const void* moreDerived;
    const void* hit;
    const void* heal;
    const void* hitLeft;
};

Casts Cached(Component* c) {
    return {ComponentCast<Plain>(c),       ComponentCast<Base>(c), ComponentCast<Derived>(c),
            ComponentCast<MoreDerived>(c), ComponentCast<IHit>(c), ComponentCast<IHeal>(c),
            ComponentCast<HitLeft>(c)};
}

Casts Dynamic(Component* c) {
    return {dynamic_cast<Plain*>(c),       dynamic_cast<Base*>(c), dynamic_cast<Derived*>(c),
            dynamic_cast<MoreDerived*>(c), dynamic_cast<IHit*>(c), dynamic_cast<IHeal*>(c),
            dynamic_cast<HitLeft*>(c)};
}

void ExpectSame(const Casts& got, const Casts& want) {
    EXPECT_EQ(got.plain, want.plain);
    EXPECT_EQ(got.base, want.base);
    EXPECT_EQ(got.derived, want.derived);
    EXPECT_EQ(got.moreDerived, want.moreDerived);
    EXPECT_EQ(got.hit, want.hit);
    EXPECT_EQ(got.heal, want.heal);
    EXPECT_EQ(got.hitLeft, want.hitLeft);
}

struct Case {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    // Which targets must succeed (a check on the oracle itself, so the table reads as the rules).
    bool base, derived, hit, heal, hitLeft;
};

}  // namespace

TEST(ComponentCast, EveryClassShapeGetsDynamicCastsAnswerOnTheFirstAndEveryLaterCast) {
    const std::vector<Case> cases = {
        {"plain", [] { return std::make_unique<Plain>(); }, false, false, false, false, false},
        {"base", [] { return std::make_unique<Base>(); }, true, false, false, false, false},
        {"derived with an interface", [] { return std::make_unique<Derived>(); }, true, true, true, false,
         false},
        {"two interfaces", [] { return std::make_unique<MoreDerived>(); }, true, true, true, true, false},
        {"component part not first", [] { return std::make_unique<InterfaceFirst>(); }, false, false, true,
         true, false},
        {"virtual interface", [] { return std::make_unique<VirtualHit>(); }, false, false, true, false,
         false},
        {"virtual interface twice", [] { return std::make_unique<VirtualHitToo>(); }, false, false, true,
         true, false},
        {"ambiguous interface", [] { return std::make_unique<TwoHits>(); }, false, false, false, false, true},
    };
    // Two objects of each class, cast in turns, so the second object of a class and every later cast read
    // what the first cast cached.
    std::vector<std::unique_ptr<Component>> objects;
    for (const Case& c : cases) {
        objects.push_back(c.make());
        objects.push_back(c.make());
    }
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < objects.size(); ++i) {
            const Case& c = cases[i / 2];
            SCOPED_TRACE(c.name + " object " + std::to_string(i % 2) + " round " + std::to_string(round));
            Component* object = objects[i].get();
            const Casts want = Dynamic(object);
            ExpectSame(Cached(object), want);
            EXPECT_EQ(want.base != nullptr, c.base);
            EXPECT_EQ(want.derived != nullptr, c.derived);
            EXPECT_EQ(want.hit != nullptr, c.hit);
            EXPECT_EQ(want.heal != nullptr, c.heal);
            EXPECT_EQ(want.hitLeft != nullptr, c.hitLeft);
            const Component* constObject = object;
            EXPECT_EQ(ComponentCast<IHit>(constObject), want.hit);
        }
    }
    // The adjusted pointers reach the right data.
    auto* more = static_cast<MoreDerived*>(objects[6].get());
    more->hits = 7;
    more->healed = 8;
    EXPECT_EQ(ComponentCast<IHit>(objects[6].get())->Hit(), 7);
    EXPECT_EQ(ComponentCast<IHeal>(objects[6].get())->healed, 8);
    EXPECT_EQ(ComponentCast<Component>(objects[6].get()), objects[6].get());
    EXPECT_EQ(ComponentCast<IHit>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, AClassFirstSeenAfterOthersWereCachedIsCastRight) {
    // Every target type has cached answers for other classes by now (the table test ran in this process or
    // these casts do it), then a new class arrives.
    Derived derived;
    EXPECT_NE(ComponentCast<IHit>(&derived), nullptr);
    EXPECT_EQ(ComponentCast<IHeal>(&derived), nullptr);
    SeenLate late;
    ExpectSame(Cached(&late), Dynamic(&late));
    EXPECT_EQ(ComponentCast<IHeal>(&late), static_cast<IHeal*>(&late));
    EXPECT_EQ(ComponentCast<IHit>(&late), nullptr);
    EXPECT_EQ(ComponentCast<Base>(&late), static_cast<Base*>(&late));
}

TEST(ComponentCast, EachComponentPartOfOneObjectCastsFromWhereItSits) {
    TwoParts both;
    Component* plainPart = static_cast<Plain*>(&both);
    Component* basePart = static_cast<Base*>(&both);
    ASSERT_NE(plainPart, basePart);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ExpectSame(Cached(plainPart), Dynamic(plainPart));
        ExpectSame(Cached(basePart), Dynamic(basePart));
        EXPECT_EQ(ComponentCast<Base>(plainPart), static_cast<Base*>(&both));
        EXPECT_EQ(ComponentCast<Plain>(basePart), static_cast<Plain*>(&both));
    }
}

namespace {

// What the base destructor below found the object to be.
bool watchedWasHit = false;

struct Watched : Component {
    ~Watched() override { watchedWasHit = ComponentCast<IHit>(static_cast<Component*>(this)) != nullptr; }
};
struct WatchedHit : Watched, IHit {};

}  // namespace

TEST(ComponentCast, AnObjectCastWhileItsDestructorRunsIsTheClassItIsAtThatMoment) {
    auto object = std::make_unique<WatchedHit>();
    ASSERT_NE(ComponentCast<IHit>(object.get()), nullptr);  // its kind is cached as a WatchedHit
    watchedWasHit = true;
    // By the time the base destructor runs the object is only a Watched, which is no IHit.
    object.reset();
    EXPECT_FALSE(watchedWasHit);
}

class ComponentLookups : public WorldTest {};

TEST_F(ComponentLookups, FindClassesBasesAndInterfacesInOrderSkippingComponentsMarkedForDestruction) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
    auto* plain = parent->AddComponent<Plain>();
    auto* first = parent->AddComponent<Derived>();
    auto* second = parent->AddComponent<InterfaceFirst>();
    auto* third = parent->AddComponent<MoreDerived>();
    auto* deep = child->AddComponent<VirtualHit>();
    const std::vector<IHit*> hits = {first, second, third};

    EXPECT_EQ(parent->GetComponent<Plain>(), plain);
    EXPECT_EQ(parent->GetComponent<Base>(), static_cast<Base*>(first));
    EXPECT_EQ(parent->GetComponent<IHit>(), static_cast<IHit*>(first));
    EXPECT_EQ(parent->GetComponents<IHit>(), hits);
    EXPECT_EQ(parent->GetComponents<IHeal>(), (std::vector<IHeal*>{second, third}));
    EXPECT_EQ(child->GetComponent<IHeal>(), nullptr);
    EXPECT_EQ(child->GetComponentInParent<IHeal>(), static_cast<IHeal*>(second));
    EXPECT_EQ(parent->GetComponentInChildren<VirtualHit>(), deep);
    EXPECT_EQ(parent->GetComponentsInChildren<IHit>(), (std::vector<IHit*>{first, second, third, deep}));
    EXPECT_EQ(world->FindAll<IHeal>(), (std::vector<IHeal*>{second, third}));

    // Marked components stay on the object until the end of the frame, unseen by the lookups.
    world->Destroy(first);
    world->Destroy(deep);
    EXPECT_EQ(parent->GetComponent<IHit>(), static_cast<IHit*>(second));
    EXPECT_EQ(parent->GetComponent<Base>(), static_cast<Base*>(third));
    EXPECT_EQ(parent->GetComponents<IHit>(), (std::vector<IHit*>{second, third}));
    EXPECT_EQ(parent->GetComponentInChildren<VirtualHit>(), nullptr);
    EXPECT_EQ(child->GetComponentInParent<IHit>(), static_cast<IHit*>(second));
    Frames(1);
    EXPECT_EQ(parent->Components().size(), 4u);  // the transform, plain, second, third
    EXPECT_EQ(parent->GetComponents<IHit>(), (std::vector<IHit*>{second, third}));
}
