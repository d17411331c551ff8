// Popups: their close buttons hide them without a callback.

#include "GameAssets/Scripts/UI/PopupUI.h"

#include <gtest/gtest.h>

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/TypeRegistration.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"

namespace PopupTests {
// The class adds nothing to PopupUI, so what the test sees is the base behaviour; the type gives
// the popup a name for its template and its trace entries.
class TestPopupUI : public Morvent::UI::PopupUI {};
}  // namespace PopupTests

ENGINE_COMPONENT(PopupTests::TestPopupUI)

using PopupTests::TestPopupUI;

TEST_F(ScreenTest, APopupsCloseButtonsHideItWithoutACallback) {
    // The close buttons are authored on the popup component: rebuild the template with them.
    std::string error;
    std::string node =
        ScreenFixture::ScreenNode("TestPopupUI", "",
                                  R"([{"id": 2, "name": "Close", "components": [{"type": "ButtonUI"}]},
                                                     {"id": 3, "name": "Backdrop", "components": [{"type": "ButtonUI"}]}])");
    // The replacement relies on the exact text of the component entry. If ScreenNode wrote it
    // differently, find would return npos and replace would throw std::out_of_range.
    node.replace(node.find(R"({"type": "TestPopupUI"})"), std::string(R"({"type": "TestPopupUI"})").size(),
                 R"({"type": "TestPopupUI", "closeButtons": [2, 3]})");
    // The template has to be in place before ShowScreen asks for the popup.
    PutAsset("Screens/TestPopupUI",
             Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(node), "popup", error));

    TestPopupUI* popup = ui->ShowScreen<TestPopupUI>();
    ASSERT_NE(popup, nullptr) << error;
    FinishAnimations();
    // Backdrop is the second entry of closeButtons, so this also shows that the list is wired
    // beyond its first button.
    auto* close = popup->Owner()->FindChild("Backdrop")->GetComponent<Morvent::UI::ButtonUI>();
    const Engine::PointerEventData data;
    close->OnPointerDown(data);
    close->OnPointerUp(data);
    close->OnPointerClick(data);
    // Hiding starts with the click, but the popup is gone from the UI only after its animation has
    // finished.
    EXPECT_TRUE(popup->IsHiding());
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<TestPopupUI>(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"ScreenShow TestPopupUI", "ScreenShown TestPopupUI",
                                               "ScreenHide TestPopupUI", "ScreenHidden TestPopupUI"}));
}
