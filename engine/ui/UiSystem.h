#pragma once
// The UI service of a world: it knows the enabled canvases and layout groups, keeps the drawing order,
// hit-tests pointers and dispatches the frame's pointer events (from the input system at step 4), and at
// step 8a re-applies canvas scaling after a screen size change and rebuilds dirty layouts.
//
// Drawing order: root canvases (and override-sorting nested canvases) in ascending sorting order, ties in
// hierarchy order; within one, graphics depth-first in sibling order (later draws on top). Hit-testing
// walks that order from the top and takes the first graphic that is a hit target, enabled, on an active
// object, under a canvas with a raycaster, not under a canvas group that lets touches through, and whose
// rectangle contains the point.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class LayoutElement;
class LayoutGroup;
class PointerDispatcher;

class UiSystem final : public WorldSystem, public PointerSink {
public:
    UiSystem();
    ~UiSystem() override;

    // The running world's UI system (created on first use; creating it also creates the input system).
    static UiSystem& Get();
    // The running world's UI system, or nullptr when it has none yet (or no world runs). Cheap: rectangles
    // and layouts ask for it by the hundred each frame.
    static UiSystem* Find();
    // Marks layouts and drawing order for rebuilding, when a UI system exists. Cheap; any thread-free
    // caller on the main thread.
    static void NotifyRectChanged();
    static void NotifyOrderChanged();

    int Order() const override { return 0; }
    void AfterLateFrame(float unscaledDelta) override;
    void DispatchPointerEvents(const std::vector<FingerEvent>& events) override;

    // The screen the canvases cover, pixels (the render module's screen).
    static Vector2 ScreenSize();

    // Graphics from bottom to top as drawn, rebuilt when stale.
    struct DrawEntry {
        Graphic* graphic = nullptr;
        bool hitTarget = false;  // takes pointer hits (raycaster, canvas groups, raycastTarget)
    };
    const std::vector<DrawEntry>& DrawOrder();
    // The top-most hit graphic at a screen point, or nullptr.
    Graphic* Raycast(Vector2 screen);
    // Every hit graphic at the point, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screen);

    // Rebuilds dirty layouts now (step 8a does this every frame).
    void RebuildLayouts();
    void MarkLayoutsDirty() { layoutsDirty = true; }

    // Whether a pointer (finger id) is pressed on, or hovering, some UI object.
    bool IsPointerOverUi(int pointerId) const;

    // Registration, called by the components.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddLayout(LayoutGroup* layout);
    void RemoveLayout(LayoutGroup* layout);
    // Enabled graphics, groups and raycasters by object, so the drawing order is built without type
    // tests on every component.
    void AddGraphic(Graphic* graphic);
    void RemoveGraphic(Graphic* graphic);
    void AddGroup(CanvasGroup* group);
    void RemoveGroup(CanvasGroup* group);
    void AddRaycaster(GraphicRaycaster* raycaster);
    void RemoveRaycaster(GraphicRaycaster* raycaster);

    void AddElement(LayoutElement* element);
    void RemoveElement(LayoutElement* element);

    struct ObjectParts {
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        std::vector<LayoutGroup*> layouts;
        Canvas* canvas = nullptr;
        LayoutElement* element = nullptr;
        int raycasters = 0;
        bool Empty() const {
            return graphics.empty() && groups.empty() && layouts.empty() && !canvas && !element &&
                   raycasters == 0;
        }
    };
    // The enabled UI parts of an object, or nullptr when it has none.
    const ObjectParts* FindParts(const SceneObject* object) const;

private:
    // A canvas or layout with its place in the hierarchy, for sorting; reused from rebuild to rebuild so
    // the keys' storage is kept.
    struct Sorted {
        void* item = nullptr;
        int order = 0;  // the canvas's sorting order, or the layout's depth
        std::vector<int> key;
    };

    void RebuildOrder();
    void ApplyScreen(Vector2 screen);

    ObjectParts* PartsOf(const SceneObject* object);
    void DropIfEmpty(const SceneObject* object);

    std::vector<Ref<Canvas>> canvases;
    std::unordered_map<const SceneObject*, ObjectParts> parts;
    std::vector<Ref<LayoutGroup>> layouts;
    std::vector<DrawEntry> drawOrder;
    std::vector<Sorted> sortedBatches;
    std::vector<Sorted> sortedLayouts;
    long long orderFrame = -1;
    bool orderDirty = true;
    bool layoutsDirty = true;
    bool rebuildingLayouts = false;
    Vector2 appliedScreen;
    std::unique_ptr<PointerDispatcher> dispatcher;
};

}  // namespace Engine
