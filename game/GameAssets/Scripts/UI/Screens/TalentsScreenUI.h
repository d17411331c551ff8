#pragma once
// The talent tree: one TalentNodeContentUI per node, laid out by hand in the template under `content`,
// with a line from every node to each of its unlockers, drawn once when the screen is created. Shown
// without parameters by the main menu; the back button hides it.
//
// Lines: for every widget whose node exists, for each id of its node's Unlockers (in order) whose first
// widget exists, a copy of treeLineTemplate becomes the first child of `content` (so it draws behind the
// nodes), centred between the two widgets, as long as the distance between them, turned about Z to the
// direction from the node to its unlocker. Positions and the length are taken in `content`'s own space,
// so the lines meet the nodes at every canvas scale.

#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/RectTransform.h"

namespace Morvent::Talents {
class TalentNodeContentUI;
}

namespace Morvent::UI::Screens {

class TalentsScreenUI : public ScreenUI {
public:
    // The button of the first node widget under the screen in hierarchy order (the talent tutorial
    // focuses it), or nullptr.
    ButtonUI* GetFirstNodeButton() const;
    // The lines drawn, in creation order.
    int LineCount() const { return lineCount; }

    template <class V>
    void Fields(V& v) {
        v("backButton", backButton);
        v("content", content);
        v("treeLineTemplate", treeLineTemplate);
    }

    // Authored.
    Engine::Ref<ButtonUI> backButton;
    Engine::Ref<Engine::RectTransform> content;            // lines are created under it
    AssetByPath<Engine::ObjectTemplate> treeLineTemplate;  // a rectangle stretched along its local X

protected:
    void OnCreate() override;

private:
    void DrawLines();
    void CreateLine(const Talents::TalentNodeContentUI& node, const Talents::TalentNodeContentUI& unlocker);
    void OnBackClicked() { Hide({}); }

    // Runtime.
    int lineCount = 0;
};

}  // namespace Morvent::UI::Screens
