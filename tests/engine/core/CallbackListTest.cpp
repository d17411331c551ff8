// Authored callback lists: order, arguments, skipped targets and unknown operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/TypeRegistration.h"
#include "tests/support/WorldFixture.h"

namespace {

// Authored calls run against a component that writes its object's name, the operation and its
// argument into one shared list, so a single comparison checks target, order and value. SetUp
// empties that list before a test starts. Call builds the entries, and Invoke reaches Lamp through
// the operation names it registers.
std::vector<std::string> heard;

class Lamp : public Engine::Component {
public:
    void On() { heard.push_back(Name() + ".On"); }
    void Level(int v) { heard.push_back(Name() + ".Level" + std::to_string(v)); }
    template <class T>
    static void RegisterOperations(T& t) {
        t.Add("On", &Lamp::On);
        t.Add("Level", &Lamp::Level);
    }
};

}  // namespace

ENGINE_COMPONENT(Lamp)

class CallbackLists : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        heard.clear();
    }
    static Engine::AuthoredCall Call(Engine::SceneObject* target, std::string op, int level = -1) {
        Engine::AuthoredCall c;
        c.target = target;
        c.operation = std::move(op);
        // A negative level means no argument: argumentKind then keeps its default, as in Call(a,
        // "On").
        if (level >= 0) {
            c.argumentKind = Engine::CallArgumentKind::Int;
            c.intArgument = level;
        }
        return c;
    }
};

TEST_F(CallbackLists, CallsRunInOrderWithTheirArgumentsAndSkipGoneTargets) {
    Engine::SceneObject* a = Engine::SceneObject::Create("a");
    a->AddComponent<Lamp>();
    Engine::SceneObject* b = Engine::SceneObject::Create("b");
    b->AddComponent<Lamp>();
    Engine::CallbackList list;
    list.Add(Call(b, "Level", 3));
    list.Add(Call(a, "On"));
    list.Add(Call(nullptr, "On"));
    list.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"b.Level3", "a.On"}));

    // Destroy only marks b and no frame runs before the next Invoke, so the skipped target here
    // still exists.
    Engine::Destroy(b);
    heard.clear();
    list.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.On"}));
}

TEST_F(CallbackLists, AnUnknownOperationIsLoggedOnce) {
    Engine::SceneObject* a = Engine::SceneObject::Create("a");
    a->AddComponent<Lamp>();
    Engine::CallbackList list;
    list.Add(Call(a, "Explode"));
    list.Invoke();
    // The second run meets the same bad entry and must stay silent.
    list.Invoke();
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Explode"), 1);
    EXPECT_TRUE(heard.empty());
}
