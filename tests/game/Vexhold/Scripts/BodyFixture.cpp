/*
 * Builds the world that the body tests run in and takes it down again, leaving global state ready
 * for the next test. SetUp resets the shared managers and puts two small body templates at fixed
 * resource paths. BuildLevel then writes a level as JSON, instantiates it and binds a match member
 * to each slot; the bodies appear once frames run. Tests that change talents or templates should
 * do so before BuildLevel, since slots find their bodies by path. Template records each path it
 * fills, and TearDown empties those paths after the world is gone.
 */
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"

// The JSON templates name components by type, so these test classes must be registered before a
// node that mentions them can be loaded.
ENGINE_COMPONENT(TestMovementController)
ENGINE_COMPONENT(TestWeapon)

using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::Matchmaking::MatchMemberInfo;
using Quenra::Vexhold::ActorManager;

// The hub must sit on the same object, and without one nothing is wired. The hub learns its
// controller first, so an inventory that receives the hub can already reach the controller through
// it.
void TestMovementController::OnCreate() {
    auto* hub = Owner()->GetComponent<Quenra::Vexhold::CharacterManager>();
    if (hub == nullptr) return;
    hub->character = Quenra::Vexhold::InterfaceRef<Quenra::Vexhold::ICharacterController>(this);
    if (auto* inventory = Owner()->GetComponentInChildren<Quenra::Vexhold::Inventory>()) {
        inventory->SetCharacterManager(hub);
    }
}

void BodyTest::SetUp() {
    ProgressRecordTest::SetUp();
    world = std::make_unique<Engine::World>();
    world->SetFrameTime(1.0f / 60.0f);
    boot = world->CreateScene("Scenes/Boot", "Boot");
    // Random is shared by the whole process. Dropping a leftover script and fixing the seed gives
    // each test the same draws whatever ran before it.
    Engine::Random::ClearScript();
    Engine::Random::Seed(11);
    Morvent::Cards::CardsManager::ReleaseInstance();
    // Each test reads the weapon bank afresh: its items keep the template they load first, so a template a
    // test puts at a shop weapon's path would lose to the authored gun an earlier test loaded.
    Engine::Resources::Put(Morvent::Weapons::WeaponsBank::ResourcePath(), nullptr);
    Morvent::Weapons::WeaponsBank::ReleaseInstance();
    Morvent::Weapons::WeaponsManager::Initialize();
    // An empty list still installs fresh talent parameters and clears the purchases, so a test
    // starts with no bonuses unless it calls UseTalents itself.
    UseTalents({});
    Template(BotBodyNode(), kBotBody);
    Template(PlayerBodyNode(), kPlayerBody);
}

void BodyTest::TearDown() {
    // The orderly end runs the disable calls, so the registry of bodies is empty again.
    world->Quit();
    // The check comes after the disable calls and before the world is destroyed. A body left in
    // this global list would be seen by the next test.
    EXPECT_TRUE(Morvent::Objects<Quenra::Vexhold::Actor>::GetList().empty());
    world.reset();
    // Resources outlive the world, so test templates are removed by hand; a path recorded twice is
    // simply emptied twice. The talent parameters are dropped along with the managers that cache
    // them, so the next use loads them anew.
    for (const std::string& path : putPaths) Engine::Resources::Put(path, nullptr);
    Engine::Resources::Put(Morvent::Talents::TalentsParameters::ResourcePath(), nullptr);
    Morvent::Talents::TalentsParameters::ReleaseInstance();
    Morvent::Talents::TalentsManager::ReleaseInstance();
    Morvent::Cards::CardsManager::ReleaseInstance();
    Engine::Random::ClearScript();
    ProgressRecordTest::TearDown();
}

std::shared_ptr<Engine::ObjectTemplate> BodyTest::Template(const std::string& nodeJson,
                                                           const std::string& path) {
    const Engine::JsonParseResult parsed = Engine::JsonParse(nodeJson);
    // These checks are EXPECT because ASSERT cannot be used in a function that returns a value. A
    // bad node therefore gives a null result, which the caller has to handle.
    EXPECT_TRUE(parsed.ok) << nodeJson;
    std::string error;
    std::shared_ptr<Engine::ObjectTemplate> result =
        Engine::ObjectTemplate::FromNode(parsed.value, path.empty() ? "test template" : path, error);
    EXPECT_TRUE(result != nullptr) << error;
    if (!path.empty()) {
        Engine::Resources::Put(path, result);
        putPaths.push_back(path);
    }
    return result;
}

void BodyTest::UseTalents(const std::vector<std::pair<Morvent::Talents::ETalentType, float>>& totals) {
    std::string nodes;
    std::string infos;
    std::vector<int> bought;
    int id = 1;
    for (const auto& [type, total] : totals) {
        const std::string t = std::to_string(static_cast<int>(type));
        nodes += std::string(nodes.empty() ? "" : ",") + R"({"ID": )" + std::to_string(id) +
                 R"(, "Talent": )" + t + R"(, "Unlockers": []})";
        infos += std::string(infos.empty() ? "" : ",") + R"({"Talent": )" + t + R"(, "Price": 1, "Value": )" +
                 std::to_string(total) + R"(, "Title": "T"})";
        bought.push_back(id++);
    }
    auto parameters = std::make_shared<Morvent::Talents::TalentsParameters>();
    const std::string json = R"({"nodes": [)" + nodes + R"(], "talentInfos": [)" + infos + "]}";
    ASSERT_TRUE(Engine::FromJsonText(json, *parameters).ok) << json;
    Engine::Resources::Put(Morvent::Talents::TalentsParameters::ResourcePath(), parameters);
    // The order matters: the cached parameters are dropped after the new ones are in place, and
    // the purchases are written before the manager is recreated. Initialize then works from the
    // new data on both sides.
    Morvent::Talents::TalentsParameters::ReleaseInstance();
    Record().TalentsData().purchasedTalents = bought;
    Morvent::Talents::TalentsManager::ReleaseInstance();
    Morvent::Talents::TalentsManager::Instance().Initialize();
}

// The body is inactive so that the slot can wire the copy before its components start.
std::string BodyTest::BotBodyNode(float health) {
    return R"({"name": "Bot", "active": false, "components": [
        {"type": "Actor", "actorName": "Bot"},
        {"type": "HealthSystem", "healthType": 0, "health": )" +
           std::to_string(health) + R"(}]})";
}

// The extra text is pasted inside the inventory's object, right after dropLocation, so it must be
// empty or begin with a comma. The 3 in dropLocation refers to the node with id 3, the child
// placed 0.6 in front of the holder.
std::string BodyTest::PlayerBodyNode(float health, const std::string& inventoryExtra) {
    return R"({"name": "Player", "active": false, "components": [
        {"type": "Actor", "actorName": "Player"},
        {"type": "HealthSystem", "healthType": 0, "health": )" +
           std::to_string(health) + R"(},
        {"type": "CharacterManager"},
        {"type": "CharacterInput"},
        {"type": "TestMovementController"}],
      "children": [{"id": 2, "name": "WeaponHolder",
                    "components": [{"type": "Inventory", "maxSlots": 3, "dropLocation": 3)" +
           inventoryExtra + R"(}],
                    "children": [{"id": 3, "name": "DropLocation", "transform": {"localPosition": {"x": 0, "y": 0, "z": 0.6}}}]}]})";
}

void BodyTest::BuildLevel(int slotCount, int pointsPerSide, const std::string& slot0Template,
                          const std::string& slot0Extra) {
    std::string points;
    std::string sides[2];
    // Point ids start at 100 and run on across both sides, because the sides refer to points by
    // id. With two points per side, side 0 gets 100 and 101 at x 0 and 3, and side 1 gets 102 and
    // 103 at x 100 and 103.
    int id = 100;
    for (int team = 0; team < 2; ++team) {
        for (int i = 0; i < pointsPerSide; ++i) {
            const int pointId = id++;
            points += std::string(points.empty() ? "" : ",") + R"({"id": )" + std::to_string(pointId) +
                      R"(, "name": "Point", "transform": {"localPosition": {"x": )" +
                      std::to_string(team * 100 + 3 * i) + R"(, "y": 0, "z": 0}}})";
            sides[team] += std::string(sides[team].empty() ? "" : ",") + std::to_string(pointId);
        }
    }
    std::string slotNodes;
    for (int i = 0; i < slotCount; ++i) {
        // Ten slots split into two blocks of five; another count alternates, so three slots get
        // teams 0, 1, 0.
        const int team = slotCount == 10 ? (i < 5 ? 0 : 1) : i % 2;
        slotNodes += std::string(slotNodes.empty() ? "" : ",") + R"({"name": "Slot)" + std::to_string(i) +
                     R"(", "components": [{"type": "ActorManager", "respawnable": true, "spawnOnCreate": true,
                       "randomizeName": true, "teamID": )" +
                     std::to_string(team) + R"(, "actorTemplate": ")" +
                     (i == 0 ? slot0Template : std::string(kBotBody)) + "\"" +
                     (i == 0 ? slot0Extra : std::string()) + "}]}";
    }
    const std::string node = R"({"name": "Level", "components": [{"type": "SpawnManager", "sides": [
        {"points": [)" + sides[0] +
                             R"(]}, {"points": [)" + sides[1] + R"(]}]}],
        "children": [)" + points +
                             (points.empty() || slotNodes.empty() ? "" : ",") + slotNodes + "]}";
    level = Engine::Instantiate(Template(node));
    ASSERT_NE(level, nullptr);
    slots = level->GetComponentsInChildren<ActorManager>();
    ASSERT_EQ(static_cast<int>(slots.size()), slotCount);
    members.clear();
    // Binding happens before a frame runs, so the slots know their members when they spawn. The
    // team is read back from the slot, which keeps member and slot in agreement. The index
    // restarts per team of five: slot 5 gets 0.
    for (int i = 0; i < slotCount; ++i) {
        auto member = std::make_shared<MatchMemberInfo>();
        member->Team = Slot(i)->TeamID() == 0 ? EMatchMemberTeam::Team1 : EMatchMemberTeam::Team2;
        member->Name = "Member" + std::to_string(i);
        member->IsPlayer = i == 0 && slot0Template == kPlayerBody;
        Slot(i)->AssignMember(member, i % 5);
        members.push_back(member);
    }
}

// The result is null when the slot has no body or the body's health is of another class, so a test
// should check it before use. A slot number out of range throws instead.
Quenra::Vexhold::HealthSystem* BodyTest::Health(int i) const {
    Quenra::Vexhold::Actor* body = Body(i);
    return body != nullptr ? dynamic_cast<Quenra::Vexhold::HealthSystem*>(body->GetHealthSystem()) : nullptr;
}
