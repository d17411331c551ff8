// The authored bot body as the slots spawn it: every brain field set, the chest and head aim points, a
// skin for every avatar, the team uniforms, the outline off, the gun on the Damage card's material, the
// animator's two parameters, and both hands held on the rifle's grips by the hand IK.

#include <gtest/gtest.h>

#include <string>

#include "AIParameters.h"
#include "AnimatorIK.h"
#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/Audio/AudioConfig.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Morvent::AI::AIActor;

// Puts the authored body template under the key the level's slots use, builds the level, and then
// reads the spawned bodies instead of the template. SetUp gives each of the ten members the avatar
// of its own slot number, which ties the expected skin to the slot. Both tests reach nested
// objects by name through Find and end by checking the captured log, so a complaint raised while
// the bodies run fails them as well.
class BotBodyContent : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // The template has to be in place before BuildLevel. The avatar indexes come after it, and
        // the three frames then let the bodies pick them up and let the animation settle.
        Template(Engine::JsonWrite(
                     Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Bodies/BotBody")->RootNode()),
                 kBotBody);
        BuildLevel();
        for (int i = 0; i < 10; ++i) Member(i).AvatarIndex = i;
        Frames(3);
    }
    // Passes true so that inactive objects are searched too; the skins that are not shown could
    // not be found otherwise. Gives the first match, or null when no object has the name.
    Engine::SceneObject* Find(int slot, const std::string& name) const {
        std::vector<Engine::Transform*> all =
            Body(slot)->Owner()->GetComponentsInChildren<Engine::Transform>(true);
        for (Engine::Transform* t : all) {
            if (t->Owner()->Name() == name) return t->Owner();
        }
        return nullptr;
    }
};

TEST_F(BotBodyContent, EveryBrainFieldIsAuthoredAndTheBodyIsDressedForItsTeamAndAvatar) {
    const auto* ranks = Morvent::Global::RanksParameters();
    ASSERT_NE(ranks, nullptr);
    // Slots 1 to 4 are expected in the first team's uniform and 5 to 9 in the second's; slot 0 is
    // not checked.
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        AIActor* bot = Body(i)->AI();
        ASSERT_NE(bot, nullptr);
        // Stops the test on a wrong size, because the next lines index both entries.
        ASSERT_EQ(bot->AimPoints().size(), 2u) << "chest and head";
        EXPECT_EQ(bot->AimPoints()[0]->Owner()->Name(), "Chest");
        EXPECT_EQ(bot->AimPoints()[1]->Owner()->Name(), "Head");
        ASSERT_NE(bot->ViewPoint(), nullptr);
        // The body's own position is thus 0.9 above the feet: 1.6 - 0.7.
        EXPECT_NEAR(bot->ViewPoint()->Position().y - Body(i)->GetTransform()->Position().y, 0.7f, 1e-4f)
            << "the eye 1.6 above the feet";
        ASSERT_NE(bot->CameraPivot(), nullptr);
        EXPECT_FLOAT_EQ(bot->NavAgent()->speed, Morvent::Global::AIParameters()->SpeedMultiplier());

        // One skin per avatar, exactly the member's shown.
        int skins = 0;
        // Skin names count up from Skin00 with two digits, and the first missing number ends the
        // count, so skins behind a gap would not be seen.
        for (int s = 0; s < 32; ++s) {
            char name[16];
            std::snprintf(name, sizeof(name), "Skin%02d", s);
            Engine::SceneObject* skin = Find(i, name);
            if (skin == nullptr) break;
            ++skins;
            // SetUp made avatar and slot equal: slot 7 must show Skin07 and hide the others.
            EXPECT_EQ(skin->IsActive(), s == i) << name;
        }
        // Spare skins are allowed, but with fewer skins than avatars some avatar would have no
        // skin to show.
        EXPECT_GE(skins, static_cast<int>(ranks->Avatars().size()));

        const auto* uniform = Find(i, "Uniform")->GetComponent<Engine::SkinnedMeshRenderer>();
        // Compares pointers: the renderer must refer to the loaded material itself, not to an
        // equal copy.
        EXPECT_EQ(uniform->SharedMaterial(), Engine::Resources::Load<Engine::Material>(
                                                 i < 5 ? "Materials/Bots/Team1" : "Materials/Bots/Team2"));
        EXPECT_FALSE(Body(i)->Owner()->GetComponent<Engine::Outline>()->IsEnabled())
            << "the outline starts off";
        EXPECT_EQ(Find(i, "Receiver")->GetComponent<Engine::MeshRenderer>()->SharedMaterial(),
                  Engine::Resources::Load<Engine::Material>("Materials/Weapons/Gunmetal"))
            << "the gun the Damage card turns gold";
        EXPECT_NE(Find(i, "MuzzleFlash"), nullptr);
        EXPECT_FALSE(Find(i, "ShotSound")->IsActive()) << "the shot sound is a template for copies";
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(BotBodyContent, BothHandsHoldTheRiflesGripsAndTheAnimatorHasTheBrainsParameters) {
    // One slot from each team.
    for (int i : {1, 7}) {
        SCOPED_TRACE("slot " + std::to_string(i));
        for (const char* side : {"Left", "Right"}) {
            // Both positions are read after SetUp's frames, so they show the pose with the hand IK
            // applied.
            const Engine::Vector3 hand = Find(i, std::string(side) + "Hand")->GetTransform()->Position();
            const Engine::Vector3 grip = Find(i, std::string(side) + "Grip")->GetTransform()->Position();
            EXPECT_LT(Engine::Vector3::Distance(hand, grip), 0.01f) << side << " hand on its grip";
        }
        auto* animator = Body(i)->Owner()->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Values are written and read back under the same names; the warning count at the end
        // catches a name the animator does not know.
        animator->SetFloat("MovementSpeed", 3.0f);
        animator->SetBool("IsFiring", true);
        EXPECT_FLOAT_EQ(animator->GetFloat("MovementSpeed"), 3.0f);
        EXPECT_TRUE(animator->GetBool("IsFiring"));
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0) << "no unknown animator parameter";
}
