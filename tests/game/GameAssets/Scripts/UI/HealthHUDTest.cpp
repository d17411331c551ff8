// The floating health bar on its authored template: the side's fill picture and name label with the name
// shown as typed, the fill value, and where it shows: at the target's screen point, hidden behind the
// camera, behind a wall of the walls layer or with the camera's object inactive, and shown behind a body.

#include <gtest/gtest.h>

#include <string>

#include "GameAssets/Scripts/UI/HealthHUD.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "engine/ui/Canvas.h"
#include "tests/support/WorldFixture.h"

using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::UI::HealthHUD;

// The camera stands at height 1.5 and the target ten units ahead at the same height, so each test
// starts with a clear, straight line of sight and moves one thing at a time.
class HealthHUDTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The HUD layer: a screen canvas (screen pixels are its world units).
        canvas = Engine::SceneObject::Create("HUD");
        Engine::EnsureRectTransform(canvas);
        canvas->AddComponent<Engine::Canvas>();
        camera = Spawn(R"({"name": "Camera", "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 0}},
                           "components": [{"type": "Camera", "main": true}]})");
        target = Spawn(R"({"name": "Target", "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 10}}})");
        auto authored = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/UI/HealthHUD");
        ASSERT_NE(authored, nullptr);
        // The bar is created under the canvas, where world units are screen pixels; that is what
        // lets its position be compared with a screen point later.
        bar = Engine::Instantiate<HealthHUD>(authored.get(), canvas);
        ASSERT_NE(bar, nullptr);
    }
    // A node that fails to parse into a template is recorded as a test failure and gives null.
    // Made templates are kept in held for the rest of the test.
    Engine::SceneObject* Spawn(const std::string& node) {
        std::string error;
        auto made = Engine::ObjectTemplate::FromNode(Engine::JsonParse(node).value, "test object", error);
        EXPECT_TRUE(made) << error;
        held.push_back(made);
        return made ? Engine::Instantiate(made.get()) : nullptr;
    }
    // A 4 x 4 x 0.5 box halfway to the target on `layer`.
    void Wall(int layer) {
        Spawn(R"({"name": "Wall", "layer": )" + std::to_string(layer) +
              R"(, "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 5}},
                 "components": [{"type": "BoxCollider", "size": {"x": 4, "y": 4, "z": 0.5}}]})");
        // The new collider's pose is handed to the physics world at once, so a sight check in the
        // next frame can meet the box where it was placed.
        world->GetSystem<Engine::PhysicsWorld>().SyncTransforms();
    }
    float Alpha() const { return bar->Group()->Alpha(); }

    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* camera = nullptr;
    Engine::SceneObject* target = nullptr;
    HealthHUD* bar = nullptr;
    std::vector<std::shared_ptr<Engine::ObjectTemplate>> held;
};

TEST_F(HealthHUDTest, InitShowsTheSidesPictureAndLabelWithTheNameAsTyped) {
    struct Row {
        EMatchMemberTeam team;
        bool team1;
    };
    // Both teams go through the same bar, so the second Init also has to undo what the first one
    // showed.
    for (const Row row : {Row{EMatchMemberTeam::Team1, true}, Row{EMatchMemberTeam::Team2, false}}) {
        bar->Init(row.team, target->GetTransform(), "<b>Vex</b>");
        EXPECT_EQ(bar->FillImage()->GetSprite(), row.team1 ? bar->PlayerSprite() : bar->EnemySprite());
        // One label is active at a time, but the name is expected in both, the hidden one
        // included.
        EXPECT_EQ(bar->Team1NameText()->Owner()->IsActive(), row.team1);
        EXPECT_EQ(bar->Team2NameText()->Owner()->IsActive(), !row.team1);
        for (const Engine::Text* label : {bar->Team1NameText(), bar->Team2NameText()}) {
            EXPECT_EQ(label->GetText(), "<b>Vex</b>");
            // GetText alone would pass even if the tags were read as markup; VisibleText shows
            // that they remain part of the displayed name.
            EXPECT_EQ(label->VisibleText(), "<b>Vex</b>") << "no markup is read from a name";
        }
    }
    bar->SetValue(0.35f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.35f);
}

TEST_F(HealthHUDTest, TheBarFollowsItsTargetOnScreenAndHidesWhereItCannotBeSeen) {
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "without a target nothing changes (the template starts hidden)";
    bar->Init(EMatchMemberTeam::Team2, target->GetTransform(), "Vex");
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // The expected point comes from the main camera's own projection of the target, so the check
    // does not depend on field of view or screen size.
    const Engine::Vector3 expected =
        Engine::Camera::Main()->WorldToScreenPoint(target->GetTransform()->Position());
    EXPECT_NEAR(bar->GetTransform()->Position().x, expected.x, 0.01f);
    EXPECT_NEAR(bar->GetTransform()->Position().y, expected.y, 0.01f);
    // 960 is half of a 1920 pixel wide screen.
    EXPECT_NEAR(expected.x, 960.0f, 0.5f) << "straight ahead: the middle of the screen";

    target->GetTransform()->SetPosition({1.0f, 1.5f, -6.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "behind the camera";

    target->GetTransform()->SetPosition({0.0f, 1.5f, 10.0f});
    // The box at z = 5 blocks the line from the camera at 0 to the target at 10, so the bar stays
    // visible purely because of the box's layer.
    Wall(0);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "a body or prop (not the walls layer) does not hide it";
    // The same box on layer 8 hides the bar. The first one still stands in the same place, so the
    // layer is the one difference.
    Wall(8);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "behind a wall";

    // The wall's near face is at 5 - 0.25 = 4.75, so a target at z = 4 is clear of it although the
    // wall is still there.
    target->GetTransform()->SetPosition({0.0f, 1.5f, 4.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "in front of the wall again";
    // The target is in plain view at this point, which leaves the inactive camera as the reason
    // for hiding.
    camera->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the camera's object inactive";
}
