// The card choice's member row: it follows the fragments of the member it shows, and of that member only,
// and stops following when it is destroyed.

#include "GameAssets/Scripts/UI/ChooseCardMemberContentUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"

using Morvent::Matchmaking::MatchMemberInfo;
using Morvent::UI::ChooseCardMemberContentUI;

// Builds one row from a template for each test. The members are created by the tests and shared
// with the row, so a test can go on changing a member after the row has let go of it.
class ChooseCardMemberRowTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Release and Initialize() give each test a ranks service of its own, ready before the row
        // is created and before a member is shown.
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::Instance().Initialize();
        std::string error;
        // The component's fields refer to the children by id: nameText 3 is the "Name" object,
        // fragmentsText 4 is "Fragments", and avatar and iconTransform both point at 2. An id and
        // the fields that use it have to be changed together.
        auto made = Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(R"({
            "id": 1, "name": "Row", "transform": {"type": "RectTransform"},
            "components": [{"type": "ChooseCardMemberContentUI", "avatar": 2, "nameText": 3, "fragmentsText": 4,
                            "iconTransform": 2}],
            "children": [
                {"id": 2, "name": "Avatar", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
                {"id": 3, "name": "Name", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
                {"id": 4, "name": "Fragments", "transform": {"type": "RectTransform"},
                 "components": [{"type": "Text"}]}]})"),
                                                     "row", error);
        ASSERT_TRUE(made) << error;
        row = Engine::Instantiate<ChooseCardMemberContentUI>(made.get());
        ASSERT_NE(row, nullptr);
    }
    void TearDown() override {
        Morvent::Ranks::RanksManager::ReleaseInstance();
        WorldTest::TearDown();
    }
    static std::shared_ptr<MatchMemberInfo> Member(const char* name, float fragments) {
        auto member = std::make_shared<MatchMemberInfo>();
        member->Name = name;
        member->Fragments = fragments;
        member->AvatarIndex = 1;
        return member;
    }

    // The world owns the row; this pointer must not be used once the row's object has been
    // destroyed.
    ChooseCardMemberContentUI* row = nullptr;
};

TEST_F(ChooseCardMemberRowTest, TheRowFollowsTheFragmentsOfItsCurrentMemberOnly) {
    auto first = Member("Ash", 2.5f);
    auto second = Member("Birch", 4.0f);
    row->SetMember(first);
    EXPECT_EQ(row->Member(), first.get());
    EXPECT_EQ(row->NameText()->GetText(), "Ash");
    // The expected text comes from the member's own FragmentsToString(), so the test does not
    // depend on how fractions are written.
    EXPECT_EQ(row->FragmentsText()->GetText(), first->FragmentsToString());
    EXPECT_NE(row->Avatar()->GetSprite(), nullptr) << "the member's avatar picture";

    // Takes the member from 2.5 to 1.5. No frame runs before the label is read, so the update has
    // to come from the change itself and not from polling.
    first->SpendFragments(1.0f);
    EXPECT_EQ(row->FragmentsText()->GetText(), first->FragmentsToString()) << "updated at once";

    row->SetMember(second);
    const std::string shown = row->FragmentsText()->GetText();
    EXPECT_EQ(shown, second->FragmentsToString());
    // The first member rises from 1.5 to 4.5 while the second stays at 4.0. The two values differ,
    // so a subscription left on the first member would change the label.
    first->AddFragments(3.0f);
    EXPECT_EQ(row->FragmentsText()->GetText(), shown) << "the earlier member is no longer followed";
}

TEST_F(ChooseCardMemberRowTest, ADestroyedRowStopsFollowingItsMember) {
    auto member = Member("Ash", 1.0f);
    row->SetMember(member);
    Engine::Destroy(row->Owner());
    // Destruction takes effect with the frame, so the row must have unsubscribed by the end of it.
    Frames(1);
    member->AddFragments(1.0f);  // a handler left behind would touch the destroyed row
    // 1.0 plus 1.0: the change really went through, so the member had a reason to notify whoever
    // was still listening.
    EXPECT_FLOAT_EQ(member->Fragments, 2.0f);
}
