#pragma once
// The host of every screen: a scene-resident service of the boot scene that shows, hides and finds screens
// by type, keeps screens that ask for it in front, and offers the root canvas and the HUD layer. Screens
// are copies of the templates "Screens/<simple type name>" created as the last child of the screens root,
// which lies under the controller's own object, so they survive every change of the content scene.
//
//   auto* menu = Global::UIController()->ShowScreen<MainMenuScreenUI>(parameters);
//   Global::UIController()->HideScreen<LoadingScreenUI>([] { ... });
//
// Rules. Both ShowScreen<T> and HideScreen<T> act on the current T screen: the first T screen, in
// hierarchy order, that is not hiding (an older one may still be hiding in front of it).
// - ShowScreen<T>: with a current T screen nothing is created, `parameters` are ignored and `onShown`
//   runs at once, even when that screen is still in its show animation. Otherwise (no T screen, or every
//   T screen hiding) a new one is created from the template, `onShown` is added to its Shown, its
//   Show(parameters) runs, and the screens are reordered.
// - HideScreen<T>: hides the current T screen (so a switch requested while an older loading screen
//   hides still hides the new one); when every T screen is hiding, the first one gets the callback and a
//   second Hide; with no T screen `onHidden` runs at once.
// - GetScreen<T>: the first T component on the controller's object or below, inactive ones included, in
//   hierarchy order (a hiding screen comes before the newer one created after it).
// - ReorderScreens: every active screen whose BringToFront is true moves to the end of its parent's
//   children, in hierarchy order, so they end above all others in their previous relative order.
// - A missing template, a template whose root lacks the screen type, or no screens root: a logged error
//   naming the fix, nothing shown (callbacks do not run), nullptr returned.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/StaticComponent.h"
#include "GameAssets/Scripts/Common/TypeName.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Morvent::UI {

class UIController : public StaticComponent<UIController> {
public:
    UIController() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("screensRoot", screensRoot);
        v("hudLayer", hudLayer);
        v("canvas", canvas);
    }

    // "Screens/" followed by T's simple type name.
    template <class T>
    static std::string TemplatePath() {
        return "Screens/" + std::string(SimpleTypeName<T>());
    }

    // The T screen shown or reused; nullptr when it could not be created (logged).
    template <class T>
    T* ShowScreen(ScreenParametersPtr parameters = nullptr, std::function<void()> onShown = {}) {
        if (T* screen = CurrentScreen<T>()) {
            if (onShown) onShown();
            return screen;
        }
        Engine::SceneObject* copy = CreateScreenObject(TemplatePath<T>());
        if (!copy) return nullptr;
        T* created = copy->GetComponent<T>();
        if (!created) {
            Engine::Log::Error("The screen template '" + TemplatePath<T>() + "' has no " +
                               std::string(SimpleTypeName<T>()) +
                               " on its root: add the screen component there.");
            Engine::Destroy(copy);
            return nullptr;
        }
        if (onShown) created->Shown.Add(std::move(onShown));
        created->Show(std::move(parameters));
        ReorderScreens();
        return created;
    }
    template <class T>
    T* ShowScreen(std::function<void()> onShown) {
        return ShowScreen<T>(ScreenParametersPtr(), std::move(onShown));
    }

    template <class T>
    void HideScreen(std::function<void()> onHidden = {}) {
        T* target = CurrentScreen<T>();
        if (!target) target = GetScreen<T>();
        if (!target) {
            if (onHidden) onHidden();
            return;
        }
        if (onHidden) target->Hidden.Add(std::move(onHidden));
        target->Hide({});
    }

    template <class T>
    T* GetScreen() const {
        return Owner()->GetComponentInChildren<T>(true);
    }

    void ReorderScreens();

    Engine::Canvas* Canvas() const { return canvas.Get(); }
    Engine::RectTransform* HUDLayer() const { return hudLayer.Get(); }
    Engine::RectTransform* ScreensRoot() const { return screensRoot.Get(); }

private:
    // The first T screen in hierarchy order that is not hiding, inactive ones included; nullptr when none.
    template <class T>
    T* CurrentScreen() const {
        for (T* screen : Owner()->GetComponentsInChildren<T>(true)) {
            if (!screen->IsHiding()) return screen;
        }
        return nullptr;
    }

    // A copy of the template at `path` as the last child of the screens root, or nullptr (logged).
    Engine::SceneObject* CreateScreenObject(const std::string& path);

    // Authored in the boot scene.
    Engine::Ref<Engine::RectTransform> screensRoot;  // under the controller's own object
    Engine::Ref<Engine::RectTransform> hudLayer;     // floating health bars are created under it
    Engine::Ref<Engine::Canvas> canvas;              // the root canvas
};

}  // namespace Morvent::UI
