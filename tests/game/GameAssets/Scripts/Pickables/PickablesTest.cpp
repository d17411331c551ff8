// Map pickups among spawned bodies: every renewal (AllCardsActivated) clears the last round's pickups and
// fills the drawn number of groups (all of them when the draw is larger), a body's pivot collects within
// the radius and no farther, the reward goes to the collector's roster member with the sound for the
// player only, the earlier body in the registry wins a tie, a dead body collects nothing, and a collected
// pickup is gone from the spawner's list.

#include "GameAssets/Scripts/Pickables/PickablesController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Pickables/PickableObject.h"
#include "GameAssets/Scripts/Pickables/PickablesParameters.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "tests/game/GameAssets/Scripts/Audio/AudioFixture.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Engine::Vector3;
using Morvent::Pickables::PickableObject;
using Morvent::Pickables::PickablesController;
using Morvent::Pickables::PickablesParameters;

// Builds small spawners from JSON templates on top of the body fixture, drives them with the
// renewal event and moves bodies onto the pickups by hand. SetUp installs a recording audio
// backend, a sound bank and the two pickup templates; UseParameters swaps the shared parameters,
// MakeSpawner creates the controller, and Renew then fills the list that Of reads by type. The
// tests that count pickups park the bodies before renewing, because a body near a point could
// collect during the frame Renew runs. Rewards are read from the roster members and sounds from
// the backend's records.
class PickablesTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // The address is kept so that Sounds can read back what was played; TearDown detaches the
        // backend last, after the bodies and the sound bank are gone.
        backend = &Engine::Audio::UseNullBackend();
        AudioFixture::PutBank();
        ASSERT_NE(AudioFixture::CreateManager(), nullptr);
        Template(R"({"name": "Shard", "components": [{"type": "PickableObject", "pickableType": 0}]})",
                 "Templates/Test/Shard");
        Template(R"({"name": "Coin", "components": [{"type": "PickableObject", "pickableType": 1}]})",
                 "Templates/Test/Coin");
        // Exactly two fragment groups and one money group, with nothing left to chance about the
        // number. A test that makes a single fragment group still gets it filled, because a draw
        // above the number of groups fills them all.
        UseParameters(2, 2, 1, 1);
    }
    void TearDown() override {
        BodyTest::TearDown();
        Engine::Resources::Put(PickablesParameters::ResourcePath(), nullptr);
        PickablesParameters::ReleaseInstance();
        AudioFixture::RemoveBank();
        Engine::Audio::SetBackend(nullptr);
    }

    // Sound 1 ("Beep") for fragments, 5 ("Pick") for money.
    void UseParameters(int fragmentsFrom, int fragmentsTo, int moneyFrom, int moneyTo) {
        // The rewards written here, 1.5 fragments and 5 money, are the amounts the tests expect on
        // the members. A failed assertion leaves this helper alone, not the calling test.
        auto parameters = std::make_shared<PickablesParameters>();
        const std::string json = R"({"fragmentTemplate": "Templates/Test/Shard", "fragmentsGroups": {"x": )" +
                                 std::to_string(fragmentsFrom) + R"(, "y": )" + std::to_string(fragmentsTo) +
                                 R"(}, "fragmentsReward": 1.5, "fragmentSound": {"id": 1},
            "moneyTemplate": "Templates/Test/Coin", "moneyGroups": {"x": )" +
                                 std::to_string(moneyFrom) + R"(, "y": )" + std::to_string(moneyTo) +
                                 R"(}, "moneyReward": 5, "moneySound": {"id": 5}})";
        ASSERT_TRUE(Engine::FromJsonText(json, *parameters).ok) << json;
        Engine::Resources::Put(PickablesParameters::ResourcePath(), parameters);
        // The instance is dropped after the new resource is in place, so the next access reads
        // these values. Without this, a second call within a test would go on using the parameters
        // from SetUp.
        PickablesParameters::ReleaseInstance();
    }

    // A spawner with fragment groups of the given sizes and one money group of one point. Points of group g
    // lie at x = 10 g, z = 2 i, 0.4 up.
    void MakeSpawner(const std::vector<int>& fragmentGroupSizes) {
        std::string children, fragmentIds;
        int id = 10;
        // Appends one group with its points to the children text and returns the id it took, so
        // the controller can name the group by that id. Sizes {4, 1, 3} give fragment groups 10,
        // 11 and 12, at x = 10, 20 and 30, and the money group 13.
        const auto group = [&](const std::string& name, int g, int size) {
            const int groupId = id++;
            std::string points;
            for (int i = 0; i < size; ++i) {
                points += std::string(points.empty() ? "" : ",") +
                          R"({"name": "P", "transform": {"localPosition": {"x": )" + std::to_string(10 * g) +
                          R"(, "y": 0.4, "z": )" + std::to_string(2 * i) + "}}}";
            }
            children += std::string(children.empty() ? "" : ",") + R"({"id": )" + std::to_string(groupId) +
                        R"(, "name": ")" + name + R"(", "children": [)" + points + "]}";
            return groupId;
        };
        for (std::size_t g = 0; g < fragmentGroupSizes.size(); ++g) {
            const int groupId =
                group("F" + std::to_string(g), static_cast<int>(g) + 1, fragmentGroupSizes[g]);
            fragmentIds += std::string(fragmentIds.empty() ? "" : ",") + std::to_string(groupId);
        }
        // The money group stands at x = 90, far from the fragment groups, so a body placed on a
        // fragment cannot reach the money as well.
        const int moneyId = group("M", 9, 1);
        // The controller and its groups belong to one template, so the ids listed in its fields
        // refer to children created along with it.
        Engine::SceneObject* o = Engine::Instantiate(Template(
            R"({"name": "Pickables", "components": [{"type": "PickablesController", "fragmentsGroups": [)" +
            fragmentIds + R"(], "moneyGroups": [)" + std::to_string(moneyId) + R"(]}], "children": [)" +
            children + "]}"));
        ASSERT_NE(o, nullptr);
        spawner = o->GetComponent<PickablesController>();
    }

    // Returns plain pointers in the spawner's order. They hold only until the next renewal or
    // collection destroys a pickup; a test that looks at a pickup after that keeps an Engine::Ref
    // instead.
    std::vector<PickableObject*> Of(Morvent::Pickables::EPickableType type) const {
        std::vector<PickableObject*> out;
        for (PickableObject* p : spawner->SpawnedPickables())
            if (p->Type() == type) out.push_back(p);
        return out;
    }
    // The frame after the event also runs collection, so a body left standing on a point may take
    // the new pickup before the test sees it.
    void Renew() {
        Morvent::EventBus::AllCardsActivated.Invoke();
        Frames(1);
    }
    void Place(int body, Vector3 at) { Body(body)->GetTransform()->SetPosition(at); }
    // Body 0 goes to x = 500 and body 1 to x = 550, well away from the groups and from each other.
    void Park(int body) { Place(body, {500.0f + 50 * body, 0, 0}); }
    // Counts every play of the clip since SetUp, not since the last call, so later expectations in
    // a test include earlier sounds.
    int Sounds(const char* clip) const {
        return static_cast<int>(backend->Records(Engine::AudioRecordKind::Play, clip).size());
    }

    // As a member it exists before SetUp runs and lasts until after TearDown.
    TemporaryProgressStore progress;
    Engine::NullAudioBackend* backend = nullptr;
    // Null until MakeSpawner has run; Of reads through it without a check.
    PickablesController* spawner = nullptr;
};

TEST_F(PickablesTest, EveryRenewalReplacesThePickupsWithTheDrawnNumberOfGroupsFilledPointByPoint) {
    BuildLevel(2, 1);
    Frames(1);
    Park(0);
    Park(1);
    MakeSpawner({4, 1, 3});
    std::set<std::size_t> counts;
    std::vector<Engine::Ref<PickableObject>> previous;
    for (int round = 0; round < 30; ++round) {
        Renew();
        // A reference to a destroyed pickup gives null, which a plain pointer could not show. In
        // round 0 the list is still empty and nothing is checked.
        for (const Engine::Ref<PickableObject>& p : previous)
            EXPECT_EQ(p.Get(), nullptr) << "round " << round;
        const std::vector<PickableObject*> shards = Of(Morvent::Pickables::EPickableType::Fragment);
        counts.insert(shards.size());
        // Two whole groups: every pickup sits at the local origin of its own point.
        std::set<const Engine::SceneObject*> points;
        // The set keeps each parent once, so its size equals the number of pickups only when no
        // two share a point.
        for (PickableObject* p : shards) {
            points.insert(p->Owner()->Parent());
            EXPECT_EQ(p->GetTransform()->LocalPosition(), Vector3::Zero());
        }
        EXPECT_EQ(points.size(), shards.size());
        ASSERT_EQ(Of(Morvent::Pickables::EPickableType::Money).size(), 1u);
        previous.clear();
        for (PickableObject* p : spawner->SpawnedPickables()) previous.emplace_back(p);
    }
    // The pairs give 4 + 1 = 5, 4 + 3 = 7 and 1 + 3 = 4 pickups. The three sums differ, so the
    // count alone tells which pair was drawn.
    EXPECT_EQ(counts, (std::set<std::size_t>{4, 5, 7})) << "two of the groups of 4, 1 and 3, each pair drawn";
}

TEST_F(PickablesTest, TheNumberOfGroupsIsDrawnFromXToYBothIncluded) {
    UseParameters(1, 3, 0, 1);
    BuildLevel(2, 1);
    Frames(1);
    Park(0);
    Park(1);
    // Every group has one point, so the number of pickups is the number of groups drawn.
    MakeSpawner({1, 1, 1, 1});
    std::set<std::size_t> fragments, money;
    for (int round = 0; round < 40; ++round) {
        Renew();
        fragments.insert(Of(Morvent::Pickables::EPickableType::Fragment).size());
        money.insert(Of(Morvent::Pickables::EPickableType::Money).size());
    }
    EXPECT_EQ(fragments, (std::set<std::size_t>{1, 2, 3}));
    EXPECT_EQ(money, (std::set<std::size_t>{0, 1}));
}

TEST_F(PickablesTest, ADrawAboveTheNumberOfGroupsFillsThemAll) {
    UseParameters(5, 5, 3, 3);
    BuildLevel(2, 1);
    Frames(1);
    Park(0);
    Park(1);
    MakeSpawner({4, 1, 3});
    Renew();
    // Five groups are asked for and three exist, which gives 4 + 1 + 3 = 8 pickups; three money
    // groups are asked for and the only one is filled once.
    EXPECT_EQ(Of(Morvent::Pickables::EPickableType::Fragment).size(), 8u);
    EXPECT_EQ(Of(Morvent::Pickables::EPickableType::Money).size(), 1u);
}

TEST_F(PickablesTest, ABodysPivotCollectsWithinTheRadiusIncludedAndNoFarther) {
    BuildLevel(2, 1);
    Frames(1);
    Park(0);
    Park(1);
    MakeSpawner({1});
    Renew();
    const Engine::Ref<PickableObject> shard(Of(Morvent::Pickables::EPickableType::Fragment).at(0));
    const Vector3 at = shard->GetTransform()->Position();
    // Just outside the radius of 1, and held for two frames to give a wrong collection time to
    // happen. The later move to exactly 1 straight up shows that the bound is included and that
    // height counts towards the distance.
    Place(1, at + Vector3{0, 0, 1.01f});
    Frames(2);
    ASSERT_NE(shard.Get(), nullptr);
    EXPECT_FALSE(shard->IsCollected());
    Place(1, at + Vector3{0, 1.0f, 0});
    Frames(1);
    EXPECT_EQ(shard.Get(), nullptr) << "collected and destroyed";
    EXPECT_FLOAT_EQ(Member(1).Fragments, 1.5f);
    EXPECT_TRUE(Of(Morvent::Pickables::EPickableType::Fragment).empty()) << "the spawner forgot it";
}

TEST_F(PickablesTest, TheRewardGoesToTheCollectorsMemberAndOnlyThePlayerHearsIt) {
    BuildLevel(2, 1);
    Frames(1);
    Park(0);
    Park(1);
    MakeSpawner({1});
    Renew();
    // A bot takes the fragment: its member gains the reward, nothing plays.
    Place(1, Of(Morvent::Pickables::EPickableType::Fragment).at(0)->GetTransform()->Position());
    Frames(1);
    EXPECT_FLOAT_EQ(Member(1).Fragments, 1.5f);
    EXPECT_EQ(Sounds("Beep"), 0);
    // The bot must leave the fragment's point: it is the only one, so the next renewal would put a
    // new fragment under it before the player arrives.
    Park(1);
    // The player takes the money: its member gains 5 and the money sound plays.
    Place(0, Of(Morvent::Pickables::EPickableType::Money).at(0)->GetTransform()->Position());
    Frames(1);
    EXPECT_EQ(Member(0).Money, 5);
    // The money sound may play as either of two clips, so the two counts are added.
    EXPECT_EQ(Sounds("PickA") + Sounds("PickB"), 1);
    EXPECT_EQ(Member(1).Money, 0);
    Park(0);
    Renew();
    Place(0, Of(Morvent::Pickables::EPickableType::Fragment).at(0)->GetTransform()->Position());
    Frames(1);
    EXPECT_FLOAT_EQ(Member(0).Fragments, 1.5f);
    // The count runs from the start of the test, so one play in total also shows that the bot's
    // earlier fragment stayed silent.
    EXPECT_EQ(Sounds("Beep"), 1);
}

TEST_F(PickablesTest, TheEarlierBodyInTheRegistryWinsATieAndADeadBodyCollectsNothing) {
    BuildLevel(2, 1);
    Frames(1);
    MakeSpawner({1});
    Renew();
    Engine::Ref<PickableObject> shard(Of(Morvent::Pickables::EPickableType::Fragment).at(0));
    const Vector3 at = shard->GetTransform()->Position();
    // Body 1 dies, then lies on the pickup.
    Health(1)->Damage(1000.0f, Body(0));
    ASSERT_TRUE(Body(1)->IsDead());
    const float killerFragments = Member(0).Fragments;  // the kill paid some already
    Place(1, at);
    Frames(2);
    ASSERT_NE(shard.Get(), nullptr) << "a dead body lying on it collects nothing";
    EXPECT_FALSE(shard->IsCollected());
    Place(0, at + Vector3{0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(shard.Get(), nullptr);
    // The killer already holds fragments from the kill, so the pickup's 1.5 is measured on top of
    // that amount.
    EXPECT_FLOAT_EQ(Member(0).Fragments, killerFragments + 1.5f);
    EXPECT_FLOAT_EQ(Member(1).Fragments, 0.0f);

    // Two living bodies on the next round's pickup in the same frame: the one registered first takes it.
    Park(0);
    Park(1);
    BuildLevel(2, 1);  // two more bodies, registered after the first two
    Frames(1);
    Renew();
    shard = Engine::Ref<PickableObject>(Of(Morvent::Pickables::EPickableType::Fragment).at(0));
    const auto& registry = Morvent::Objects<Quenra::Vexhold::Actor>::GetList();
    // Two bodies per BuildLevel make four, so the dead body is still listed and the new pair has
    // the indices 2 and 3.
    ASSERT_EQ(registry.size(), 4u);
    Quenra::Vexhold::Actor* first = registry[2];
    Quenra::Vexhold::Actor* second = registry[3];
    // The body registered first stands 0.9 away and the second right on the pickup. Both are in
    // reach, so a choice by distance would pick the second; the registry order decides.
    first->GetTransform()->SetPosition(shard->GetTransform()->Position() + Vector3{0, 0, 0.9f});
    second->GetTransform()->SetPosition(shard->GetTransform()->Position());
    Frames(1);
    EXPECT_EQ(shard.Get(), nullptr);
    EXPECT_FLOAT_EQ(first->Member()->Fragments, 1.5f);
    EXPECT_FLOAT_EQ(second->Member()->Fragments, 0.0f);
}
