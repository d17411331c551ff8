// The generic service bases: scene-resident publication, plain services created once, the per-type
// registry and the compile-time type names that resource paths are built from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Common/Singleton.h"
#include "GameAssets/Scripts/Common/StaticComponent.h"
#include "GameAssets/Scripts/Common/TypeName.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace {

// Checks the rules that code built on the service bases relies on. A scene-resident service
// publishes itself when it is created and withdraws when it is destroyed, so those cases run a
// frame after Destroy before they read the instance again. A plain service is made on first read
// and lives in static state, so its case releases it before counting. The per-type registry hands
// out a reference to one shared list, and the type name helpers are compared as exact text.
class Published : public Morvent::StaticComponent<Published> {};

// A service that extends both operations and calls the base, as a map's round controller does.
class ExtendedPublished : public Morvent::StaticComponent<ExtendedPublished> {
public:
    // Static, so the entries can still be read after the component is gone. They also outlast the
    // case, which therefore clears them first.
    static inline std::vector<std::string> seen;

protected:
    void OnCreate() override {
        // The base publishes the component. With the push before this call, the entry would say it
        // was not published.
        StaticComponent::OnCreate();
        seen.push_back(Instance() == this ? "created and published" : "created, not published");
    }
    void OnDestroy() override {
        // The base withdraws the instance here, so the line after it can already see an empty one.
        StaticComponent::OnDestroy();
        seen.push_back(Instance() == nullptr ? "destroyed and withdrawn" : "destroyed, still published");
    }
};

class CountedService : public Morvent::Singleton<CountedService> {
    // The constructor is private, so the base needs friendship to make the one instance.
    friend class Morvent::Singleton<CountedService>;
    CountedService() { ++constructed; }

public:
    static inline int constructed = 0;
    int value = 0;
};

struct Body {
    int id = 0;
};

// A template from this file's unnamed namespace, used to show what happens to a name that holds
// another qualified name.
template <class T>
struct Box {};

}  // namespace

namespace Morvent::Testing {
struct NamedParameters {};
}  // namespace Morvent::Testing

using ServiceBases = WorldTest;

TEST_F(ServiceBases, TheComponentCreatedLastIsPublishedAndOnlyItsOwnDestructionWithdrawsIt) {
    Published* first = Engine::SceneObject::Create("First")->AddComponent<Published>();
    EXPECT_EQ(Published::Instance(), first);
    Published* second = Engine::SceneObject::Create("Second")->AddComponent<Published>();
    EXPECT_EQ(Published::Instance(), second);

    // The first component is no longer the published one, so its destruction must leave the second
    // in place. Clearing the instance without comparing would fail here.
    Engine::Destroy(first->Owner());
    Frames(1);
    EXPECT_EQ(Published::Instance(), second);

    Engine::Destroy(second->Owner());
    Frames(1);
    EXPECT_EQ(Published::Instance(), nullptr);
}

TEST_F(ServiceBases, ACreatedInactiveServiceIsPublishedOnlyWhenItsObjectFirstBecomesActive) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Holder");
    // The object is switched off before the component is added; on an active object the component
    // would be published at once.
    object->SetActive(false);
    Published* service = object->AddComponent<Published>();
    EXPECT_EQ(Published::Instance(), nullptr);
    object->SetActive(true);
    EXPECT_EQ(Published::Instance(), service);
}

TEST_F(ServiceBases, AnInstanceNeverWithdrawnReadsEmptyOnceItsWorldIsGone) {
    Engine::SceneObject::Create("Holder")->AddComponent<Published>();
    ASSERT_NE(Published::Instance(), nullptr);
    // The world goes without any Destroy call on the holder, yet the read must not return a
    // pointer to the component that went with it.
    world.reset();
    EXPECT_EQ(Published::Instance(), nullptr);
}

TEST_F(ServiceBases, AServiceExtendingCreationAndDestructionSeesTheBaseWorkDone) {
    ExtendedPublished::seen.clear();
    ExtendedPublished* service = Engine::SceneObject::Create("Level")->AddComponent<ExtendedPublished>();
    Engine::Destroy(service->Owner());
    Frames(1);
    EXPECT_EQ(ExtendedPublished::seen,
              (std::vector<std::string>{"created and published", "destroyed and withdrawn"}));
}

TEST(ServiceBasesPlain, APlainServiceIsCreatedOnceOnTheFirstRead) {
    CountedService::ReleaseInstance();
    // The counter is static and is set back after the release, so it counts from here on.
    CountedService::constructed = 0;
    EXPECT_FALSE(CountedService::HasInstance());
    CountedService::Instance().value = 7;
    EXPECT_EQ(CountedService::Instance().value, 7);
    // The two reads must give the same object, not two equal ones.
    EXPECT_EQ(&CountedService::Instance(), &CountedService::Instance());
    EXPECT_EQ(CountedService::constructed, 1);
}

TEST(ServiceBasesRegistry, RemoveTakesTheFirstOccurrenceAndAViewTakenEarlierSeesLaterChanges) {
    Body one{1};
    Body two{2};
    Body never{3};
    // Bound as a reference before anything is added; a copy would stay empty through all the
    // checks below.
    const std::vector<Body*>& view = Morvent::Objects<Body>::GetList();
    EXPECT_TRUE(view.empty());
    Morvent::Objects<Body>::Add(&one);
    Morvent::Objects<Body>::Add(&two);
    Morvent::Objects<Body>::Add(&one);
    EXPECT_EQ(view, (std::vector<Body*>{&one, &two, &one}));

    // Removing an element that was never added changes nothing.
    Morvent::Objects<Body>::Remove(&never);
    EXPECT_EQ(view.size(), 3u);
    // From {one, two, one} the entry at index 0 goes and the later one stays, so a body added
    // twice must be removed twice.
    Morvent::Objects<Body>::Remove(&one);
    EXPECT_EQ(view, (std::vector<Body*>{&two, &one}));
    // The registry holds plain pointers to bodies on this stack frame, so they must be out of the
    // list before the function ends.
    Morvent::Objects<Body>::Remove(&two);
    Morvent::Objects<Body>::Remove(&one);
    EXPECT_TRUE(view.empty());
}

TEST(ServiceBasesTypeNames, SimpleNamesDropNamespacesAndFullNamesKeepThem) {
    EXPECT_EQ(Morvent::SimpleTypeName<Morvent::Testing::NamedParameters>(), "NamedParameters");
    EXPECT_EQ(Morvent::FullTypeName<Morvent::Testing::NamedParameters>(),
              "Morvent::Testing::NamedParameters");
    EXPECT_EQ(Morvent::SimpleTypeName<int>(), "int");
    // The outer name loses its namespace while the argument keeps its own. Cutting the text at the
    // last "::" would wrongly give "NamedParameters>".
    EXPECT_EQ(Morvent::SimpleTypeName<Box<Morvent::Testing::NamedParameters>>(),
              "Box<Morvent::Testing::NamedParameters>");
}
