// The effect pool: instances made up front, growth past the initial size, timed and full returns, and
// an instance never standing in its queue twice.

#include "_Project/Scripts/Cameras/EffectsPoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "_Project/Scripts/Cameras/EffectPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

using Morvent::EffectsPoolManager;

namespace {

// A one-second burst whose particles live one second: back in its queue two seconds after hand-out.
constexpr const char* kSparksNode = R"({
    "name": "Sparks", "components": [{"type": "ParticleSystem", "duration": 1, "loop": false,
                                      "startLifetime": {"min": 0.5, "max": 1}}]
})";
// playOnAwake is off so that a playing system could only have been started by the pool;
// PlayTraceGivesTheLineRendererWithoutStartingOrScaling depends on it.
constexpr const char* kTraceNode = R"({
    "name": "Trace", "components": [{"type": "ParticleSystem", "duration": 1, "playOnAwake": false,
                                     "startLifetime": {"min": 1, "max": 1}}, {"type": "LineRenderer"}]
})";

// A bad node fails the test through EXPECT but does not stop it, so the caller then goes on with a
// null template.
std::shared_ptr<Engine::ObjectTemplate> MakeTemplate(const char* node) {
    std::string error;
    auto parsed = Engine::JsonParse(node);
    auto made = Engine::ObjectTemplate::FromNode(parsed.value, "test effect", error);
    EXPECT_TRUE(made) << error;
    return made;
}

}  // namespace

class EffectsPoolTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Four frames make one second. A quarter is exact in binary floating point, so sums of
        // frames land exactly on limits such as 2.0 s.
        world->SetFrameTime(0.25f);
        sparks = MakeTemplate(kSparksNode);
        trace = MakeTemplate(kTraceNode);
    }
    // A pool with the given entries, created like a scene object whose fields were authored.
    EffectsPoolManager* MakePool(std::vector<EffectsPoolManager::EffectEntry> entries) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Effects");
        // The object stays inactive until its entries are set, because the pool builds its queues
        // from them when it is created; on an active object it would see an empty list.
        object->SetActive(false);
        EffectsPoolManager* pool = object->AddComponent<EffectsPoolManager>();
        pool->effects = std::move(entries);
        object->SetActive(true);
        return pool;
    }
    // Pose and scale are fixed because the tests that use this look only at which instance comes
    // out and when it returns.
    Engine::ParticleSystem* PlaySparks(EffectsPoolManager* pool) {
        return pool->Play("Sparks", {1, 2, 3}, Engine::Quaternion::Identity(), {1, 1, 1});
    }

    std::shared_ptr<Engine::ObjectTemplate> sparks;
    std::shared_ptr<Engine::ObjectTemplate> trace;
};

TEST_F(EffectsPoolTest, CreationMakesTheInitialInstancesInactiveUnderThePoolAndPublishesIt) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 5}, {"Trace", trace, 2}});
    EXPECT_EQ(EffectsPoolManager::Instance(), pool);
    EXPECT_EQ(pool->QueuedCount("Sparks"), 5);
    EXPECT_EQ(pool->QueuedCount("Trace"), 2);
    // Five and two instances of the two entries share one parent, hence seven children.
    ASSERT_EQ(pool->Owner()->ChildCount(), 7);
    for (int i = 0; i < 7; ++i) {
        Engine::SceneObject* child = pool->Owner()->Child(i);
        EXPECT_FALSE(child->IsActive());
        EXPECT_NE(child->GetComponent<EffectPlayer>(), nullptr);
    }
    // Twenty frames are 5 s, well past the 2 s after which a played Sparks instance would return.
    // A return scheduled for an instance that was never handed out would raise the count above 5.
    Frames(20);  // instances made for the pool schedule no return of their own
    EXPECT_EQ(pool->QueuedCount("Sparks"), 5);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(EffectsPoolTest, PlayPosesActivatesScalesAndStartsTheNextInstance) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 2}});
    const Engine::Quaternion turn = Engine::Quaternion::Euler({0, 90, 0});
    Engine::ParticleSystem* system = pool->Play("Sparks", {1, 2, 3}, turn, {2, 2, 2});
    ASSERT_NE(system, nullptr);
    // Child(0) is the instance made first, so the queue gives out its oldest entry.
    EXPECT_EQ(system->Owner(), pool->Owner()->Child(0)) << "first in, first out";
    EXPECT_TRUE(system->Owner()->IsActive());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->GetTransform()->Position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(system->GetTransform()->LocalScale(), Engine::Vector3(2, 2, 2));
    // One of two instances has left the queue, and the same one is now counted as active.
    EXPECT_EQ(pool->QueuedCount("Sparks"), 1);
    EXPECT_EQ(pool->ActiveEffectCount(), 1);
}

TEST_F(EffectsPoolTest, ASixthPlayBeforeAnyReturnGrowsThePoolAndAllSixReturnToTheSameQueue) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 5}});
    std::set<Engine::ParticleSystem*> handedOut;
    // The set counts different instances. A null would be an entry as well, which is why it is
    // ruled out separately below.
    for (int i = 0; i < 6; ++i) handedOut.insert(PlaySparks(pool));
    EXPECT_EQ(handedOut.size(), 6u);
    EXPECT_EQ(handedOut.count(nullptr), 0u);
    // Five instances were made up front and the sixth play made one more under the same parent, so
    // growth adds one at a time.
    EXPECT_EQ(pool->Owner()->ChildCount(), 6);
    EXPECT_EQ(pool->QueuedCount("Sparks"), 0);

    pool->ReturnAllToPool();
    // The grown instance joins the queue for good: six now wait where five began.
    EXPECT_EQ(pool->QueuedCount("Sparks"), 6);
    for (Engine::ParticleSystem* system : handedOut) {
        EXPECT_FALSE(system->Owner()->IsActive());
        EXPECT_EQ(system->ParticleCount(), 0) << "stopped and cleared";
    }
}

TEST_F(EffectsPoolTest, AnEffectReturnsByItselfAfterDurationPlusLongestLifetime) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 1}});
    Engine::ParticleSystem* system = PlaySparks(pool);
    // The return is due at 1 s duration + 1 s longest lifetime. Had the shortest lifetime of 0.5 s
    // been used, the instance would already be back at 1.5 s and this check would fail.
    Frames(7);  // 1.75 s
    EXPECT_TRUE(system->Owner()->IsActive());
    EXPECT_EQ(pool->QueuedCount("Sparks"), 0);
    Frames(1);  // 2.0 s
    EXPECT_FALSE(system->Owner()->IsActive());
    EXPECT_EQ(pool->QueuedCount("Sparks"), 1);
}

TEST_F(EffectsPoolTest, ReturnAllTwiceInARowReturnsNothingTheSecondTime) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 3}});
    PlaySparks(pool);
    PlaySparks(pool);
    pool->ReturnAllToPool();
    // One instance never left and two came back, which makes three. If the first call kept its
    // list of hand-outs, the second would queue the same two again and reach five.
    EXPECT_EQ(pool->QueuedCount("Sparks"), 3);
    EXPECT_EQ(pool->ActiveEffectCount(), 0);
    pool->ReturnAllToPool();
    EXPECT_EQ(pool->QueuedCount("Sparks"), 3);
}

TEST_F(EffectsPoolTest, AnEffectTakenBackEarlyIsNeverQueuedTwiceByItsTimedReturn) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 1}});
    Engine::ParticleSystem* first = PlaySparks(pool);
    Frames(2);  // 0.5 s
    pool->ReturnAllToPool();
    // Together with the first two frames this is 2.5 s, so the timed return due at 2.0 s has had
    // its chance to queue the instance again.
    Frames(8);  // past the first hand-out's 2 s
    EXPECT_EQ(pool->QueuedCount("Sparks"), 1);
    Engine::ParticleSystem* again = PlaySparks(pool);
    // With the instance queued twice, this second play would get the same pointer as the one
    // before it, and two effects would share one object.
    Engine::ParticleSystem* grown = PlaySparks(pool);
    EXPECT_EQ(again, first);
    EXPECT_NE(grown, first) << "the queue held the instance once, so the pool grew";
}

TEST_F(EffectsPoolTest, AStaleTimedReturnDoesNotCutShortTheNextHandOut) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 1}});
    Engine::ParticleSystem* system = PlaySparks(pool);  // due back at 2.0 s
    Frames(2);                                          // 0.5 s
    pool->ReturnAllToPool();
    Frames(2);                            // 1.0 s
    ASSERT_EQ(PlaySparks(pool), system);  // due back at 3.0 s
    // The stale return falls due at 2.0 s, inside these six frames. It must recognise that the
    // instance has been handed out anew since, and leave it alone.
    Frames(6);                            // 2.5 s
    EXPECT_TRUE(system->Owner()->IsActive());
    // The second hand-out was at 1.0 s, so its own return comes at 1.0 + 2.0 = 3.0 s.
    Frames(2);  // 3.0 s
    EXPECT_FALSE(system->Owner()->IsActive());
    EXPECT_EQ(pool->QueuedCount("Sparks"), 1);
}

TEST_F(EffectsPoolTest, AReturnedInstanceHandedOutAgainStandsOnceInTheHandOutsAndReturnsOnce) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 1}});
    Engine::ParticleSystem* system = PlaySparks(pool);
    // Eight frames are exactly 2.0 s, so the instance has come back through its timed return and
    // the next play gets the same one.
    Frames(8);  // back by itself
    ASSERT_EQ(PlaySparks(pool), system);
    EXPECT_EQ(pool->ActiveEffectCount(), 2);
    pool->ReturnAllToPool();
    // Had the instance been queued for both of its hand-outs, the count would be 2.
    EXPECT_EQ(pool->QueuedCount("Sparks"), 1);
}

TEST_F(EffectsPoolTest, PlayTraceGivesTheLineRendererWithoutStartingOrScaling) {
    EffectsPoolManager* pool = MakePool({{"Trace", trace, 1}, {"Sparks", sparks, 1}});
    Engine::LineRenderer* line = pool->PlayTrace("Trace", {0, 1, 0}, Engine::Quaternion::Identity());
    ASSERT_NE(line, nullptr);
    Engine::ParticleSystem* system = line->Owner()->GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(line->Owner()->IsActive());
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(line->GetTransform()->Position(), Engine::Vector3(0, 1, 0));

    EXPECT_EQ(pool->PlayTrace("Sparks", {}, Engine::Quaternion::Identity()), nullptr)
        << "an instance without a line renderer gives nothing";
    // The Sparks instance counts as active although the caller got null for it: it was taken from
    // the queue before the line renderer was looked for.
    EXPECT_EQ(pool->ActiveEffectCount(), 2);
}

TEST_F(EffectsPoolTest, UnknownIdsAndMissingTemplatesLogAndGiveNothing) {
    EffectsPoolManager* pool = MakePool({{"Sparks", sparks, 1}, {"Empty", nullptr, 3}});
    // The entry without a template is reported once at creation, not once for each of its three
    // requested instances.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "'Empty' has no template"), 1);
    EXPECT_EQ(pool->Play("Smoke", {}, Engine::Quaternion::Identity(), {1, 1, 1}), nullptr);
    EXPECT_EQ(pool->PlayTrace("Smoke", {}, Engine::Quaternion::Identity()), nullptr);
    // Play and PlayTrace each log the unknown id, which makes two messages.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "No effect pool for ID: Smoke"), 2);
    EXPECT_EQ(pool->Play("Empty", {}, Engine::Quaternion::Identity(), {1, 1, 1}), nullptr);
    // A failed play must leave no entry among the hand-outs, or a later ReturnAllToPool would meet
    // a null.
    EXPECT_EQ(pool->ActiveEffectCount(), 0);
}

TEST_F(EffectsPoolTest, ALaterEntryWithTheSameIdReplacesTheEarlierQueue) {
    EffectsPoolManager* pool = MakePool({{"Hit", sparks, 2}, {"Hit", trace, 1}});
    // The count is 1 and not 3, so the queues are replaced rather than merged.
    EXPECT_EQ(pool->QueuedCount("Hit"), 1);
    Engine::ParticleSystem* system = pool->Play("Hit", {}, Engine::Quaternion::Identity(), {1, 1, 1});
    ASSERT_NE(system, nullptr);
    // The object's name tells which template the instance was made from, since both entries share
    // the id.
    EXPECT_EQ(system->Owner()->Name(), "Trace");
}

TEST_F(EffectsPoolTest, TheLastPoolCreatedIsPublished) {
    MakePool({{"Sparks", sparks, 1}});
    // The first pool still exists at this point, so the newer one takes over the published pointer
    // without waiting for the older to go.
    EffectsPoolManager* second = MakePool({{"Sparks", sparks, 1}});
    EXPECT_EQ(EffectsPoolManager::Instance(), second);
}
