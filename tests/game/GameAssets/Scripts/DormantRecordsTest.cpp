// The older match records and HUD widgets that nothing in the game uses: the three records read every
// field and write it back key for key; the widgets' labels, guarded divisions, canvas hiding, damage
// popup sequence, sprint indicator placement and weapon slot text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameAssets/Scripts/Actors/ActorConfig.h"
#include "GameAssets/Scripts/Actors/BotConfig.h"
#include "GameAssets/Scripts/Client/CharacterCanvas.h"
#include "GameAssets/Scripts/Client/DamagePopupUI.h"
#include "GameAssets/Scripts/Client/RunIndicator.h"
#include "GameAssets/Scripts/Levels/LevelConfig.h"
#include "GameAssets/Scripts/UI/WeaponPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

// Every field differs from its default.
constexpr const char* kLevelConfig = R"({"title": "Harbor", "selectedPreview": "Sprites/Maps/A",
    "preview": "Sprites/Maps/B", "lockedPreview": "Sprites/Maps/C", "playerSpawnPoints": ["P1", "P2"],
    "enemySpawnPoints": ["E1"], "isInDevelopment": true, "isHasTimer": true, "hoursToOpen": 12,
    "description": "Docks", "scene": "Scenes/Maps/Harbor", "loadingSprite": "Sprites/Maps/D",
    "tutorialDescription": "Move up"})";
constexpr const char* kActorConfig = R"({"health": 80.5, "maxHealth": 100, "startArmor": 10, "maxArmor": 50,
    "movementSpeed": 5.5, "runMultiplierSpeed": 1.6, "jumpForce": 7})";
constexpr const char* kBotConfig =
    R"({"detectionRange": 30, "sightDistanceRange": 25, "sightCircleRange": 3.5,
    "reactionTime": 0.4, "shootRange": 20, "rotationSpeed": 180})";

// Checks one record type: parse the fixture, read it into a T, write it back and compare key by
// key. It returns void because ASSERT macros need that. A fatal failure leaves only this helper,
// so the caller still goes on to the next record type.
template <class T>
void ExpectRoundTrip(const char* fixture, const char* name) {
    const Engine::JsonValue json = Engine::JsonParse(fixture).value;
    T read;
    const Engine::ReadResult result = Engine::FromJson(json, read);
    ASSERT_TRUE(result.ok) << name << ": " << result.error;
    const Engine::JsonValue written = Engine::ToJson(read);
    // Equal sizes together with the lookup of each fixture key below make the two key sets the
    // same. A field the fixture lacks would raise the written count, and a field the record does
    // not know would lower it.
    ASSERT_EQ(written.Size(), json.Size()) << name << ": one key per field";
    for (std::size_t i = 0; i < json.Size(); ++i) {
        const Engine::JsonValue* value = written.Find(json.KeyAt(i));
        ASSERT_NE(value, nullptr) << name << ": " << json.KeyAt(i);
        // Values are compared as text, so numbers must come back in the form the fixture uses. A
        // 1.6 that was written with extra digits would fail here.
        EXPECT_EQ(Engine::JsonWrite(*value), Engine::JsonWrite(json.At(i))) << name << ": " << json.KeyAt(i);
    }
    // The second pass starts from the record's own output and compares whole objects, so it also
    // covers key order, which the loop above ignores by looking keys up by name.
    T again;
    ASSERT_TRUE(Engine::FromJson(written, again).ok);
    EXPECT_EQ(Engine::JsonWrite(Engine::ToJson(again)), Engine::JsonWrite(written)) << name;
}

}  // namespace

TEST(DormantRecords, EachRecordReadsEveryFieldAndWritesItBack) {
    ExpectRoundTrip<Morvent::Levels::LevelConfig>(kLevelConfig, "LevelConfig");
    ExpectRoundTrip<Morvent::Actors::ActorConfig>(kActorConfig, "ActorConfig");
    ExpectRoundTrip<Morvent::Actors::BotConfig>(kBotConfig, "BotConfig");

    // The round trip would still pass if an accessor returned the wrong field, since it goes
    // through the JSON side alone. These reads check a list, an integer and a float through the
    // accessors.
    Morvent::Levels::LevelConfig level;
    ASSERT_TRUE(Engine::FromJson(Engine::JsonParse(kLevelConfig).value, level).ok);
    EXPECT_EQ(level.PlayerSpawnPoints(), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(level.HoursToOpen(), 12);
    Morvent::Actors::ActorConfig actor;
    ASSERT_TRUE(Engine::FromJson(Engine::JsonParse(kActorConfig).value, actor).ok);
    EXPECT_FLOAT_EQ(actor.RunMultiplierSpeed(), 1.6f);
}

class DormantWidgets : public WorldTest {
protected:
    // Builds a widget from JSON text, with child components named by their ids. A bad node is
    // reported with EXPECT, because ASSERT cannot be used in a function that returns a value;
    // callers therefore check the result for null before they use it.
    template <class T>
    T* Build(const char* node) {
        std::string error;
        auto made = Engine::ObjectTemplate::FromNode(Engine::JsonParse(node).value, "widget", error);
        EXPECT_TRUE(made) << error;
        if (!made) return nullptr;
        // Instantiate gets only a raw pointer, so the fixture keeps a share of the template. The
        // list is destroyed with the fixture object, which happens after TearDown has run.
        held.push_back(made);
        return Engine::Instantiate<T>(made.get());
    }
    std::vector<std::shared_ptr<Engine::ObjectTemplate>> held;
};

TEST_F(DormantWidgets, TheCharacterCanvasShowsRoundedValuesWithGuardedBarsAndHidesAtZeroHealth) {
    auto* widget = Build<Client::CharacterCanvas>(R"({"id": 1, "name": "Canvas", "components": [
        {"type": "CharacterCanvas", "Canvas": 1, "IsUiCanvas": true, "NameText": 2, "HpBar": 3,
         "HpHighlightBar": 4, "HeartImage": 5, "HpText": 6, "ArmorPanel": 7, "ArmorBar": 8,
         "ArmorHighlightBar": 9, "ArmorText": 10}],
        "children": [{"id": 2, "components": [{"type": "Text"}]}, {"id": 3, "components": [{"type": "Image"}]},
                     {"id": 4, "components": [{"type": "Image"}]}, {"id": 5, "components": [{"type": "Image"}]},
                     {"id": 6, "components": [{"type": "Text"}]}, {"id": 7},
                     {"id": 8, "components": [{"type": "Image"}]}, {"id": 9, "components": [{"type": "Image"}]},
                     {"id": 10, "components": [{"type": "Text"}]}]})");
    ASSERT_NE(widget, nullptr);
    // The last argument tells the player's canvas (true) from a bot's (false). It decides what
    // happens at zero health, which the end of this test checks for both values.
    widget->UpdateHealthCanvas(Engine::Color::Red(), "Vex", false);
    EXPECT_EQ(widget->NameText->GetText(), "Vex");
    EXPECT_EQ(widget->HeartImage->GetColor(), Engine::Color::Red());
    EXPECT_EQ(widget->HpBar->GetColor(), Engine::Color::Red());

    // One call of UpdateInfo and what the widget shows afterwards. The fills are plain ratios and
    // may be negative, for example -3 / 100 = -0.03; the checks below raise those to 0 before
    // comparing.
    struct Row {
        float health, maxHealth, armor, maxArmor;
        const char* hp;
        const char* armorText;
        bool armorShown;
        float hpFill, armorFill;
    };
    // A half rounds up, so 62.5 reads 63. Health of 0.3 would round to 0 but reads "1", without
    // the maximum, so a living character never shows zero. Negative values read a bare "0", while
    // an armor of exactly 0 keeps its maximum, "0/50". The row with negative health must stay
    // last, because the check after the loop relies on the hidden canvas it leaves behind.
    const Row rows[] = {
        {62.5f, 100, 20.4f, 50, "63/100", "20/50", true, 0.625f, 0.408f},
        {0.3f, 100, 0, 50, "1", "0/50", false, 0.003f, 0.0f},
        {40, 0, 5, 0, "40/0", "5/0", true, 0.0f, 0.0f},  // maxima of 0: empty bars, no division by zero
        {-3, 100, -1, 50, "0", "0", false, -0.03f, -0.02f},
    };
    for (const Row& row : rows) {
        widget->UpdateInfo(row.health, row.maxHealth, row.armor, row.maxArmor);
        // The fills are read only after sixty frames, so a bar that moves gradually has time to
        // arrive.
        Frames(60);
        EXPECT_EQ(widget->HpText->GetText(), row.hp) << row.hp;
        EXPECT_EQ(widget->ArmorText->GetText(), row.armorText) << row.hp;
        EXPECT_EQ(widget->ArmorPanel->IsActive(), row.armorShown) << row.hp;
        EXPECT_NEAR(widget->HpBar->FillAmount(), std::max(row.hpFill, 0.0f), 1e-4f) << row.hp;
        EXPECT_NEAR(widget->HpHighlightBar->FillAmount(), std::max(row.hpFill, 0.0f), 1e-4f) << row.hp;
        EXPECT_NEAR(widget->ArmorBar->FillAmount(), std::max(row.armorFill, 0.0f), 1e-4f) << row.hp;
    }
    EXPECT_FALSE(widget->Owner()->IsActive()) << "a bot's canvas hides at zero health";

    // The canvas is still hidden from the last row, so it is switched on again first; otherwise
    // the final check could not tell staying visible from never being shown.
    widget->Owner()->SetActive(true);
    widget->UpdateHealthCanvas(Engine::Color::Green(), "Me", true);
    widget->UpdateInfo(0, 100, 0, 50);
    EXPECT_TRUE(widget->Owner()->IsActive()) << "the player's stays";
}

TEST_F(DormantWidgets, ADamagePopupRisesGrowsWaitsFadesAndRemovesItself) {
    auto* popup =
        Build<Client::DamagePopupUI>(R"({"id": 1, "name": "Popup", "transform": {"type": "RectTransform"},
        "components": [{"type": "DamagePopupUI", "text": 2}, {"type": "CanvasGroup"}],
        "children": [{"id": 2, "components": [{"type": "Text"}]}]})");
    ASSERT_NE(popup, nullptr);
    // Frames of 0.05 s turn the frame counts below into times: 10 frames are 0.5 s, and the four
    // waits add up to 41 frames, or 2.05 s.
    world->SetFrameTime(0.05f);
    // Taken while the popup is alive, so the last check can ask about the object without touching
    // the popup pointer, which is no longer valid by then.
    const Engine::Ref<Engine::SceneObject> object(popup->Owner());
    popup->Setup(30);
    EXPECT_EQ(popup->text->GetText(), "30");
    Frames(10);  // 0.5 s: grown to 1 + 0.1 x 30, still rising
    EXPECT_NEAR(popup->GetTransform()->LocalScale().x, 4.0f, 1e-3f);
    // A steady rise would be at 25 after half of the 50 units, so being above 25 shows that the
    // rise starts fast and slows down.
    EXPECT_GT(popup->rectTransform->AnchoredPosition().y, 25.0f);
    Frames(10);  // 1.0 s: risen 50, fully visible
    EXPECT_NEAR(popup->rectTransform->AnchoredPosition().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 1.0f);
    Frames(14);  // 1.7 s: in the fade after the 0.5 s wait
    // The fade runs from 1.5 s to 2.0 s, so a linear one would be near 0.6 at 1.7 s. The wide
    // bounds prove that it is under way without fixing its exact curve.
    EXPECT_LT(popup->canvasGroup->Alpha(), 0.75f);
    EXPECT_GT(popup->canvasGroup->Alpha(), 0.25f);
    Frames(7);  // past 2.0 s
    EXPECT_FALSE(object.IsAlive()) << "removed at the end";
}

TEST_F(DormantWidgets, TheSprintIndicatorFollowsTheTouchPastTheThreshold) {
    // The indicator is built on its own and then moved under this canvas, which gives its rect
    // transforms a parent and its joystick a raycaster to receive touches through.
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas");
    Engine::EnsureRectTransform(canvas);
    canvas->AddComponent<Engine::Canvas>();
    auto* indicator =
        Build<Client::RunIndicator>(R"({"id": 1, "name": "Run", "transform": {"type": "RectTransform"},
        "components": [{"type": "RunIndicator", "joystick": 2, "fromPoint": 3, "runIconImage": 4,
                        "stretchArrowImage": 5}],
        "children": [
            {"id": 2, "name": "Stick", "transform": {"type": "RectTransform", "anchoredPosition": {"x": 300, "y": 300},
                                                     "sizeDelta": {"x": 200, "y": 200}},
             "components": [{"type": "Image", "raycastTarget": true}, {"type": "OnScreenJoystick", "movementRange": 100}]},
            {"id": 3, "name": "From", "transform": {"type": "RectTransform", "anchoredPosition": {"x": 300, "y": 300}}},
            {"id": 4, "name": "Icon", "transform": {"type": "RectTransform", "sizeDelta": {"x": 40, "y": 40}},
             "components": [{"type": "Image"}]},
            {"id": 5, "name": "Arrow", "transform": {"type": "RectTransform", "sizeDelta": {"x": 10, "y": 20}},
             "components": [{"type": "Image"}]}]})");
    ASSERT_NE(indicator, nullptr);
    Engine::SceneObject* root = indicator->Owner();
    root->SetParent(canvas, false);
    canvas->AddComponent<Engine::GraphicRaycaster>();
    auto* icon = root->FindChild("Icon")->GetComponent<Engine::Image>();
    auto* arrow = root->FindChild("Arrow")->GetComponent<Engine::Image>();
    // Both images are authored enabled, so finding them off before the first frame shows that the
    // indicator hides them itself.
    EXPECT_FALSE(icon->IsEnabled());
    EXPECT_FALSE(arrow->IsEnabled());
    Frames(1);
    // Read after the move under the canvas and one frame, because the touches below are placed
    // relative to it. The stick has the same anchored position, so a touch here lands on it.
    const Engine::Vector3 from = root->FindChild("From")->GetTransform()->Position();

    Engine::InputSystem& input = Engine::InputSystem::Get();
    input.QueueTouch(1, Engine::TouchPhase::Began, {from.x, from.y});
    Frames(1);
    // Each touch phase gets a frame of its own, so the joystick handles the press before the drag.
    // A drag of 50 is half the stick's movement range of 100.
    input.QueueTouch(1, Engine::TouchPhase::Moved, {from.x + 50, from.y});
    Frames(1);
    EXPECT_FALSE(indicator->IsRunning()) << "half way: below the threshold";
    EXPECT_FALSE(icon->IsEnabled());

    // The offset (180, 240) has length 300 and direction (0.6, 0.8), which gives round numbers
    // below: 100 pixels along it is (60, 80) and 20 pixels is (12, 16).
    input.QueueTouch(1, Engine::TouchPhase::Moved, {from.x + 180, from.y + 240});  // 300 away
    Frames(1);
    ASSERT_TRUE(indicator->IsRunning());
    EXPECT_TRUE(icon->IsEnabled());
    EXPECT_TRUE(arrow->IsEnabled());
    const Engine::Vector3 placed = icon->GetTransform()->Position();
    EXPECT_NEAR(placed.x, from.x + 60, 0.01f) << "at most 100 pixels along the touch";
    EXPECT_NEAR(placed.y, from.y + 80, 0.01f);
    const Engine::Vector3 start = arrow->GetTransform()->Position();
    EXPECT_NEAR(start.x, from.x + 12, 0.01f) << "20 pixels along the direction";
    EXPECT_NEAR(start.y, from.y + 16, 0.01f);
    // The arrow fills the gap between its start at 20 pixels and the icon at 100, so its authored
    // width of 10 becomes 80.
    EXPECT_NEAR(Engine::GetRectTransform(arrow->Owner())->SizeDelta().x, 80.0f, 0.01f);
    // The angle of the direction in degrees, atan2(240, 180).
    EXPECT_NEAR(arrow->GetTransform()->EulerAngles().z, 53.1301f, 0.01f);
}

TEST_F(DormantWidgets, AWeaponPanelShowsMagazineOverTotal) {
    auto* panel = Build<Morvent::UI::Screens::WeaponPanel>(R"({"id": 1, "name": "Panel", "components": [
        {"type": "WeaponPanel", "weaponIcon": 2, "ammoText": 3, "selectStateImage": 4}],
        "children": [{"id": 2, "components": [{"type": "Image"}]}, {"id": 3, "components": [{"type": "Text"}]},
                     {"id": 4, "active": false}]})");
    ASSERT_NE(panel, nullptr);
    // A null icon is accepted here; the two numbers are the rounds in the magazine and the total.
    panel->Init(nullptr, 12, 90);
    // Children are indexed in authored order: 0 is the icon, 1 the text and 2 the selection mark.
    // Reordering the JSON above would break these lookups.
    EXPECT_EQ(panel->Owner()->Child(1)->GetComponent<Engine::Text>()->GetText(), "12/90");
    panel->UpdateBullets(0, 7);
    EXPECT_EQ(panel->Owner()->Child(1)->GetComponent<Engine::Text>()->GetText(), "0/7");
    // The mark is authored inactive, so only this call can have turned it on.
    panel->SetSelectState(true);
    EXPECT_TRUE(panel->Owner()->Child(2)->IsActive());
}
