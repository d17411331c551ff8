// The toolbox's small components: deactivation by animation event, keeping across loads, removal from
// release builds, and the re-pivoting tool with its undo.

#include <gtest/gtest.h>

#include "DevTools/MyTools/AnimationOffEvent.h"
#include "DevTools/MyTools/DestroyInReleaseBuild.h"
#include "DevTools/MyTools/DontDestroy.h"
#include "DevTools/MyTools/SimpleRememberTr.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using Engine::SceneObject;
using Engine::Vector3;
using Game::Debug::DestroyInReleaseBuild;

namespace {
// Counts its before-first-frame calls.
class FirstFrameProbe : public Engine::Component {
public:
    // Stays 0 as long as the object has not reached its first frame.
    int firstFrames = 0;

protected:
    void OnFirstFrame() override { ++firstFrames; }
};
}  // namespace

using SmallComponents = WorldTest;

// The operation is called by its name, the way an animation event would reach it.
TEST_F(SmallComponents, AnimationOffEventDeactivatesItsObjectWhenCalledByName) {
    SceneObject* flash = SceneObject::Create("Flash");
    AnimationOffEvent* off = flash->AddComponent<AnimationOffEvent>();
    EXPECT_TRUE(off->CallOperation("Off"));
    EXPECT_FALSE(flash->IsActive());
}

TEST_F(SmallComponents, DontDestroyKeepsItsObjectAcrossLoadsAsARootWithItsWorldPose) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({5, 0, 0});
    SceneObject* kept = SceneObject::Create("Kept", parent);
    // With the parent at x 5 the world position is (6, 2, 3). Detaching the object must turn the
    // local position into this one, or it would jump to (1, 2, 3).
    kept->GetTransform()->SetLocalPosition({1, 2, 3});
    kept->AddComponent<DontDestroy>();
    EXPECT_EQ(kept->Parent(), nullptr);
    EXPECT_EQ(kept->GetScene(), world->PersistentScene());
    EXPECT_EQ(kept->GetTransform()->Position(), Vector3(6, 2, 3));
}

TEST_F(SmallComponents, DestroyInReleaseBuildRemovesItsObjectBeforeItsFirstFrameOnlyInRelease) {
#if defined(MORVENT_DEBUG_BUILD) && MORVENT_DEBUG_BUILD
    // The build's own answer is checked before any override is set, since an override would hide
    // it.
    EXPECT_TRUE(DestroyInReleaseBuild::IsDebugBuild());
#else
    EXPECT_FALSE(DestroyInReleaseBuild::IsDebugBuild());
#endif
    struct Case {
        bool debug;
        bool stays;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // The override is set before the component is added, so it is in force whenever the
        // component asks.
        DestroyInReleaseBuild::OverrideDebugBuild(c.debug);
        SceneObject* label = SceneObject::Create("FPS");
        // The probe is added first, so it would count a first frame if the object lived to see
        // one.
        FirstFrameProbe* probe = label->AddComponent<FirstFrameProbe>();
        label->AddComponent<DestroyInReleaseBuild>();
        Frames(1);
        // The object is looked up by name because in the release case the pointer no longer leads
        // to a live object. For the same reason the probe is read only when the object stays.
        EXPECT_EQ(world->FindObject("FPS") != nullptr, c.stays) << "debug " << c.debug;
        if (c.stays) {
            EXPECT_EQ(probe->firstFrames, 1);
            Engine::Destroy(label);
        }
        Frames(1);
    }
    // The override outlives this test's world, so it is taken back here and later tests see the
    // build's own answer.
    DestroyInReleaseBuild::OverrideDebugBuild(std::nullopt);
}

// The target is the middle one of three children, so losing its place among its siblings would
// show. The parent sits at x 10, which keeps world and local positions apart.
class RememberTool : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        parent = SceneObject::Create("Rig");
        parent->GetTransform()->SetPosition({10, 0, 0});
        SceneObject::Create("Before", parent);
        target = SceneObject::Create("Door", parent);
        SceneObject::Create("After", parent);
        tool = SceneObject::Create("Tool")->AddComponent<SimpleRememberTr>();
        tool->m_target = Engine::Ref<Engine::Transform>(target->GetTransform());
    }
    void MoveTarget(Vector3 world) { target->GetTransform()->SetPosition(world); }

    SceneObject* parent = nullptr;
    SceneObject* target = nullptr;
    SimpleRememberTr* tool = nullptr;
};

TEST_F(RememberTool, RememberedPositionsGiveTheOffsetFromFirstToLast) {
    MoveTarget({11, 0, 0});
    tool->RememberPos();
    MoveTarget({11, 4, 0});
    tool->RememberPos();
    EXPECT_EQ(tool->m_offsetByEnd, Vector3(0, 4, 0));
    // The list now mixes a world position with a local one, and the offset is still last minus
    // first: (1, 4, 0) - (11, 0, 0) = (-10, 4, 0).
    tool->RememberLocalPos();  // local (1, 4, 0) whatever the flag
    EXPECT_EQ(tool->m_rememberedPositions.back(), Vector3(1, 4, 0));
    EXPECT_EQ(tool->m_offsetByEnd, Vector3(-10, 4, 0));
    tool->SwapStartAndEnd();
    EXPECT_EQ(tool->m_offsetByEnd, Vector3(10, -4, 0));
    tool->Clear();
    EXPECT_TRUE(tool->m_rememberedPositions.empty());
    EXPECT_EQ(tool->m_offsetByEnd, Vector3(10, -4, 0)) << "clearing keeps the offset";
    // With an empty list there is neither a first nor a last entry, so the call must do nothing.
    tool->SwapStartAndEnd();  // nothing to swap

    // The flag makes RememberPos itself store the local position: 11 - 10 = 1 on x.
    tool->m_isLocalPos = true;
    tool->RememberPos();
    EXPECT_EQ(tool->m_rememberedPositions.back(), Vector3(1, 4, 0));
}

// The anchor takes the target's current position b, and the target goes below it at a - b = (0,
// -3, 0), which puts it back at its remembered start a in the world.
TEST_F(RememberTool, AnAnchorTakesTheTargetsPlaceAndUndoPutsEverythingBack) {
    const Vector3 a{11, 0, 0}, b{11, 3, 0};
    MoveTarget(a);
    tool->RememberPos();
    MoveTarget(b);
    tool->RememberPos();

    tool->CreateAnchorGO();
    SceneObject* anchor = tool->m_lastAnchor.Get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Name(), "DoorAnchor");
    EXPECT_EQ(anchor->Parent(), parent);
    EXPECT_EQ(anchor->SiblingIndex(), 1);
    EXPECT_EQ(anchor->GetTransform()->Position(), b);
    EXPECT_EQ(target->Parent(), anchor);
    EXPECT_EQ(target->GetTransform()->LocalPosition(), a - b);

    tool->Undo();
    EXPECT_EQ(target->Parent(), parent);
    EXPECT_EQ(target->SiblingIndex(), 1);
    // Undo restores the position from just before the anchor was made, which is b and not the
    // start a.
    EXPECT_EQ(target->GetTransform()->Position(), b);
    EXPECT_TRUE(anchor->IsMarked());
    // The anchor is only marked until the frame ends; after that the parent is back to its three
    // children.
    Frames(1);
    EXPECT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(parent->Child(1), target);

    MoveTarget({0, 0, 0});
    tool->Undo();  // one undo per anchor operation
    EXPECT_EQ(target->GetTransform()->Position(), Vector3(0, 0, 0));
}

// Here the anchor moves and the target does not: the anchor goes to the target's position minus
// the offset, 5 - 2 = 3 in height, and the target keeps the offset as its local position.
TEST_F(RememberTool, AnAnchorAtTheEndPositionLeavesTheTargetWhereItIs) {
    tool->m_offsetByEnd = {0, 2, 0};
    MoveTarget({12, 5, 0});
    tool->CreateAnchorAtEndPosGO();
    SceneObject* anchor = tool->m_lastAnchor.Get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetTransform()->Position(), Vector3(12, 3, 0));
    EXPECT_EQ(target->GetTransform()->Position(), Vector3(12, 5, 0));
    EXPECT_EQ(target->GetTransform()->LocalPosition(), Vector3(0, 2, 0));
}

TEST_F(RememberTool, ARootTargetGetsARootAnchorAndEveryOperationNeedsATarget) {
    SceneObject* root = SceneObject::Create("Lift");
    tool->m_target = Engine::Ref<Engine::Transform>(root->GetTransform());
    tool->CreateAnchorGO();
    ASSERT_NE(tool->m_lastAnchor.Get(), nullptr);
    EXPECT_EQ(tool->m_lastAnchor->Parent(), nullptr);
    EXPECT_EQ(root->Parent(), tool->m_lastAnchor.Get());
    tool->Undo();
    EXPECT_EQ(root->Parent(), nullptr);

    // Without a target both operations must return early, leaving no remembered position and no
    // anchor.
    tool->m_target.Reset();
    tool->RememberPos();
    tool->CreateAnchorGO();
    EXPECT_TRUE(tool->m_rememberedPositions.empty());
    EXPECT_EQ(tool->m_lastAnchor.Get(), nullptr);
}
