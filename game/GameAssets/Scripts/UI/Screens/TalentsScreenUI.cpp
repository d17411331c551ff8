/*
 * Hooks up the back button and joins the talent widgets with lines while the screen is being
 * created. DrawLines matches widgets to parameter nodes by ID and passes each node and unlocker
 * pair to CreateLine, which copies, places and counts one line. The drawing runs once, so later
 * changes to the widgets or parameters leave the lines as they are.
 */
#include "GameAssets/Scripts/UI/Screens/TalentsScreenUI.h"

#include <cmath>
#include <memory>
#include <vector>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Talents/TalentNodeContentUI.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::UI::Screens::TalentsScreenUI)

namespace Morvent::UI::Screens {

void TalentsScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (backButton) backButton->Clicked.Add(this, &TalentsScreenUI::OnBackClicked);
    DrawLines();
}

ButtonUI* TalentsScreenUI::GetFirstNodeButton() const {
    Talents::TalentNodeContentUI* first = Owner()->GetComponentInChildren<Talents::TalentNodeContentUI>(true);
    return first ? first->Button() : nullptr;
}

void TalentsScreenUI::DrawLines() {
    const Talents::TalentsParameters* parameters = Global::TalentsParameters();
    if (!parameters) return;
    const std::vector<Talents::TalentNodeContentUI*> widgets =
        Owner()->GetComponentsInChildren<Talents::TalentNodeContentUI>(true);
    for (const Talents::TalentNodeContentUI* widget : widgets) {
        const Talents::TalentNode* node = parameters->GetNode(widget->ID());
        if (!node) continue;
        for (int unlockerId : node->Unlockers) {
            // Stops at the first match, so two widgets sharing the unlocker's ID still give one
            // line per entry, and an ID without a widget gives none.
            for (const Talents::TalentNodeContentUI* other : widgets) {
                if (other->ID() != unlockerId) continue;
                CreateLine(*widget, *other);
                break;
            }
        }
    }
}

void TalentsScreenUI::CreateLine(const Talents::TalentNodeContentUI& node,
                                 const Talents::TalentNodeContentUI& unlocker) {
    const std::shared_ptr<Engine::ObjectTemplate> lineTemplate = treeLineTemplate.Get();
    if (!lineTemplate || !content) {
        Engine::Log::Error(
            "TalentsScreenUI: the line template or the content is missing; author "
            "treeLineTemplate and content.");
        return;
    }
    Engine::SceneObject* line = Engine::Instantiate(lineTemplate.get(), content->Owner());
    Engine::RectTransform* rect = line ? Engine::GetRectTransform(line) : nullptr;
    if (!rect) {
        Engine::Log::Error("TalentsScreenUI: the line template's root has no rectangle.");
        // The copy already sits under the content, so it is destroyed here, and lineCount stays
        // unchanged.
        if (line) Engine::Destroy(line);
        return;
    }
    line->SetAsFirstSibling();
    const Engine::Vector3 from = content->InverseTransformPoint(node.Owner()->GetTransform()->Position());
    const Engine::Vector3 to = content->InverseTransformPoint(unlocker.Owner()->GetTransform()->Position());
    // Worked example: a node at (0, 0) and its unlocker at (30, 40) give centre (15, 20), length
    // 50 and an angle of about 53.13 degrees. The rectangle keeps its own z.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    rect->SetLocalPosition({(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, rect->LocalPosition().z});
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, std::sqrt(dx * dx + dy * dy));
    rect->SetLocalZRotation(std::atan2(dy, dx) * Engine::Mathf::Rad2Deg);
    ++lineCount;
}

}  // namespace Morvent::UI::Screens
