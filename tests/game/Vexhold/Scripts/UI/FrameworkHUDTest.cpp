// The authored framework HUD: the hit marker (size, colour, tilt, fade and its tick, an empty sound entry
// cancelling it, the sound switch), the kill feed (counter, lines and skulls, a headshot's tint, the lines
// removing themselves, a killer without a slot, the kill sound and its switches) and the damage flash.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/DamageIndicator.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/UI/KillFeed.h"
#include "Vexhold/Scripts/UI/KillTag.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Engine::Color;
using Engine::Vector2;
using Quenra::Vexhold::Actor;
using Quenra::Vexhold::UIManager;

// Puts the authored HUD into the control fixture's world and reaches its widgets through the
// UIManager instance, as the game does. Tests call a widget directly, run frames to let it ease or
// expire, then read its alpha, size, children or recorded sounds. The raw pointers are views of
// objects in the scene, while the roster member is held by shared pointer.
class FrameworkHUD : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Comes before the HUD is instantiated, so sounds are recorded from its first moment on.
        sounds = &Engine::Audio::UseNullBackend();
        auto authored = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/UI/FrameworkHUD");
        // A fatal failure here leaves SetUp and makes the test framework skip the test body, so
        // tests may use these pointers without checking them again.
        ASSERT_NE(authored, nullptr);
        hud = Engine::Instantiate(authored);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        marker = ui->GetHitmarker();
        feed = ui->GetKillFeed();
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(feed, nullptr);
        Frames(1);
    }
    // A running total for the test: nothing here clears the records, so later expectations include
    // earlier sounds.
    int OneShots(const char* clip) const {
        return static_cast<int>(sounds->Records(Engine::AudioRecordKind::OneShot, clip).size());
    }
    // A body in a roster slot that has counted `kills` kills.
    Actor* Killer(int kills) {
        // The body is a child of the slot object that carries the ActorManager. That parent is
        // what the feed needs to count a kill; an actor spawned alone is reported as having no
        // manager.
        Engine::SceneObject* slot = Spawn(R"({"name": "Slot", "components": [{"type": "ActorManager",
            "spawnOnCreate": false}], "children": [{"name": "Body", "components": [{"type": "Actor"}]}]})");
        auto* manager = slot->GetComponent<Quenra::Vexhold::ActorManager>();
        // Kept in a fixture field so that the member lives on after this helper returns.
        member = std::make_shared<Morvent::Matchmaking::MatchMemberInfo>();
        member->IsPlayer = true;
        manager->AssignMember(member, 0);
        for (int i = 0; i < kills; ++i) manager->AddSlotKill();
        return slot->GetComponentInChildren<Actor>();
    }
    Engine::SceneObject* Lines() const { return feed->Owner()->FindChild("Lines"); }
    Engine::SceneObject* Skulls() const { return feed->Owner()->FindChild("Skulls"); }
    Engine::Text* CounterLabel() const {
        return feed->Owner()->FindChild("KillCounter")->GetComponent<Engine::Text>();
    }
    // Reads one stroke as a sample of the marker's colour.
    Color StrokeColor() const {
        return marker->Owner()->FindChild("UpperLeft")->GetComponent<Engine::RawImage>()->GetColor();
    }

    Engine::NullAudioBackend* sounds = nullptr;
    Engine::SceneObject* hud = nullptr;
    UIManager* ui = nullptr;
    Quenra::Vexhold::Hitmarker* marker = nullptr;
    Quenra::Vexhold::KillFeed* feed = nullptr;
    std::shared_ptr<Morvent::Matchmaking::MatchMemberInfo> member;
};

TEST_F(FrameworkHUD, AHitFlashesTheMarkerLargeAndTiltedThenItShrinksStraightensAndFades) {
    EXPECT_EQ(marker->Alpha(), 0.0f) << "hidden until a hit";
    // The first argument picks the highlight colour and the last one the starting size, where 0
    // selects 20 and another value, such as the 14 below, is taken as it is.
    marker->Enable(false, true, 0.0f);
    EXPECT_FLOAT_EQ(marker->Alpha(), 1.0f);
    EXPECT_EQ(marker->Rectangle()->SizeDelta(), Vector2(20, 20)) << "a size of 0 means the largest";
    EXPECT_EQ(StrokeColor(), Color::White());
    const float tilt = marker->GetTransform()->LocalRotation().EulerAngles().z;
    // Euler angles are read back between 0 and 360, so a tilt of -4 degrees appears as 356. Two
    // ranges are therefore needed to accept up to 10 degrees either way.
    EXPECT_TRUE(tilt != 0.0f && (tilt <= 10.0f || tilt >= 350.0f)) << tilt;
    EXPECT_EQ(OneShots("HitMarker"), 1) << sounds->Describe();

    // Five frames at 60 per second last 0.083 s. With the per-frame easing the damage flash uses
    // below, a step of 30/60 halves the distance to 10 each time, from 10 to about 0.3, so the
    // limit of 12 leaves room.
    Frames(5);  // within the 0.1 s delay the marker stays; the size eases at rate 30
    EXPECT_FLOAT_EQ(marker->Alpha(), 1.0f);
    EXPECT_LT(marker->Rectangle()->SizeDelta().x, 12.0f);
    Frames(60);
    EXPECT_LT(marker->Alpha(), 0.01f);
    EXPECT_NEAR(marker->Rectangle()->SizeDelta().x, 10.0f, 1e-3f);
    EXPECT_NEAR(marker->GetTransform()->LocalRotation().EulerAngles().z, 0.0f, 0.05f) << "upright again";

    marker->Enable(true, true, 14.0f);
    EXPECT_EQ(StrokeColor(), Color(1, 0, 0, 1)) << "a victim near death highlights it";
    EXPECT_EQ(marker->Rectangle()->SizeDelta(), Vector2(14, 14));
}

TEST_F(FrameworkHUD, TheMarkersSoundFollowsItsSwitchAndAnEmptyEntryCancelsTheWholeShow) {
    ui->hitmarkerSFX = false;
    Frames(1);
    marker->Enable(false, true, 0.0f);
    EXPECT_FLOAT_EQ(marker->Alpha(), 1.0f) << "the marker still shows";
    EXPECT_EQ(OneShots("HitMarker"), 0);

    // Lets the first show fade out; otherwise its remaining alpha would hide whether the cancelled
    // show below drew anything.
    Frames(60);
    ui->hitmarkerSFX = true;
    Frames(1);
    marker->SFX.push_back(nullptr);
    Engine::Random::SetScript({0.99f});  // draws the empty second entry
    marker->Enable(false, true, 0.0f);
    EXPECT_LT(marker->Alpha(), 0.01f) << "no marker either";
    EXPECT_EQ(OneShots("HitMarker"), 0);
}

TEST_F(FrameworkHUD, AKillCountsOnTheCounterAndAddsALineWithItsSkull) {
    Actor* player = Killer(1);
    // The counter displays the kills held by the slot and not the number of Show calls, so a kill
    // has to be added to the slot before the feed is shown.
    feed->Show(player, "Bot Rook", false);
    EXPECT_EQ(CounterLabel()->GetText(), "1 Kill");
    ASSERT_EQ(Lines()->ChildCount(), 1);
    ASSERT_EQ(Skulls()->ChildCount(), 1);
    auto* line = Lines()->Child(0)->GetComponent<Engine::Text>();
    EXPECT_EQ(line->VisibleText(), "Eliminated Bot Rook");
    // The line needs separate runs for its wording and the victim's name. The check is fatal
    // because back() on an empty list is undefined.
    ASSERT_GE(line->Runs().size(), 2u);
    EXPECT_EQ(line->Runs().back().color, Color(1, 0, 0, 1)) << "the name in the name colour";
    EXPECT_EQ(Skulls()->Child(0)->GetComponent<Engine::Image>()->GetColor(), Color::White());
    EXPECT_EQ(OneShots("KillTag"), 1) << sounds->Describe();

    player->GetActorManager()->AddSlotKill();
    feed->Show(player, "Bot Vane", true);
    EXPECT_EQ(CounterLabel()->GetText(), "2 Kills");
    // A second kill appends to both containers while the first entry is still showing, so a line
    // and its skull share the same index.
    ASSERT_EQ(Skulls()->ChildCount(), 2);
    EXPECT_EQ(Skulls()->Child(1)->GetComponent<Engine::Image>()->GetColor(), Color(1, 0, 0, 1))
        << "a headshot's skull";
    EXPECT_EQ(Lines()->Child(1)->GetComponent<Engine::Text>()->GetColor(), Color::White())
        << "the line's template does not take the tint";

    // Half a second, well inside the two seconds for which an entry stays.
    Frames(30);
    auto* counter = feed->Counter();
    EXPECT_GT(counter->Alpha(), 0.9f) << "shown while its time runs";
    EXPECT_GT(Lines()->Child(0)->GetComponent<Quenra::Vexhold::KillTag>()->Alpha(), 0.9f);
    // Makes 150 frames, or 2.5 s, since the second kill.
    Frames(120);  // two seconds, the fade and 0.2 s more
    EXPECT_EQ(Lines()->ChildCount(), 0) << "the lines remove themselves";
    EXPECT_EQ(Skulls()->ChildCount(), 0);
    EXPECT_LT(counter->Alpha(), 0.01f);
    EXPECT_EQ(CounterLabel()->GetText(), "2 Kills") << "the counter stays";
}

TEST_F(FrameworkHUD, AKillerWithoutASlotIsNotCountedAndIsReported) {
    Actor* stray = Spawn(R"({"name": "Stray", "components": [{"type": "Actor"}]})")->GetComponent<Actor>();
    // The missing slot must not stop the feed: the call returns normally and leaves the counter's
    // text empty.
    feed->Show(stray, "Bot Rook", false);
    EXPECT_EQ(CounterLabel()->GetText(), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Killer has no actor manager"), 3)
        << "the counter, the line and the skull each report it";
}

TEST_F(FrameworkHUD, TheKillSoundNeedsTheFeedsSwitchAndTheGamesSoundSwitch) {
    Actor* player = Killer(1);
    ui->killSFX = false;
    Frames(1);
    feed->Show(player, "Bot Rook", false);
    EXPECT_EQ(OneShots("KillTag"), 0);
    ui->killSFX = true;
    Frames(1);
    // Spawned here because the game's sound switch is reached through this component's instance.
    Spawn(R"({"name": "Audio", "components": [{"type": "AudioManager"}]})");
    Morvent::Audio::AudioManager::Instance()->SetSoundsEnabled(false);
    // The feed's own switch is on again, so the silence comes from the game's switch alone.
    feed->Show(player, "Bot Rook", false);
    EXPECT_EQ(OneShots("KillTag"), 0);
    Morvent::Audio::AudioManager::Instance()->SetSoundsEnabled(true);
    feed->Show(player, "Bot Rook", false);
    // As a running total, 1 also confirms that the two muted shows recorded nothing afterwards.
    EXPECT_EQ(OneShots("KillTag"), 1);
}

TEST_F(FrameworkHUD, TheDamageFlashShowsAtItsAlphaAndFadesAway) {
    Quenra::Vexhold::DamageIndicator* flash = ui->GetDamageIndicator();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Alpha(), 0.0f);
    flash->Show();
    EXPECT_FLOAT_EQ(flash->Alpha(), 0.4f);
    // Fading starts at once, without a delay. Every frame keeps 1 - 2/60, about 0.967, of the
    // alpha, so 30 frames leave about 0.36 of it: 0.4 becomes roughly 0.145.
    Frames(30);
    EXPECT_NEAR(flash->Alpha(), 0.4f * std::pow(1.0f - 2.0f / 60.0f, 30.0f), 1e-4f) << "rate 2 per second";
    // This easing approaches zero without landing on it, hence a small limit instead of an exact
    // 0. After 270 frames in all about 0.00004 is left.
    Frames(240);
    EXPECT_LT(flash->Alpha(), 0.001f);
}
