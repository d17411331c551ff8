// The game's event bus: subscription order and identity, the raise snapshot, nested raises and
// subscribers whose objects are destroyed.

#include "GameAssets/Scripts/EventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using Morvent::EventBus;
using Morvent::Matchmaking::EMatchMemberTeam;

namespace {

std::vector<std::string> calls;

// Records each call as "<tag><argument>" and can act on the bus from inside its handler.
class Recorder : public Engine::Component {
public:
    std::string tag;
    Recorder* removeDuringRaise = nullptr;   // removes this subscriber's OnRoundEnded
    Recorder* addDuringRaise = nullptr;      // subscribes this one's OnRoundEnded
    Recorder* destroyDuringRaise = nullptr;  // destroys this one's object
    bool removeSelf = false;
    bool raiseNestedOnTrue = false;

    void OnRoundEnded(bool won) {
        calls.push_back(tag + (won ? "1" : "0"));
        if (removeSelf) EventBus::RoundEnded.RemoveListener(this, &Recorder::OnRoundEnded);
        if (removeDuringRaise)
            EventBus::RoundEnded.RemoveListener(removeDuringRaise, &Recorder::OnRoundEnded);
        if (addDuringRaise) EventBus::RoundEnded.AddListener(addDuringRaise, &Recorder::OnRoundEnded);
        if (destroyDuringRaise) Engine::Destroy(destroyDuringRaise->Owner());
        if (raiseNestedOnTrue && won) EventBus::RoundEnded.Invoke(false);
    }
    void OnOtherRoundEnded(bool won) { calls.push_back(tag + "other" + (won ? "1" : "0")); }
    void OnTeamPanel(EMatchMemberTeam team, int slot, float health) {
        calls.push_back(tag + std::to_string(static_cast<int>(team)) + "/" + std::to_string(slot) + "/" +
                        std::to_string(static_cast<int>(health * 100)));
    }
};

}  // namespace

class EventBusTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
        a = Make("a");
        b = Make("b");
        c = Make("c");
    }
    void TearDown() override {
        // The bus lives for the process; leave it as the next test expects to find it.
        EventBus::RoundEnded.Clear();
        EventBus::UpdateTeamPanel.Clear();
        WorldTest::TearDown();
    }
    Recorder* Make(const std::string& tag) {
        Recorder* r = Engine::SceneObject::Create(tag)->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    void Subscribe(Recorder* r) { EventBus::RoundEnded.AddListener(r, &Recorder::OnRoundEnded); }

    Recorder* a = nullptr;
    Recorder* b = nullptr;
    Recorder* c = nullptr;
};

TEST_F(EventBusTest, RaisingAnEventWithoutSubscribersDoesNothing) {
    EventBus::RoundEnded.Invoke(true);
    EventBus::GameInitialized.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, SubscribersRunInOrderWithTheArgumentsAndTwiceWhenAddedTwice) {
    Subscribe(b);
    Subscribe(a);
    Subscribe(b);
    EventBus::UpdateTeamPanel.AddListener(c, &Recorder::OnTeamPanel);
    EventBus::RoundEnded.Invoke(true);
    EventBus::UpdateTeamPanel.Invoke(EMatchMemberTeam::Team2, 3, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1", "b1", "c1/3/50"}));
}

TEST_F(EventBusTest, OneRemovalTakesEverySubscriptionOfThatObjectAndOperationOnly) {
    Subscribe(a);
    Subscribe(a);
    EventBus::RoundEnded.AddListener(a, &Recorder::OnOtherRoundEnded);
    Subscribe(b);
    EventBus::RoundEnded.RemoveListener(a, &Recorder::OnRoundEnded);
    EventBus::RoundEnded.RemoveListener(c, &Recorder::OnRoundEnded);  // never added: no change
    EventBus::RoundEnded.Invoke(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"aother0", "b0"}));
}

// Each row changes the subscriber list from inside the first subscriber's handler and lists what the
// raise in progress and the next raise call.
struct DuringRaiseCase {
    const char* name;
    void (*arrange)(Recorder* a, Recorder* b, Recorder* c);
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};

class EventBusDuringRaise : public EventBusTest, public ::testing::WithParamInterface<DuringRaiseCase> {};

TEST_P(EventBusDuringRaise, ChangesTakeEffectFromTheNextRaiseExceptDestruction) {
    const DuringRaiseCase& row = GetParam();
    Subscribe(a);
    Subscribe(b);
    row.arrange(a, b, c);
    EventBus::RoundEnded.Invoke(true);
    EXPECT_EQ(calls, row.firstRaise) << row.name;
    calls.clear();
    EventBus::RoundEnded.Invoke(true);
    EXPECT_EQ(calls, row.secondRaise) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EventBusDuringRaise,
    ::testing::Values(DuringRaiseCase{"handler removes itself",
                                      [](Recorder* a, Recorder*, Recorder*) { a->removeSelf = true; },
                                      {"a1", "b1"},
                                      {"b1"}},
                      DuringRaiseCase{"handler removes a later one",
                                      [](Recorder* a, Recorder* b, Recorder*) { a->removeDuringRaise = b; },
                                      {"a1", "b1"},
                                      {"a1"}},
                      DuringRaiseCase{"handler adds another",
                                      [](Recorder* a, Recorder*, Recorder* c) {
                                          a->addDuringRaise = c;
                                          a->removeSelf = true;
                                      },
                                      {"a1", "b1"},
                                      {"b1", "c1"}},
                      DuringRaiseCase{"handler destroys a later subscriber's object",
                                      [](Recorder* a, Recorder* b, Recorder*) { a->destroyDuringRaise = b; },
                                      {"a1"},
                                      {"a1"}}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });

TEST_F(EventBusTest, ASubscriberWhoseObjectWasDestroyedNeverRuns) {
    Subscribe(a);
    Subscribe(b);
    Engine::Destroy(a->Owner());
    EventBus::RoundEnded.Invoke(true);  // a is marked, still readable this frame, but skipped
    Frames(1);                          // a is removed
    EventBus::RoundEnded.Invoke(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "b0"}));
}

TEST_F(EventBusTest, ANestedRaiseCompletesWithItsOwnSnapshotBeforeTheOuterRaiseGoesOn) {
    a->raiseNestedOnTrue = true;
    a->addDuringRaise = c;  // added before the nested raise starts: in the nested snapshot only
    Subscribe(a);
    Subscribe(b);
    EventBus::RoundEnded.Invoke(true);
    // The outer raise (a1, b1) is interrupted after a1 by the nested one (a0, b0, c0); c is added again
    // by a0, so the next raise would call it twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a0", "b0", "c0", "b1"}));
}

TEST_F(EventBusTest, FreeHandlersAreRemovedByTokenAndSilencedWithTheirOwner) {
    int plain = 0;
    int owned = 0;
    auto token = EventBus::RoundEnded.AddListener([&](bool) { ++plain; });
    EventBus::RoundEnded.AddListener([&](bool) { ++owned; }, a);
    EXPECT_EQ(EventBus::RoundEnded.AddListener(std::function<void(bool)>{}), 0u);  // empty: ignored
    EventBus::RoundEnded.Invoke(true);
    EventBus::RoundEnded.RemoveListener(token);
    Engine::Destroy(a->Owner());
    EventBus::RoundEnded.Invoke(true);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 1);
}
