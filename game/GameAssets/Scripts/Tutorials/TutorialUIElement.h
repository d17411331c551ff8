#pragma once
// The highlight of one button during a tutorial step, built in this order:
// 1. "TutorialBackground": the last child of the screen's object, stretched over the screen and 200 units
//    beyond each edge, with its own canvas, a raycaster, a layout element that ignores layout and an
//    image in TutorialsParameters' background colour; it dims the screen and takes every press on it.
// 2. The button is lifted: a canvas (override sorting, order kButtonSortingOrder, every additional shader
//    channel) and a raycaster are added to its object, so it draws above everything and still takes
//    presses.
// 3. The arrow template is created under the background, inverted when asked, with its origin at the
//    centre of the button's rectangle.
// Dispose destroys the background, then the raycaster and the canvas added to the button, then the
// arrow's object.
//
// The background lives under the screen: when the screen is destroyed before Dispose (it hid or was
// removed with the step still waiting for its click), the callback set with SetOnScreenGone runs once.

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Morvent::UI {
class ScreenUI;
class TutorialArrow;
}  // namespace Morvent::UI

namespace Morvent::Tutorials {

class TutorialBackgroundWatch;

class TutorialUIElement {
public:
    static constexpr int kButtonSortingOrder = 10005;
    static constexpr int kAllShaderChannels = 31;         // texture coordinates 1 to 3, normal and tangent
    static constexpr float kBackgroundOverhang = 200.0f;  // units beyond each edge of the screen
    static constexpr const char* kBackgroundName = "TutorialBackground";

    TutorialUIElement(UI::ScreenUI* screen, Engine::SceneObject* uiElement, bool invertArrow);
    ~TutorialUIElement();
    TutorialUIElement(const TutorialUIElement&) = delete;
    TutorialUIElement& operator=(const TutorialUIElement&) = delete;

    // Removes the highlight; a second call does nothing.
    void Dispose();
    void SetOnScreenGone(std::function<void()> callback);

    Engine::SceneObject* BackgroundObject() const { return backgroundObject.Get(); }
    Engine::Canvas* ButtonCanvas() const { return canvas.Get(); }
    UI::TutorialArrow* Arrow() const { return arrow.Get(); }

private:
    // Runtime.
    Engine::Ref<Engine::SceneObject> backgroundObject;
    Engine::Ref<Engine::Canvas> canvas;               // added to the button
    Engine::Ref<Engine::GraphicRaycaster> raycaster;  // added to the button
    Engine::Ref<UI::TutorialArrow> arrow;
    Engine::Ref<TutorialBackgroundWatch> watch;  // on the background: reports its destruction
};

}  // namespace Morvent::Tutorials
