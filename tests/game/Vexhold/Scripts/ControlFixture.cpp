/*
 * Gives each control test a fresh world and turns JSON text into live objects in it. SetUp brings
 * the screen, the random numbers and the shared managers to a known state, and TearDown destroys
 * the world before it withdraws the resources and instances its objects may use. Spawn builds
 * through Template, which notes the paths it registers so that TearDown can clear them.
 * LoadTouchControls has to run before At, since it sets the `controls` tree that At searches.
 */
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "MobileInput/Scripts/InputParameters.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"

ENGINE_COMPONENT(FixedSpeedController)

using Kettrel::MobileInput::InputParameters;

void ControlTest::SetUp() {
    ProgressRecordTest::SetUp();
    Engine::Screen::ResetToHeadless();
    world = std::make_unique<Engine::World>();
    // Every frame count in the tests rests on this step: 60 frames are one simulated second.
    world->SetFrameTime(1.0f / 60.0f);
    boot = world->CreateScene("Scenes/Boot", "Boot");
    Engine::UiSystem::Get();
    input = &Engine::InputSystem::Get();
    Engine::Random::ClearScript();
    // A fixed seed makes random values repeat from run to run.
    Engine::Random::Seed(7);
    // Drops the instance an earlier test may have left, together with its cards.
    Morvent::Cards::CardsManager::ReleaseInstance();
    Morvent::Weapons::WeaponsManager::Initialize();
    UseInput(kInput);
}

void ControlTest::TearDown() {
    world->Quit();
    world.reset();
    for (const std::string& path : putPaths) Engine::Resources::Put(path, nullptr);
    Engine::Resources::Put(InputParameters::ResourcePath(), nullptr);
    InputParameters::ReleaseInstance();
    Morvent::Cards::CardsManager::ReleaseInstance();
    Engine::Random::ClearScript();
    Engine::Screen::ResetToHeadless();
    ProgressRecordTest::TearDown();
}

void ControlTest::UseInput(const std::string& json) {
    auto tuning = std::make_shared<InputParameters>();
    // A parse failure returns here, so the previous tuning stays registered.
    ASSERT_TRUE(Engine::FromJsonText(json, *tuning).ok) << json;
    Engine::Resources::Put(InputParameters::ResourcePath(), tuning);
    // The instance is cached; releasing it makes the next access pick up the asset just put.
    InputParameters::ReleaseInstance();
}

std::shared_ptr<Engine::ObjectTemplate> ControlTest::Template(const std::string& nodeJson,
                                                              const std::string& path) {
    const Engine::JsonParseResult parsed = Engine::JsonParse(nodeJson);
    EXPECT_TRUE(parsed.ok) << parsed.error << "\n" << nodeJson;
    std::string error;
    std::shared_ptr<Engine::ObjectTemplate> result =
        Engine::ObjectTemplate::FromNode(parsed.value, path.empty() ? "test template" : path, error);
    EXPECT_TRUE(result != nullptr) << error;
    // A template without a path is handed back but not registered, so Spawn leaves nothing behind
    // in the resources.
    if (result != nullptr && !path.empty()) {
        Engine::Resources::Put(path, result);
        putPaths.push_back(path);
    }
    return result;
}

Engine::SceneObject* ControlTest::Spawn(const std::string& nodeJson) {
    std::shared_ptr<Engine::ObjectTemplate> built = Template(nodeJson);
    // Template has already recorded the failure when this returns null.
    return built != nullptr ? Engine::Instantiate(built) : nullptr;
}

Kettrel::MobileInput::MobileInputController* ControlTest::LoadTouchControls() {
    // The controls are the "TouchControls" node of the framework HUD: built on their own, without the HUD's
    // other widgets.
    std::shared_ptr<Engine::ObjectTemplate> hud =
        Engine::Resources::Load<Engine::ObjectTemplate>("Templates/UI/FrameworkHUD");
    // The fatal ASSERT macros need a void function, so each check here is an EXPECT followed by a
    // return.
    EXPECT_NE(hud, nullptr) << "Templates/UI/FrameworkHUD does not load";
    if (hud == nullptr) return nullptr;
    const Engine::JsonValue* children = hud->RootNode().Find("children");
    const Engine::JsonValue* node = nullptr;
    if (children != nullptr) {
        for (const Engine::JsonValue& child : children->Items()) {
            const Engine::JsonValue* name = child.Find("name");
            // The loop runs on after a match, so of two children with this name the last one
            // counts.
            if (name != nullptr && name->IsString() && name->AsString() == "TouchControls") node = &child;
        }
    }
    EXPECT_NE(node, nullptr) << "the HUD has no TouchControls node";
    if (node == nullptr) return nullptr;
    std::string error;
    std::shared_ptr<Engine::ObjectTemplate> layout =
        Engine::ObjectTemplate::FromNode(*node, "TouchControls", error);
    EXPECT_NE(layout, nullptr) << error;
    if (layout == nullptr) return nullptr;
    controls = Engine::Instantiate(layout);
    return controls != nullptr ? controls->GetComponent<Kettrel::MobileInput::MobileInputController>()
                               : nullptr;
}

Engine::Vector2 ControlTest::At(const std::string& path) const {
    const Engine::SceneObject* widget = controls != nullptr ? controls->FindChild(path) : nullptr;
    EXPECT_NE(widget, nullptr) << path;
    // After the recorded failure the caller gets the point 0, 0.
    if (widget == nullptr) return {};
    const Engine::Vector3 p = widget->GetTransform()->Position();
    return {p.x, p.y};
}
