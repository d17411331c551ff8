// The layered update service: layer masks, when registrations made during a pass take effect, the
// times passed to each layer, the single-service rule and failures inside an object.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameAssets/Scripts/UpdateSystem/UpdateSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using Morvent::IUpdatable;
using Morvent::UpdatableContainer;
using Morvent::UpdateLayer;
using Morvent::UpdateSystem;

namespace {

// One entry for each UpdateObject call. Since all recorders of a test write to one list, its order
// is the order of the calls across objects and layers.
struct Call {
    std::string object;
    UpdateLayer layer;
    float delta;
    long long frame;
};

// Records every update into a shared list; `onUpdate` runs inside the call.
class Recorder : public IUpdatable {
public:
    // The list is held by reference, so it must be declared before the recorders and outlive them.
    Recorder(std::string name, std::vector<Call>& calls) : name(std::move(name)), calls(calls) {}
    void UpdateObject(UpdateLayer updateLayer, float deltaTime) override {
        // The container test runs without a world, where there is no frame to ask for; its entries
        // get frame 0.
        const long long frame = Engine::World::Current() != nullptr ? Engine::Time::FrameCount() : 0;
        // The entry is written before `onUpdate` runs. A hook can therefore count its own call,
        // and a hook that throws still leaves its call in the list.
        calls.push_back({name, updateLayer, deltaTime, frame});
        if (onUpdate) onUpdate(updateLayer);
    }
    std::function<void(UpdateLayer)> onUpdate;

private:
    std::string name;
    std::vector<Call>& calls;
};

// Matches both name and layer, so an object registered in two layers is counted separately in
// each.
int CountIn(const std::vector<Call>& calls, const std::string& object, UpdateLayer layer) {
    int n = 0;
    for (const Call& c : calls) n += (c.object == object && c.layer == layer) ? 1 : 0;
    return n;
}

}  // namespace

class UpdateSystemTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A physics step of 0.02 s is longer than a frame of 1/60 s, so some frames hold no step.
        world->GetClock().fixedDelta = 0.02f;
        // This is the first service in the world, so the static AddToUpdate and RemoveFromUpdate
        // calls of the tests go to it.
        service = Engine::SceneObject::Create("[UpdateSystem]")->AddComponent<UpdateSystem>();
    }
    std::vector<Call> calls;
    UpdateSystem* service = nullptr;
};

// The mask is a sum of bits: 5 is 1 + 4 and serves Frame and LateFrame, 10 is 2 + 8 and serves the
// other two. 16 lies outside all four layers and serves none, just like 0.
TEST(UpdateLayerMask, ALayerIsServedExactlyWhenItHasNoBitOutsideTheMask) {
    struct Case {
        int mask;
        std::vector<UpdateLayer> served;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {UpdateLayer::Frame}},
        {5, {UpdateLayer::Frame, UpdateLayer::LateFrame}},
        {10, {UpdateLayer::PhysicsStep, UpdateLayer::EndOfFrame}},
        {15, {UpdateLayer::Frame, UpdateLayer::PhysicsStep, UpdateLayer::LateFrame, UpdateLayer::EndOfFrame}},
        {16, {}},
    };
    for (const Case& c : cases) {
        std::vector<UpdateLayer> served;
        // The served layers are collected in the order of kUpdateLayers, and the vectors above
        // list them in that same order because the comparison depends on it.
        for (UpdateLayer layer : Morvent::kUpdateLayers) {
            if (Morvent::IsLayerInMask(layer, static_cast<UpdateLayer>(c.mask))) served.push_back(layer);
        }
        EXPECT_EQ(served, c.served) << "mask " << c.mask;
    }
}

TEST(UpdatableContainerOrder, AdditionsApplyBeforeRemovalsAndDuplicatesCountTwice) {
    std::vector<Call> calls;
    Recorder a("a", calls), b("b", calls);

    UpdatableContainer removedFirst(UpdateLayer::Frame);
    // Both calls only queue. Update applies additions first, so `a` is added and then removed
    // again, although Remove was called before Add.
    removedFirst.Remove(&a);
    removedFirst.Add(&a);
    removedFirst.Update(0.1f);
    EXPECT_TRUE(removedFirst.Objects().empty()) << "remove then add between updates leaves it unregistered";

    UpdatableContainer twice(UpdateLayer::Frame);
    twice.Add(&a);
    twice.Add(&b);
    twice.Add(&a);
    twice.Update(0.1f);
    // Both containers write to this list, so a size of 3 also shows that the first container
    // updated nothing.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].object, "a");
    EXPECT_EQ(calls[1].object, "b");
    EXPECT_EQ(calls[2].object, "a");

    // One Remove cancels one registration: from a, b, a the two removals leave a single a.
    twice.Remove(&a);
    twice.Remove(&b);  // b's removal must not disturb the second a
    twice.Update(0.1f);
    ASSERT_EQ(twice.Objects().size(), 1u);
    EXPECT_EQ(twice.Objects()[0], &a);
    // Only one registration is left for two removals; the first takes it and the second finds
    // nothing.
    twice.Remove(&a);
    twice.Remove(&a);  // not registered any more: no effect
    twice.Update(0.1f);
    EXPECT_TRUE(twice.Objects().empty());
}

TEST_F(UpdateSystemTest, MaskFivePutsTheObjectInTheFrameAndLateFrameLayersOnly) {
    Recorder a("a", calls);
    // The layers combine with | into one mask, 1 + 4 = 5, and a single call registers the object
    // in both.
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Frame | UpdateLayer::LateFrame);
    Frames(3);
    EXPECT_EQ(CountIn(calls, "a", UpdateLayer::Frame), 3);
    EXPECT_EQ(CountIn(calls, "a", UpdateLayer::LateFrame), 3);
    EXPECT_EQ(CountIn(calls, "a", UpdateLayer::PhysicsStep), 0);
    EXPECT_EQ(CountIn(calls, "a", UpdateLayer::EndOfFrame), 0);
    EXPECT_EQ(service->Container(UpdateLayer::Frame)->Objects().size(), 1u);
    EXPECT_EQ(service->Container(UpdateLayer::PhysicsStep)->Objects().size(), 0u);
}

TEST_F(UpdateSystemTest, EachLayerRunsAtItsMomentWithItsTimeStep) {
    Recorder a("a", calls);
    UpdateSystem::AddToUpdate(&a, static_cast<UpdateLayer>(15));
    Frames(1);
    // One frame of 1/60 s holds no 0.02 s step yet; the next frame's accumulator holds one.
    Frames(1);
    // Only the second frame is compared for order because the first has no physics step. Two
    // frames add up to about 0.0333 s, which gives one step of 0.02 s and leaves about 0.0133 s.
    // The time steps are checked for the entries of both frames.
    std::vector<UpdateLayer> secondFrame;
    for (const Call& c : calls) {
        if (c.frame == 2) secondFrame.push_back(c.layer);
        const float expected = c.layer == UpdateLayer::PhysicsStep ? 0.02f : 1.0f / 60.0f;
        EXPECT_FLOAT_EQ(c.delta, expected) << Morvent::UpdateLayerName(c.layer);
    }
    const std::vector<UpdateLayer> order = {UpdateLayer::PhysicsStep, UpdateLayer::Frame,
                                            UpdateLayer::LateFrame, UpdateLayer::EndOfFrame};
    EXPECT_EQ(secondFrame, order);
}

namespace {
// Creates the service and registers an object for the end of frame inside its first per-frame call.
class ServiceCreator : public Engine::Component {
public:
    IUpdatable* object = nullptr;

protected:
    void OnFrame() override {
        if (done) return;
        // Set before the service is created, so the work is done once however many frames follow.
        done = true;
        // The service has to exist before the next line, since a registration made without one is
        // dropped.
        Engine::SceneObject::Create("[UpdateSystem]")->AddComponent<UpdateSystem>();
        UpdateSystem::AddToUpdate(object, UpdateLayer::EndOfFrame);
    }

private:
    bool done = false;
};
}  // namespace

// Uses a world of its own instead of the fixture, whose SetUp would already have created a service
// before the first frame.
TEST(UpdateSystemCreation, TheEndOfFramePassRunsInTheFrameInWhichTheServiceWasCreated) {
    Engine::LogCapture log;
    Engine::World world;
    world.SetFrameTime(1.0f / 60.0f);
    world.CreateScene("Scenes/Boot", "Boot");
    std::vector<Call> calls;
    Recorder a("a", calls);
    // AddComponent returns the new component, so `object` is set before RunFrame first calls
    // OnFrame.
    Engine::SceneObject::Create("Creator")->AddComponent<ServiceCreator>()->object = &a;
    world.RunFrame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].layer, UpdateLayer::EndOfFrame);
    EXPECT_EQ(calls[0].frame, 1);
}

TEST_F(UpdateSystemTest, AnObjectRegisteredDuringItsLayersPassIsFirstUpdatedInTheNextPass) {
    Recorder a("a", calls), late("late", calls);
    a.onUpdate = [&](UpdateLayer) {
        // The current call is already in the list, so the count is 1 only in the first pass and
        // `late` is registered once.
        if (CountIn(calls, "a", UpdateLayer::Frame) == 1)
            UpdateSystem::AddToUpdate(&late, UpdateLayer::Frame);
    };
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Frame);
    Frames(1);
    EXPECT_EQ(CountIn(calls, "late", UpdateLayer::Frame), 0);
    Frames(1);
    EXPECT_EQ(CountIn(calls, "late", UpdateLayer::Frame), 1);
    EXPECT_EQ(calls.back().object, "late") << "appended after the objects already registered";
}

TEST_F(UpdateSystemTest, AnObjectRemovedDuringAPassFinishesThatPassAndIsNotUpdatedAgain) {
    Recorder first("first", calls), second("second", calls);
    // The hook runs in each of the four frames. The first removal is applied before the second
    // pass, so `second` keeps its one update; the repeated removals find nothing and do no harm to
    // `first`.
    first.onUpdate = [&](UpdateLayer) { UpdateSystem::RemoveFromUpdate(&second, UpdateLayer::Frame); };
    UpdateSystem::AddToUpdate(&first, UpdateLayer::Frame);
    UpdateSystem::AddToUpdate(&second, UpdateLayer::Frame);
    Frames(1);
    EXPECT_EQ(CountIn(calls, "second", UpdateLayer::Frame), 1);
    Frames(3);
    EXPECT_EQ(CountIn(calls, "second", UpdateLayer::Frame), 1);
    EXPECT_EQ(CountIn(calls, "first", UpdateLayer::Frame), 4);
}

TEST_F(UpdateSystemTest, AnObjectCanRemoveItselfFromEveryLayerInsideItsOwnUpdate) {
    Recorder a("a", calls);
    // Mask 15 covers all four layers although the object is in only two; removing it from a layer
    // it is not in has no effect.
    a.onUpdate = [&](UpdateLayer) { UpdateSystem::RemoveFromUpdate(&a, static_cast<UpdateLayer>(15)); };
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Frame | UpdateLayer::LateFrame);
    Frames(3);
    // Removed from LateFrame during the Frame pass: the LateFrame pass of that frame applies it first.
    EXPECT_EQ(CountIn(calls, "a", UpdateLayer::Frame), 1);
    EXPECT_EQ(CountIn(calls, "a", UpdateLayer::LateFrame), 0);
}

TEST_F(UpdateSystemTest, ASecondServiceDestroysItsOwnObjectAndLeavesTheFirstInCharge) {
    Engine::SceneObject* second = Engine::SceneObject::Create("Second");
    // The duplicate is detected inside AddComponent: its object is marked before any frame runs,
    // and it has no container for the Frame layer.
    UpdateSystem* other = second->AddComponent<UpdateSystem>();
    EXPECT_TRUE(second->IsMarked());
    EXPECT_EQ(UpdateSystem::Instance(), service);
    EXPECT_EQ(other->Container(UpdateLayer::Frame), nullptr);

    Recorder a("a", calls);
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Frame);
    // The marked object goes away while these frames run, so afterwards it can no longer be found
    // by name.
    Frames(2);
    EXPECT_EQ(CountIn(calls, "a", UpdateLayer::Frame), 2) << "updated once per frame, by the first service";
    EXPECT_EQ(world->FindObject("Second"), nullptr);
}

TEST_F(UpdateSystemTest, TheServiceSurvivesSceneLoads) {
    // Objects in the persistent scene are not unloaded along with another scene, so membership is
    // what is checked here.
    EXPECT_EQ(service->Owner()->GetScene(), world->PersistentScene());
}

TEST(UpdateSystemWithoutService, RegistrationsAreIgnoredAndNotRemembered) {
    Engine::LogCapture log;
    Engine::World world;
    world.SetFrameTime(1.0f / 60.0f);
    world.CreateScene("Scenes/Boot", "Boot");
    std::vector<Call> calls;
    Recorder a("a", calls);
    // No service exists yet. The one created two lines below then runs for two frames without
    // calling `a`, so the early registration was not kept for it.
    UpdateSystem::AddToUpdate(&a, UpdateLayer::Frame);
    UpdateSystem::RemoveFromUpdate(&a, UpdateLayer::Frame);
    Engine::SceneObject::Create("[UpdateSystem]")->AddComponent<UpdateSystem>();
    world.RunFrames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UpdateSystemTest, AFailingObjectEndsThatPassAndTheNextPassRunsAgain) {
    Recorder failing("failing", calls), after("after", calls);
    int failures = 1;
    failing.onUpdate = [&](UpdateLayer) {
        // The counter drops with each call: 1 > 0 throws in the first frame, 0 > 0 does not in the
        // second, so exactly one call fails.
        if (failures-- > 0) throw std::runtime_error("broken");
    };
    UpdateSystem::AddToUpdate(&failing, UpdateLayer::Frame);
    UpdateSystem::AddToUpdate(&after, UpdateLayer::Frame);
    Frames(1);
    // `after` stands behind the failing object, so the exception keeps it from being reached in
    // this pass; both objects remain registered for the next one.
    EXPECT_EQ(CountIn(calls, "after", UpdateLayer::Frame), 0);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "layer Frame"), 1);
    Frames(1);
    EXPECT_EQ(CountIn(calls, "failing", UpdateLayer::Frame), 2);
    EXPECT_EQ(CountIn(calls, "after", UpdateLayer::Frame), 1);
}
