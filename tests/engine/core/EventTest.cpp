// Multicast events: order, identity of subscriptions, snapshots and owners being destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

// Two listeners on separate objects subscribe to one int event and append their tag and the value
// to a shared list, which shows who ran and in what order. SetUp empties the list and makes both
// listeners anew, giving them a pointer to the fixture's event so that a handler can unsubscribe
// the other one during a raise.
std::vector<std::string> got;

class Listener : public Engine::Component {
public:
    std::string tag;
    Engine::Event<int>* event = nullptr;
    Listener* removeOther = nullptr;
    void OnValue(int v) {
        got.push_back(tag + std::to_string(v));
        // Runs again in later raises, when the other handler is already gone, so Remove has to
        // accept a pair it no longer holds.
        if (removeOther) event->Remove(removeOther, &Listener::OnValue);
    }
    void OnOther(int v) { got.push_back(tag + "other" + std::to_string(v)); }
};

}  // namespace

class Events : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        got.clear();
        a = Make("a");
        b = Make("b");
    }
    Listener* Make(const std::string& tag) {
        Listener* l = Engine::SceneObject::Create(tag)->AddComponent<Listener>();
        l->tag = tag;
        l->event = &event;
        return l;
    }
    Engine::Event<int> event;
    Listener* a = nullptr;
    Listener* b = nullptr;
};

TEST_F(Events, HandlersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
    event.Add(b, &Listener::OnValue);
    event.Add(a, &Listener::OnValue);
    event.Add(b, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(got, (std::vector<std::string>{"b1", "a1", "b1"}));
}

TEST_F(Events, RemoveTakesExactlyTheObjectAndOperation) {
    event.Add(a, &Listener::OnValue);
    event.Add(a, &Listener::OnOther);
    event.Add(b, &Listener::OnValue);
    event.Remove(a, &Listener::OnValue);
    event.Invoke(2);
    EXPECT_EQ(got, (std::vector<std::string>{"aother2", "b2"}));
}

TEST_F(Events, RemovedDuringARaiseStillRunsInThatRaise) {
    a->removeOther = b;
    event.Add(a, &Listener::OnValue);
    event.Add(b, &Listener::OnValue);
    event.Invoke(3);
    event.Invoke(4);
    EXPECT_EQ(got, (std::vector<std::string>{"a3", "b3", "a4"}));
}

TEST_F(Events, HandlersOfMarkedOwnersNeverRun) {
    event.Add(a, &Listener::OnValue);
    // The lambda does not mention b; the second argument alone ties its life to b.
    event.Add([](int v) { got.push_back("lambda" + std::to_string(v)); }, b);
    Engine::Destroy(a->Owner());
    Engine::Destroy(b->Owner());
    // Raised once while the owners are only marked, and again after the frame has removed them.
    event.Invoke(5);
    Frames(1);
    event.Invoke(6);
    EXPECT_TRUE(got.empty());
}

TEST_F(Events, LambdaRemovedByTokenAndEmptyCallableIgnored) {
    auto token = event.Add([](int v) { got.push_back("l" + std::to_string(v)); });
    // Token 0 means nothing was subscribed. Had the empty std::function been stored, calling it in
    // Invoke would throw.
    EXPECT_EQ(event.Add(std::function<void(int)>{}), 0u);
    event.Invoke(7);
    event.Remove(token);
    event.Invoke(8);
    EXPECT_EQ(got, (std::vector<std::string>{"l7"}));
}
