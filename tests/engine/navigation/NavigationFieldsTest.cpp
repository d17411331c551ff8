// The authored fields of the navigation components, round-tripped through the type registry from one
// table of fixtures whose every value differs from the default.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/storage/Json.h"

namespace {

// Reads component fields from JSON text through the type registry, writes them back and compares
// the two texts. One table, kFixtures, feeds both tests: the first walks every row, and the second
// picks rows by index to show that their values differ from the defaults. The round trip leans on
// that second check, since a field that is never read would go unnoticed if its fixture value
// equalled the default.
struct Fixture {
    const char* type;
    const char* json;
};

// Row order matters: AFixtureOverridesEveryDefault reads row 0 as the agent and row 1 as the
// source.
const Fixture kFixtures[] = {
    {"Engine::NavMeshAgent",
     R"({"speed":4.5,"angularSpeed":90,"acceleration":30,"stoppingDistance":0.25,"autoBraking":false,)"
     R"("radius":0.375,"height":1.5,"baseOffset":0.125,"updateRotation":false})"},
    {"Engine::NavMeshSource",
     R"({"settings":{"agentRadius":0.5,"agentHeight":2,"agentMaxClimb":0.25,"agentMaxSlope":30,)"
     R"("cellSize":0.25,"cellHeight":0.05,"minRegionArea":4,"maxEdgeLength":8},"geometryLayers":{"value":5}})"},
};

}  // namespace

TEST(NavigationFields, EveryAuthoredFieldRoundTripsThroughTheTypeRegistry) {
    for (const Fixture& f : kFixtures) {
        const Engine::ComponentType* type = Engine::TypeRegistry::Find(f.type);
        ASSERT_NE(type, nullptr) << f.type;
        Engine::JsonParseResult parsed = Engine::JsonParse(f.json);
        ASSERT_TRUE(parsed.ok) << f.type << ": " << parsed.error;

        // A fresh component holds only defaults, so a field that readFields misses shows up in the
        // written text as a difference from the fixture.
        std::unique_ptr<Engine::Component> loaded = type->create();
        std::string error;
        ASSERT_TRUE(type->readFields(parsed.value, *loaded, nullptr, error)) << f.type << ": " << error;
        Engine::JsonValue saved;
        type->writeFields(*loaded, saved, nullptr);
        EXPECT_EQ(Engine::JsonWrite(saved), Engine::JsonWrite(parsed.value)) << f.type;

        // The second pass feeds the writer's own output back into another fresh component, so the
        // written form must be readable too and must not drift.
        std::unique_ptr<Engine::Component> copy = type->create();
        ASSERT_TRUE(type->readFields(saved, *copy, nullptr, error)) << f.type << ": " << error;
        Engine::JsonValue again;
        type->writeFields(*copy, again, nullptr);
        EXPECT_EQ(Engine::JsonWrite(again), Engine::JsonWrite(saved)) << f.type;
    }
}

TEST(NavigationFields, AFixtureOverridesEveryDefault) {
    Engine::NavMeshAgent agent;
    std::string error;
    const Engine::ComponentType* type = Engine::TypeRegistry::Find("Engine::NavMeshAgent");
    ASSERT_TRUE(type->readFields(Engine::JsonParse(kFixtures[0].json).value, agent, nullptr, error));
    // Comparing with a default-constructed agent makes this fail if a default is ever changed to
    // the fixture's value.
    const Engine::NavMeshAgent defaults;
    EXPECT_NE(agent.speed, defaults.speed);
    EXPECT_NE(agent.angularSpeed, defaults.angularSpeed);
    EXPECT_NE(agent.acceleration, defaults.acceleration);
    EXPECT_NE(agent.stoppingDistance, defaults.stoppingDistance);
    EXPECT_NE(agent.autoBraking, defaults.autoBraking);
    EXPECT_NE(agent.radius, defaults.radius);
    EXPECT_NE(agent.height, defaults.height);
    EXPECT_NE(agent.baseOffset, defaults.baseOffset);
    EXPECT_NE(agent.updateRotation, defaults.updateRotation);

    Engine::NavMeshSource source;
    type = Engine::TypeRegistry::Find("Engine::NavMeshSource");
    ASSERT_TRUE(type->readFields(Engine::JsonParse(kFixtures[1].json).value, source, nullptr, error));
    const Engine::NavMeshBuildSettings d;
    const Engine::NavMeshBuildSettings& s = source.settings;
    EXPECT_TRUE(s.agentRadius != d.agentRadius && s.agentHeight != d.agentHeight &&
                s.agentMaxClimb != d.agentMaxClimb && s.agentMaxSlope != d.agentMaxSlope &&
                s.cellSize != d.cellSize && s.cellHeight != d.cellHeight &&
                s.minRegionArea != d.minRegionArea && s.maxEdgeLength != d.maxEdgeLength);
    // The mask is checked by its exact value, which shows that the number nested under "value"
    // reaches it.
    EXPECT_EQ(source.geometryLayers, Engine::LayerMask(5));
}
