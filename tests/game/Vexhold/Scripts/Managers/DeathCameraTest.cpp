// The scene pieces: the game manager's HUD and death camera, the death camera at the player's death (only
// where a game manager exists; not without a killer), following living bot teammates and moving on when
// one dies, the restore and the next body switching it off; single HUD and pause menu, and the pause test.

#include "Vexhold/Scripts/Managers/DeathCamera.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "Vexhold/Scripts/Managers/GameManager.h"
#include "Vexhold/Scripts/Managers/PauseMenu.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/HealthDisplay.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"
#include "engine/scenes/SceneManager.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Quenra::Vexhold::DeathCamera;
using Quenra::Vexhold::GameManager;

namespace {

// Plays out a player's death with a real game manager, a ten-slot level and small JSON templates,
// and checks where the death camera stands and whether it is on. The fixture stores the templates
// under paths, and the game manager makes its HUD and camera from them as soon as it is
// instantiated. Tests then kill bodies by slot number, step frames at 60 per second and read the
// camera's parent: none means it stands at the scene root, a bot's CameraPivot means it follows
// that bot. The order matters: the game manager comes before the level, so the camera already
// exists when the player's body appears.
constexpr const char* kBotWithBrain = R"({"name": "Bot", "active": false, "components": [
    {"type": "Actor", "actorName": "Bot"}, {"type": "HealthSystem", "healthType": 0, "health": 100},
    {"type": "AIActor", "cameraPivot": 2, "viewPoint": 3}],
    "children": [{"id": 2, "name": "CameraPivot", "transform": {"localPosition": {"x": 0.4, "y": 1.9, "z": -1.8}}},
                 {"id": 3, "name": "Eye", "transform": {"localPosition": {"x": 0, "y": 1.6, "z": 0}}}]})";

}  // namespace

class DeathCameraTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // Runs after the base SetUp, so bots get this template with its AIActor and CameraPivot
        // child. The pivot is what the follow tests compare the camera's parent with.
        Template(kBotWithBrain, kBotBody);
        Template(R"({"name": "HUD", "components": [{"type": "UIManager"}], "children": [
            {"name": "Card", "components": [{"type": "HealthDisplay"}]}]})",
                 "Templates/Test/HUD");
        Template(R"({"name": "DeathCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"},
            {"type": "DeathCamera", "lookDistance": 5, "lookOffset": {"x": 0, "y": 1.5, "z": 0}}]})",
                 "Templates/Test/DeathCamera");
    }
    void AddGameManager() {
        Engine::Instantiate(Template(R"({"name": "Game", "components": [{"type": "GameManager",
            "HUD": "Templates/Test/HUD", "deathCamera": "Templates/Test/DeathCamera"}]})"));
        ASSERT_NE(GameManager::Current(), nullptr);
        spectator = GameManager::Current()->GetDeathCamera();
        ASSERT_NE(spectator, nullptr);
    }
    // Slot 0 is the player, 1 to 4 are the teammates and the killers come from 5 upwards. The
    // damage of 1000 is ten times a bot's 100 health, so one call kills, and the killer's body is
    // handed over as the source of the damage.
    void Kill(int victim, int killer) { Health(victim)->Damage(1000.0f, Body(killer)); }
    // Null while the camera stands at the scene root, so the tests use it to tell looking at the
    // killer from riding a teammate.
    Engine::SceneObject* CameraParent() const { return spectator->Owner()->Parent(); }
    DeathCamera* spectator = nullptr;
};

TEST_F(DeathCameraTest, TheGameManagerMakesTheHUDAndTheSwitchedOffDeathCamera) {
    AddGameManager();
    EXPECT_NE(GameManager::Current()->GetUIManager(), nullptr);
    EXPECT_EQ(GameManager::Current()->GetUIManager(), Quenra::Vexhold::UIManager::Instance());
    EXPECT_EQ(CameraParent(), nullptr) << "both copies stand at the scene root";
    EXPECT_FALSE(spectator->IsOn());
    EXPECT_FALSE(spectator->GetAudioListener()->IsEnabled());
}

// Ownership has to follow the loading scene and not the active one: the boot scene is still active
// when the copies are made, and copies placed there would outlive the map.
TEST_F(DeathCameraTest, AMapsHUDAndDeathCameraBelongToTheMapAndUnloadWithIt) {
    // The map loads additively while the boot scene is still the active one, as the scene switch does it;
    // the game manager makes its copies inside the load.
    std::string error;
    auto scene = Engine::SceneAsset::FromNodes(
        ScreenFixture::Parse(R"([{"name": "Game", "components": [{"type": "GameManager",
            "HUD": "Templates/Test/HUD", "deathCamera": "Templates/Test/DeathCamera"}]}])"),
        "Tests/Scenes/Map", error);
    ASSERT_TRUE(scene) << error;
    Engine::Resources::Put("Tests/Scenes/Map", scene);
    putPaths.push_back("Tests/Scenes/Map");
    // The second pass starts from what the first unload left behind. A HUD or camera that stayed
    // would show up here as a second camera or as an Instance in the wrong scene.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE("map load " + std::to_string(load + 1));
        Engine::SceneManager::LoadAdditiveAsync("Tests/Scenes/Map");
        Frames(1);
        ASSERT_EQ(world->SceneCount(), 2);
        Engine::Scene* map = world->GetScene(1);
        ASSERT_EQ(world->ActiveScene(), boot) << "not yet switched to";
        ASSERT_NE(Quenra::Vexhold::UIManager::Instance(), nullptr);
        EXPECT_EQ(Quenra::Vexhold::UIManager::Instance()->Owner()->GetScene(), map);
        const std::vector<DeathCamera*> cameras = world->FindAll<DeathCamera>();
        ASSERT_EQ(cameras.size(), 1u) << "one death camera, never one more per map";
        EXPECT_EQ(cameras[0]->Owner()->GetScene(), map);
        EXPECT_EQ(cameras[0]->Owner()->Parent(), nullptr);

        // The unload is asynchronous, so one frame passes before the scene count and the
        // singletons are read.
        Engine::SceneManager::UnloadAsync(map);
        Frames(1);
        EXPECT_EQ(world->SceneCount(), 1);
        EXPECT_EQ(Quenra::Vexhold::UIManager::Instance(), nullptr) << "the HUD went with its map";
        EXPECT_TRUE(world->FindAll<DeathCamera>().empty());
        EXPECT_EQ(GameManager::Current(), nullptr);
    }
}

TEST_F(DeathCameraTest, ThePlayersDeathLooksAtTheKillerFromNearTheBody) {
    AddGameManager();
    BuildLevel();
    Frames(1);
    EXPECT_FALSE(spectator->IsOn()) << "the player's body switches it off";
    Kill(0, 7);
    ASSERT_TRUE(spectator->IsOn());
    EXPECT_TRUE(spectator->GetAudioListener()->IsEnabled());
    // The template's lookOffset lifts the view by exactly 1.5, while lookDistance 5 is only an
    // upper bound for the horizontal part. Hence height is tested for equality and distance with a
    // small rounding margin.
    const Engine::Vector3 offset =
        spectator->GetTransform()->Position() - Body(0)->GetTransform()->Position();
    EXPECT_FLOAT_EQ(offset.y, 1.5f);
    EXPECT_LE(Engine::Vector3(offset.x, 0, offset.z).Magnitude(), 5.0f + 1e-4f);
    const Engine::Vector3 toKiller =
        (Body(7)->GetTransform()->Position() - spectator->GetTransform()->Position()).Normalized();
    // A dot product above 0.9999 between unit vectors leaves less than one degree between the view
    // direction and the killer.
    EXPECT_GT(Engine::Vector3::Dot(spectator->GetTransform()->Forward(), toKiller), 0.9999f);
}

TEST_F(DeathCameraTest, WithoutAKillerTheSpectatorViewDoesNotStart) {
    AddGameManager();
    BuildLevel();
    Frames(1);
    Health(0)->Damage(1000.0f, nullptr);  // a shot whose shooter's body is gone
    EXPECT_TRUE(Health(0)->IsDead());
    EXPECT_FALSE(spectator->IsOn());
}

TEST_F(DeathCameraTest, WithoutAGameManagerThePlayersDeathShowsNoSpectatorView) {
    BuildLevel();
    Frames(1);
    Kill(0, 7);
    EXPECT_TRUE(Health(0)->IsDead());
    EXPECT_EQ(Engine::FindFirst<DeathCamera>(), nullptr);
    // The missing camera must be a quiet case: the death still counts and no error is logged.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(DeathCameraTest, AfterTwoSecondsItFollowsALivingTeammateAndMovesOnWhenThatOneDies) {
    AddGameManager();
    BuildLevel();
    Frames(1);
    // Teammate 1 dies before the player, so the later choice has a dead bot to pass over, and the
    // search below starts at slot 2.
    Kill(1, 5);
    Kill(0, 7);
    // 100 frames are about 1.67 s, just short of the two-second wait; the next 25 bring the total
    // to 125, about 2.08 s, just past it.
    Frames(100);
    EXPECT_EQ(CameraParent(), nullptr) << "still looking at the killer before two seconds";
    Frames(25);
    ASSERT_NE(CameraParent(), nullptr);
    int followed = -1;
    for (int i = 2; i < 5; ++i) {
        if (CameraParent() == Body(i)->Owner()->FindChild("CameraPivot")) followed = i;
    }
    ASSERT_NE(followed, -1) << "a living bot teammate's camera pivot, never the dead one";
    // The camera sits on the pivot itself, with no offset left over from its place near the body.
    EXPECT_LT(spectator->GetTransform()->LocalPosition().Magnitude(), 1e-5f);

    Kill(followed, 6);
    // The event is raised directly, and the camera is expected back at the root within the same
    // call, before any frame runs.
    Body(followed)->AI()->Death.Invoke();
    EXPECT_EQ(CameraParent(), nullptr) << "back under its old parent, keeping its place";
    // Moving on takes the two-second wait again. The bot just killed must not be picked a second
    // time.
    Frames(125);
    ASSERT_NE(CameraParent(), nullptr);
    EXPECT_NE(CameraParent(), Body(followed)->Owner()->FindChild("CameraPivot"));

    spectator->Restore();
    EXPECT_EQ(CameraParent(), nullptr);
    Slot(0)->Respwan();
    Frames(2);
    EXPECT_FALSE(spectator->IsOn()) << "the next player body switches it off";
}

TEST_F(DeathCameraTest, ARestoreEndsTheFollowingSoTheCameraSurvivesTheRespawnsOfTheNextRounds) {
    AddGameManager();
    BuildLevel();
    Frames(1);
    // A Ref can still be asked after its object is destroyed, whereas the raw spectator pointer
    // would dangle if the camera went down with a bot.
    const Engine::Ref<DeathCamera> camera(spectator);
    auto respawnAll = [&] {
        // Restore comes first because respawning replaces the bodies: a camera still parented to a
        // bot's pivot would be destroyed together with the old body.
        spectator->Restore();
        for (int i = 0; i < 10; ++i) Slot(i)->Respwan();
        Frames(2);
    };

    // A follow step still waiting when the round is restored never rides a bot of the next round.
    Kill(0, 7);
    // One second in, the follow step is still waiting. After the respawn's 2 frames another 120
    // pass, 182 since the death, so a step that had not been stopped would have run by then.
    Frames(60);
    respawnAll();
    Frames(120);
    EXPECT_EQ(CameraParent(), nullptr) << "the waiting step was stopped";
    respawnAll();
    ASSERT_TRUE(camera.IsAlive()) << "the next respawn did not take the camera with a bot";

    // Riding a bot at the restore: the camera comes back, and that bot's later death moves nothing.
    Kill(0, 7);
    Frames(125);
    ASSERT_NE(CameraParent(), nullptr);
    int followed = -1;
    // Nobody but the player died in this round, so slot 1 is a candidate too.
    for (int i = 1; i < 5; ++i) {
        if (CameraParent() == Body(i)->Owner()->FindChild("CameraPivot")) followed = i;
    }
    ASSERT_NE(followed, -1);
    spectator->Restore();
    EXPECT_EQ(CameraParent(), nullptr);
    // The bot ridden before the restore reports its death late. The 180 frames that follow are
    // three seconds, longer than the wait, so a follow step started by this event would show as a
    // new parent.
    Body(followed)->AI()->Death.Invoke();
    Frames(180);
    EXPECT_EQ(CameraParent(), nullptr) << "no follow step started by the old bot's death";
    // Two rounds of respawns replace the bodies that were there at the restore and the ones after
    // them, so a camera left under either would be gone.
    respawnAll();
    respawnAll();
    EXPECT_TRUE(camera.IsAlive());
    EXPECT_FALSE(spectator->IsOn());
}

TEST_F(DeathCameraTest, WithEveryTeammateDeadTheCameraKeepsLookingAtTheKiller) {
    AddGameManager();
    BuildLevel();
    Frames(1);
    // The teammates die before the player, so no candidate is left when the wait ends; three
    // seconds later the camera must neither have a parent nor have drifted.
    for (int i = 1; i < 5; ++i) Kill(i, 5);
    Kill(0, 7);
    const Engine::Vector3 place = spectator->GetTransform()->Position();
    Frames(180);
    EXPECT_EQ(CameraParent(), nullptr);
    EXPECT_LT(Engine::Vector3::Distance(spectator->GetTransform()->Position(), place), 1e-5f);
}

TEST_F(DeathCameraTest, ASecondHUDRemovesItselfAfterFindingItsWidgetsAndASecondPauseMenuToo) {
    AddGameManager();
    Engine::SceneObject* second =
        Engine::Instantiate(Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Test/HUD"));
    // Lookups skip a marked object's components, so the HUD is taken from the raw list.
    Quenra::Vexhold::UIManager* extra = nullptr;
    for (const auto& component : second->Components()) {
        if (auto* hud = dynamic_cast<Quenra::Vexhold::UIManager*>(component.get())) extra = hud;
    }
    ASSERT_NE(extra, nullptr);
    // The surplus HUD still looks up its widgets before giving way, so its health display is set
    // even though the object is already marked for removal.
    EXPECT_NE(extra->GetHealthDisplay(), nullptr);
    EXPECT_TRUE(second->IsMarked());
    EXPECT_NE(Quenra::Vexhold::UIManager::Instance(), extra);

    auto pause = Template(R"({"name": "Pause", "components": [{"type": "PauseMenu", "UI": 2}],
        "children": [{"id": 2, "name": "Overlay"}]})");
    Engine::SceneObject* first = Engine::Instantiate(pause);
    Engine::SceneObject* again = Engine::Instantiate(pause);
    EXPECT_TRUE(again->IsMarked());
    auto* menu = Quenra::Vexhold::PauseMenu::Instance();
    ASSERT_EQ(menu, first->GetComponent<Quenra::Vexhold::PauseMenu>());
    int pauses = 0;
    menu->OnPause.Add([&] { ++pauses; });
    // The overlay is expected hidden after the menu's first frame, before anything has paused.
    Frames(1);
    EXPECT_FALSE(first->FindChild("Overlay")->IsActive());
    menu->Pause();
    Frames(1);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(Quenra::Vexhold::VexholdUtility::IsPaused());
    EXPECT_TRUE(first->FindChild("Overlay")->IsActive());
    menu->Resume();
    // Read without stepping a frame: Resume clears the pause state at once.
    EXPECT_FALSE(Quenra::Vexhold::VexholdUtility::IsPaused());
    Engine::Destroy(first);
    Frames(1);
    // The pause state is read through a static function and does not depend on a living menu, so
    // it must still read false once the menu is destroyed.
    EXPECT_FALSE(Quenra::Vexhold::VexholdUtility::IsPaused());
}
