/*
 * Highlights one button of a screen: a background covers the screen, the button is lifted above it
 * by a canvas of its own, and an arrow points at it. The constructor builds these parts and
 * Dispose removes them, leaving the button as it was found. A watch component on the background
 * tells the owner when the background is destroyed from outside, as happens when its screen goes
 * away.
 */
#include "GameAssets/Scripts/Tutorials/TutorialUIElement.h"

#include <memory>
#include <utility>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Tutorials/TutorialsParameters.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "GameAssets/Scripts/UI/TutorialArrow.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Morvent::Tutorials {

// Lives on the background object and reports its destruction, unless the highlight was disposed first.
class TutorialBackgroundWatch final : public Engine::Component {
public:
    TutorialBackgroundWatch() { SkipFrameCalls(); }
    std::function<void()> onDestroyed;

protected:
    void OnDestroy() override {
        // Run from a local, since the callback can lead to TutorialUIElement::Dispose, which
        // clears onDestroyed.
        std::function<void()> callback = std::move(onDestroyed);
        onDestroyed = nullptr;
        if (callback) callback();
    }
};

TutorialUIElement::TutorialUIElement(UI::ScreenUI* screen, Engine::SceneObject* uiElement, bool invertArrow) {
    const TutorialsParameters* parameters = Global::TutorialsParameters();
    if (!parameters) {
        Engine::Log::Error(
            "TutorialUIElement: no Parameters/TutorialsParameters; the button is highlighted without "
            "the background colour and the arrow.");
    }
    // Nothing has been built at this point, so a later Dispose finds no part to remove.
    if (screen == nullptr || uiElement == nullptr) return;

    // 1. The background over the whole screen, drawn after (above) everything else on it.
    Engine::SceneObject* background = Engine::CreateUiObject(kBackgroundName, screen->Owner());
    background->AddComponent<Engine::Canvas>();
    background->AddComponent<Engine::GraphicRaycaster>();
    // Keeps a layout group on the screen from placing the background as one more item.
    background->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* image = background->AddComponent<Engine::Image>();
    if (parameters) image->SetColor(parameters->BackgroundColor());
    Engine::RectTransform* rect = Engine::GetRectTransform(background);
    rect->SetPivot({0.5f, 0.5f});
    // Anchored to the parent's corners, the rect follows the screen's size; with an overhang of h,
    // the offsets of -h and h put each edge h outside the screen.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({-kBackgroundOverhang, -kBackgroundOverhang});
    rect->SetOffsetMax({kBackgroundOverhang, kBackgroundOverhang});
    rect->SetLocalScale({1, 1, 1});
    backgroundObject = background;
    watch = background->AddComponent<TutorialBackgroundWatch>();

    // 2. The button above the background, still taking presses.
    Engine::Canvas* lifted = uiElement->AddComponent<Engine::Canvas>();
    // Without the override the canvas would keep its parent's sorting, and the button would stay
    // under the background.
    lifted->SetOverrideSorting(true);
    lifted->SetSortingOrder(kButtonSortingOrder);
    lifted->SetAdditionalShaderChannels(kAllShaderChannels);
    canvas = lifted;
    // The button now sits on its own canvas, which needs its own raycaster for presses to reach
    // it.
    raycaster = uiElement->AddComponent<Engine::GraphicRaycaster>();

    // 3. The arrow, pointing at the middle of the button whatever its pivot.
    std::shared_ptr<Engine::ObjectTemplate> arrowTemplate =
        parameters ? parameters->TutorialArrowTemplate() : nullptr;
    // The highlight works without an arrow, so a missing template ends the setup here with the
    // background and the lifted button in place.
    if (!arrowTemplate) return;
    UI::TutorialArrow* created = Engine::Instantiate<UI::TutorialArrow>(arrowTemplate.get(), background);
    if (!created) return;
    if (invertArrow) created->Invert();
    // Fallback for an element without a RectTransform.
    Engine::Vector3 at = uiElement->GetTransform()->Position();
    if (Engine::RectTransform* target = Engine::GetRectTransform(uiElement)) {
        Engine::Vector3 corners[4];
        target->GetWorldCorners(corners);
        // Opposite corners average to the centre: (100, 40) and (300, 100) give (200, 70).
        at = (corners[0] + corners[2]) * 0.5f;
    }
    created->Owner()->GetTransform()->SetPosition(at);
    arrow = created;
}

TutorialUIElement::~TutorialUIElement() {
    Dispose();
}

// Replaces any earlier callback; with no background built there is no watch, and the callback is
// dropped.
void TutorialUIElement::SetOnScreenGone(std::function<void()> callback) {
    if (watch) watch->onDestroyed = std::move(callback);
}

void TutorialUIElement::Dispose() {
    // Cleared before the background is destroyed, so a deliberate removal is not reported as the
    // screen going away.
    if (watch) watch->onDestroyed = nullptr;
    watch = nullptr;
    if (backgroundObject) Engine::Destroy(backgroundObject.Get());
    // These two sit on the button itself, which outlives the highlight, so only the components are
    // destroyed and not their owner.
    if (raycaster) Engine::Destroy(raycaster.Get());
    if (canvas) Engine::Destroy(canvas.Get());
    if (arrow) Engine::Destroy(arrow->Owner());
    // Emptied so that a second call, such as the one from the destructor, finds nothing to
    // destroy.
    backgroundObject = nullptr;
    raycaster = nullptr;
    canvas = nullptr;
    arrow = nullptr;
}

}  // namespace Morvent::Tutorials
