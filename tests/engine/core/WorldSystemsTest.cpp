// A world's systems are found by their type: only in the world that made them, made once per world, and
// a type asked for before any world made it reads as absent.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace {

struct FirstSystem : Engine::WorldSystem {};
struct SecondSystem : Engine::WorldSystem {};
struct NeverMadeSystem : Engine::WorldSystem {};

}  // namespace

TEST(WorldSystems, EachWorldFindsOnlyTheSystemsItMadeAndMakesEachTypeOnce) {
    auto one = std::make_unique<Engine::World>();
    EXPECT_EQ(one->FindSystem<NeverMadeSystem>(), nullptr);
    EXPECT_EQ(one->FindSystem<FirstSystem>(), nullptr);
    FirstSystem& first = one->GetSystem<FirstSystem>();
    EXPECT_EQ(one->FindSystem<FirstSystem>(), &first);
    EXPECT_EQ(&one->GetSystem<FirstSystem>(), &first);
    EXPECT_EQ(one->FindSystem<SecondSystem>(), nullptr);

    auto two = std::make_unique<Engine::World>();
    EXPECT_EQ(two->FindSystem<FirstSystem>(), nullptr);
    SecondSystem& second = two->GetSystem<SecondSystem>();
    FirstSystem& otherFirst = two->GetSystem<FirstSystem>();
    EXPECT_NE(&otherFirst, &first);
    EXPECT_EQ(two->FindSystem<SecondSystem>(), &second);
    EXPECT_EQ(one->FindSystem<SecondSystem>(), nullptr);
    EXPECT_EQ(one->FindSystem<FirstSystem>(), &first);
    EXPECT_EQ(two->FindSystem<NeverMadeSystem>(), nullptr);
    two.reset();
    one.reset();
}
