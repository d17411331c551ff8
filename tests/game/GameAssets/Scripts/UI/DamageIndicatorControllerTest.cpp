// The hit-direction marks: the side a hit comes from (the boundaries of the four bands, attackers above the
// camera), the flash's hold and fade with its restart, and a hit on the player's body lighting the side
// its attacker stands on.

#include <gtest/gtest.h>

#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/UI/DamageIndicatorController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

using Direction = Morvent::UI::DamageIndicatorController::Direction;
using Morvent::UI::DamageIndicatorController;

namespace {

// Four marks, Top, Right, Bottom, Left, each a fading group.
constexpr const char* kMarksNode = R"({"id": 1, "name": "Marks", "transform": {"type": "RectTransform"},
    "components": [{"type": "DamageIndicatorController", "indicators": [
        {"direction": 0, "sprite": 2}, {"direction": 1, "sprite": 3},
        {"direction": 2, "sprite": 4}, {"direction": 3, "sprite": 5}]}],
    "children": [
        {"id": 2, "name": "Top", "transform": {"type": "RectTransform"}, "components": [{"type": "CanvasGroup"}]},
        {"id": 3, "name": "Right", "transform": {"type": "RectTransform"}, "components": [{"type": "CanvasGroup"}]},
        {"id": 4, "name": "Bottom", "transform": {"type": "RectTransform"}, "components": [{"type": "CanvasGroup"}]},
        {"id": 5, "name": "Left", "transform": {"type": "RectTransform"}, "components": [{"type": "CanvasGroup"}]}]})";

// The offset lies ten units out on the ground plane, with 0 degrees along +z and positive angles
// turning towards +x: 0 gives (0, height, 10), 90 gives (10, height, 0) and -90 gives (-10,
// height, 0). Height is added separately, so it never changes the horizontal angle.
Engine::Vector3 AtAngle(float degrees, float height = 0.0f) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    return {std::sin(r) * 10.0f, height, std::cos(r) * 10.0f};
}

}  // namespace

// The marks are built from a small template here instead of the gameplay screen, so the tests
// depend on the controller alone. One frame lasts 0.1 s, which makes Frames(n) stand for n tenths
// of a second in the timings below.
class DamageIndicatorTest : public WorldTest {
protected:
    // The base SetUp has to run first, because the frame time is set on the world it provides and
    // the instance is created after that.
    void SetUp() override {
        WorldTest::SetUp();
        world->SetFrameTime(0.1f);
        std::string error;
        marksTemplate = Engine::ObjectTemplate::FromNode(Engine::JsonParse(kMarksNode).value, "marks", error);
        ASSERT_TRUE(marksTemplate) << error;
        marks = Engine::Instantiate<DamageIndicatorController>(marksTemplate.get());
        ASSERT_NE(marks, nullptr);
    }
    // The enum's value serves as the index, so this reads the right mark only while the template
    // lists its indicators in the order Top 0, Right 1, Bottom 2, Left 3.
    float Alpha(Direction direction) const {
        return marks->Indicators()[static_cast<std::size_t>(direction)].sprite->Alpha();
    }

    // The fixture keeps the template for the whole test; the instance made from it is held through
    // a plain pointer that the fixture does not delete.
    std::shared_ptr<Engine::ObjectTemplate> marksTemplate;
    DamageIndicatorController* marks = nullptr;
};

// Each band includes its lower boundary and leaves out its upper one: Top runs from -45 up to but
// not including 45, Right from 45 to 135, Left from -135 to -45, and Bottom takes the rest, with
// 180 and -180 as the same direction.
TEST_F(DamageIndicatorTest, TheSideOfAHitFollowsTheHorizontalAngleWithItsBandBoundaries) {
    struct Row {
        float degrees;  // from the camera's forward to the attacker, to the right positive
        Direction side;
    };
    // The rows come in pairs around a boundary, such as 44.9 for Top and 45 for Right, so that a
    // band shifted or closed at the wrong end fails on one of the two.
    const Row rows[] = {{0, Direction::Top},      {44.9f, Direction::Top},    {45, Direction::Right},
                        {90, Direction::Right},   {134.9f, Direction::Right}, {135, Direction::Bottom},
                        {180, Direction::Bottom}, {-180, Direction::Bottom},  {-135.1f, Direction::Bottom},
                        {-135, Direction::Left},  {-90, Direction::Left},     {-45.1f, Direction::Left},
                        {-45, Direction::Top}};
    const Engine::Vector3 camera{3.0f, 1.7f, -2.0f};
    for (const Row& row : rows) {
        // A second heading shows that the side is measured from the camera's forward and not from
        // the world's axes.
        for (const float yaw : {0.0f, 130.0f}) {
            // The same angles seen from a camera turned to another heading and tilted down.
            const Engine::Quaternion turn = Engine::Quaternion::Euler(0.0f, yaw, 0.0f);
            // The 25 degree tilt goes into the forward vector but not into the attacker's offset
            // below, which is turned by the heading alone. The result must therefore come from the
            // horizontal parts of both.
            const Engine::Vector3 forward =
                Engine::Quaternion::Euler(25.0f, yaw, 0.0f) * Engine::Vector3::Forward();
            // With 90 degrees and heading 0 the attacker stands at (3 + 10, 1.7 + 4, -2 + 0) =
            // (13, 5.7, -2), to the right of the camera and four units above it.
            const Engine::Vector3 attacker = camera + turn * AtAngle(row.degrees, 4.0f);
            EXPECT_EQ(DamageIndicatorController::DirectionOf(camera, forward, attacker), row.side)
                << row.degrees << " degrees, heading " << yaw;
        }
    }
    // Here the horizontal offset is zero, so there is no angle to measure; the expected answer is
    // Top, and the direction up or down makes no difference.
    EXPECT_EQ(DamageIndicatorController::DirectionOf(camera, Engine::Vector3::Forward(),
                                                     camera + Engine::Vector3{0, 5, 0}),
              Direction::Top)
        << "straight above";
    EXPECT_EQ(DamageIndicatorController::DirectionOf(camera, Engine::Vector3::Forward(),
                                                     camera + Engine::Vector3{0, -3, 0}),
              Direction::Top)
        << "straight below";
}

// The expected course is full alpha for 0.5 s and then a linear fall to zero over 1 s, so a mark
// is dark again 1.5 s after its latest hit.
TEST_F(DamageIndicatorTest, AFlashHoldsHalfASecondFadesOverOneAndANewHitRestartsIt) {
    for (const Direction side : {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left}) {
        EXPECT_FLOAT_EQ(Alpha(side), 0.0f) << "all marks start hidden";
    }
    marks->ShowIndicator(Direction::Right);
    EXPECT_FLOAT_EQ(Alpha(Direction::Right), 1.0f);
    Frames(3);
    // The second hit on the right arrives while the first is still being held, so the restart has
    // to reset a running flash and not just start an idle one.
    marks->ShowIndicator(Direction::Right);  // 0.3 s later
    marks->ShowIndicator(Direction::Left);
    // This is 0.7 s after the first hit. Without the restart the mark would already be 0.2 s into
    // its fade, at about 0.8.
    Frames(4);  // 0.4 s after the second hit
    EXPECT_FLOAT_EQ(Alpha(Direction::Right), 1.0f) << "held until 0.5 s after the second hit";
    Frames(2);  // 0.6 s
    EXPECT_LT(Alpha(Direction::Right), 1.0f);
    // At 0.6 s the fade has run for 0.1 s, which gives about 0.9. The lower limit of 0.75 leaves
    // room for a frame's step of 0.1.
    EXPECT_GT(Alpha(Direction::Right), 0.75f);
    Frames(5);  // 1.1 s
    // 1.1 s less the 0.5 s hold is 0.6 s of fading, hence 0.4; the tolerance is slightly more than
    // the 0.1 that one frame changes.
    EXPECT_NEAR(Alpha(Direction::Right), 0.4f, 0.11f) << "fading over one second";
    Frames(6);  // 1.7 s
    EXPECT_FLOAT_EQ(Alpha(Direction::Right), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(Direction::Left), 0.0f) << "each side on its own";
    EXPECT_FLOAT_EQ(Alpha(Direction::Top), 0.0f);
}

// The marks are not called directly here: the hit goes through the event bus, and the alpha is
// read with no frame in between, so the mark must light within the Invoke call itself.
TEST_F(DamageIndicatorTest, AHitOnThePlayersBodyLightsTheAttackersSide) {
    std::string error;
    // The value 2 of _Camera refers to the Head child by its id, which places the player's view
    // 1.7 above the body's origin.
    auto body = Engine::ObjectTemplate::FromNode(
        Engine::JsonParse(R"({"id": 1, "name": "Player", "components": [{"type": "Actor"},
            {"type": "FirstPersonController", "_Camera": 2}],
            "children": [{"id": 2, "name": "Head", "transform": {"localPosition": {"x": 0, "y": 1.7, "z": 0}}}]})")
            .value,
        "player", error);
    ASSERT_TRUE(body) << error;
    auto* player = Engine::Instantiate<Quenra::Vexhold::Actor>(body.get());
    auto attacker = Engine::ObjectTemplate::FromNode(
        Engine::JsonParse(R"({"name": "Bot", "components": [{"type": "Actor"}]})").value, "bot", error);
    ASSERT_TRUE(attacker) << error;
    auto* bot = Engine::Instantiate<Quenra::Vexhold::Actor>(attacker.get());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);
    // Turned 90 degrees, the player looks along +x and has -z on its right. The bot at z = -8 is
    // therefore at +90 degrees, in the middle of the Right band.
    player->GetTransform()->SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    bot->GetTransform()->SetPosition({0.0f, 0.0f, -8.0f});                              // on its right

    Morvent::EventBus::PlayerDamageReceived.Invoke(player, bot);
    EXPECT_FLOAT_EQ(Alpha(Direction::Right), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Direction::Top), 0.0f);
    // The first argument is the body that was hit and the second its attacker, so swapping them
    // makes the bot the victim.
    Morvent::EventBus::PlayerDamageReceived.Invoke(bot, player);
    EXPECT_FLOAT_EQ(Alpha(Direction::Bottom), 0.0f)
        << "a body without a first-person controller lights nothing";
    EXPECT_FLOAT_EQ(Alpha(Direction::Left), 0.0f);
}
