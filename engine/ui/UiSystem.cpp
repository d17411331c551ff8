/*
 * Keeps a register of UI components by scene object and derives from it the drawing order,
 * hit-testing and layout passes. Add and Remove calls update the register and set dirty flags; the
 * costly work waits until DrawOrder is asked for or AfterLateFrame runs. Raycasts read the drawing
 * order backwards, so what is drawn last is hit first. Finger events are passed on to the
 * dispatcher, which works against this system.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDispatcher.h"

namespace Engine {

UiSystem::UiSystem() : dispatcher(std::make_unique<PointerDispatcher>(*this)) {
    InputSystem& input = World::Get().GetSystem<InputSystem>();
    input.SetPointerSink(this);
    input.SetScreenSizeSource([] { return ScreenSize(); });
    // The starting size counts as applied, so AfterLateFrame calls ApplyScreen only once the size
    // differs from it.
    appliedScreen = ScreenSize();
}

namespace {
// Layouts being rebuilt place rectangles by the hundred, and those moves mark nothing: known here before
// the running world's UI system is looked up for each of them.
bool anyRebuildingLayouts = false;
}  // namespace

// The input system may already be gone when the world ends; it is never called after that.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    return World::Get().GetSystem<UiSystem>();
}

UiSystem* UiSystem::Find() {
    World* w = World::Current();
    return w ? w->FindSystem<UiSystem>() : nullptr;
}

void UiSystem::NotifyRectChanged() {
    // Moves made by a running layout pass are its own results and must not ask for another pass.
    // With no current world or no UI system the notice is dropped.
    if (anyRebuildingLayouts) return;
    UiSystem* ui = Find();
    if (ui && !ui->rebuildingLayouts) ui->layoutsDirty = true;
}

void UiSystem::NotifyOrderChanged() {
    if (UiSystem* ui = Find()) ui->orderDirty = true;
}

Vector2 UiSystem::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) canvases.emplace_back(canvas);
    ObjectParts& p = parts[canvas->Owner()];
    // The first canvas registered on an object speaks for it; a second one is still listed in
    // `canvases` but waits until RemoveCanvas hands over.
    if (!p.canvas) p.canvas = canvas;
    orderDirty = true;
    layoutsDirty = true;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // The canvas leaves the list before the search below, so it cannot be chosen as its own
    // successor. Empty references are swept out in the same pass.
    std::erase_if(canvases, [canvas](const Ref<Canvas>& c) { return c.Get() == canvas || c.IsEmpty(); });
    if (ObjectParts* p = PartsOf(canvas->Owner()); p && p->canvas == canvas) {
        p->canvas = nullptr;
        // Another enabled canvas on the same object takes over.
        for (const Ref<Canvas>& c : canvases) {
            if (c.Get()->Owner() == canvas->Owner()) p->canvas = c.Get();
        }
        DropIfEmpty(canvas->Owner());
    }
    orderDirty = true;
}

UiSystem::ObjectParts* UiSystem::PartsOf(const SceneObject* object) {
    auto it = parts.find(object);
    return it == parts.end() ? nullptr : &it->second;
}

void UiSystem::DropIfEmpty(const SceneObject* object) {
    auto it = parts.find(object);
    // An entry goes once nothing is registered on its object. This may destroy the ObjectParts a
    // caller has just looked up, so callers must not use that pointer afterwards.
    if (it != parts.end() && it->second.Empty()) parts.erase(it);
}

void UiSystem::AddGraphic(Graphic* graphic) {
    std::vector<Graphic*>& list = parts[graphic->Owner()].graphics;
    if (std::find(list.begin(), list.end(), graphic) == list.end()) {
        list.push_back(graphic);
        // Component order on the object, as drawn.
        const auto& components = graphic->Owner()->Components();
        auto rank = [&](const Graphic* g) {
            for (size_t i = 0; i < components.size(); ++i) {
                if (components[i].get() == g) return i;
            }
            return components.size();
        };
        // Sorted only on insertion. Graphics enabled in any order end up in component order, so a
        // later component on the object is drawn over an earlier one.
        std::sort(list.begin(), list.end(),
                  [&](const Graphic* a, const Graphic* b) { return rank(a) < rank(b); });
    }
    orderDirty = true;
}

void UiSystem::RemoveGraphic(Graphic* graphic) {
    if (ObjectParts* p = PartsOf(graphic->Owner())) {
        std::erase(p->graphics, graphic);
        DropIfEmpty(graphic->Owner());
    }
    orderDirty = true;
}

void UiSystem::AddGroup(CanvasGroup* group) {
    std::vector<CanvasGroup*>& list = parts[group->Owner()].groups;
    if (std::find(list.begin(), list.end(), group) == list.end()) list.push_back(group);
    orderDirty = true;
}

void UiSystem::RemoveGroup(CanvasGroup* group) {
    if (ObjectParts* p = PartsOf(group->Owner())) {
        std::erase(p->groups, group);
        DropIfEmpty(group->Owner());
    }
    orderDirty = true;
}

void UiSystem::AddRaycaster(GraphicRaycaster* raycaster) {
    // Raycasters are counted, not listed, so there is no duplicate check as for graphics: each add
    // needs one matching remove.
    parts[raycaster->Owner()].raycasters += 1;
    orderDirty = true;
}

void UiSystem::RemoveRaycaster(GraphicRaycaster* raycaster) {
    if (ObjectParts* p = PartsOf(raycaster->Owner())) {
        p->raycasters = std::max(0, p->raycasters - 1);
        DropIfEmpty(raycaster->Owner());
    }
    orderDirty = true;
}

void UiSystem::AddLayout(LayoutGroup* layout) {
    if (std::find(layouts.begin(), layouts.end(), layout) == layouts.end()) layouts.emplace_back(layout);
    std::vector<LayoutGroup*>& list = parts[layout->Owner()].layouts;
    if (std::find(list.begin(), list.end(), layout) == list.end()) list.push_back(layout);
    layoutsDirty = true;
}

void UiSystem::RemoveLayout(LayoutGroup* layout) {
    std::erase_if(layouts, [layout](const Ref<LayoutGroup>& l) { return l.Get() == layout || l.IsEmpty(); });
    if (ObjectParts* p = PartsOf(layout->Owner())) {
        std::erase(p->layouts, layout);
        DropIfEmpty(layout->Owner());
    }
    layoutsDirty = true;
}

void UiSystem::AddElement(LayoutElement* element) {
    ObjectParts& p = parts[element->Owner()];
    // The first element registered on an object is kept; another one is ignored while it is there.
    if (!p.element) p.element = element;
    layoutsDirty = true;
}

void UiSystem::RemoveElement(LayoutElement* element) {
    if (ObjectParts* p = PartsOf(element->Owner()); p && p->element == element) {
        p->element = nullptr;
        DropIfEmpty(element->Owner());
    }
    layoutsDirty = true;
}

const UiSystem::ObjectParts* UiSystem::FindParts(const SceneObject* object) const {
    auto it = parts.find(object);
    return it == parts.end() ? nullptr : &it->second;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    return dispatcher->IsPointerOverUi(pointerId);
}

// ---- drawing order and hit-testing ----

namespace {

// Position of an object in the world's hierarchy into `key`: scene index, then sibling indices from the
// root down.
void HierarchyKey(const SceneObject* object, std::vector<int>& key) {
    // Child 2 of the root at index 1 in scene 0 gets {0, 1, 2}. Keys compare entry by entry, so a
    // parent {0, 1} sorts before its children, and they before the next root {0, 2}.
    key.clear();
    const SceneObject* root = object;
    for (const SceneObject* o = object; o; o = o->Parent()) {
        key.push_back(o->SiblingIndex());
        root = o;
    }
    int sceneIndex = 1 << 20;  // the persistent set after every scene
    World& w = World::Get();
    for (int i = 0; i < w.SceneCount(); ++i) {
        if (w.GetScene(i) == root->GetScene()) sceneIndex = i;
    }
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
}

// The next entry of a reused list, grown when needed.
template <class E>
E& NextEntry(std::vector<E>& list, std::size_t& used) {
    // Entries past `used` are left over from earlier passes and keep their key storage for reuse;
    // callers must read only the first `used` of them. Growing the list invalidates references
    // returned earlier.
    if (used == list.size()) list.emplace_back();
    return list[used++];
}

template <class T>
T* EnabledOn(const SceneObject* o) {
    for (const auto& c : o->Components()) {
        if (c->IsActiveAndEnabled()) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

// Whether some enabled canvas from `object` upward has an enabled raycaster.
bool RaycasterAbove(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->Parent()) {
        // Both must sit on the same object; a raycaster without an enabled canvas beside it does
        // not count.
        if (EnabledOn<Canvas>(o) && EnabledOn<GraphicRaycaster>(o)) return true;
    }
    return false;
}

struct Walker {
    std::vector<UiSystem::DrawEntry>& out;
    const std::unordered_map<const SceneObject*, UiSystem::ObjectParts>& parts;
    const SceneObject* batchRoot;

    // Parents are added before their children, and siblings in index order, so later entries are
    // drawn on top. The flags are passed by value: what an object changes reaches its own subtree
    // but not its siblings. An inactive object, or one marked for destruction, leaves out its
    // whole subtree.
    void Walk(const SceneObject* o, bool raycaster, bool blocks) {
        if (!o->IsActive() || o->IsMarked()) return;
        auto it = parts.find(o);
        if (it != parts.end()) {
            const UiSystem::ObjectParts& p = it->second;
            // The batch root is exempt: its overriding canvas would otherwise end its own walk at
            // once, and its raycaster is already covered by RaycasterAbove.
            if (o != batchRoot && p.canvas) {
                if (p.canvas->OverrideSorting()) return;  // drawn as its own batch
                if (p.raycasters > 0) raycaster = true;
            }
            for (const CanvasGroup* g : p.groups) {
                // A blocking group under a non-blocking one stays non-blocking unless it ignores
                // its parent groups. A group that does not block turns the subtree off either way.
                blocks = g->BlocksRaycasts() && (blocks || g->IgnoreParentGroups());
            }
            for (Graphic* g : p.graphics) out.push_back({g, raycaster && blocks && g->RaycastTarget()});
        }
        for (int i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), raycaster, blocks);
    }
};

}  // namespace

void UiSystem::RebuildOrder() {
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c.IsAlive(); });
    std::size_t count = 0;
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c->IsActiveAndEnabled()) continue;
        // A nested canvas without its own sorting is drawn inside the batch of the canvas above
        // it, so listing it here would draw its graphics twice.
        if (!c->OverrideSorting() && !c->IsRootCanvas()) continue;
        Sorted& batch = NextEntry(sortedBatches, count);
        batch.item = c;
        batch.order = c->SortingOrder();
        HierarchyKey(c->Owner(), batch.key);
    }
    const auto batches = sortedBatches.begin();
    // Only the first `count` entries belong to this pass. Lower sorting orders come first and are
    // drawn beneath; equal orders follow the hierarchy.
    std::sort(batches, batches + static_cast<std::ptrdiff_t>(count), [](const Sorted& a, const Sorted& b) {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    drawOrder.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const SceneObject* root = static_cast<Canvas*>(sortedBatches[i].item)->Owner();
        Walker w{drawOrder, parts, root};
        // The walk starts below whatever lies above the batch root, so the raycaster and group
        // state inherited from there has to be worked out first.
        w.Walk(root, RaycasterAbove(root), CanvasGroup::GroupsBlockRaycasts(root));
    }
    orderDirty = false;
    orderFrame = World::Get().GetClock().frame;
}

const std::vector<UiSystem::DrawEntry>& UiSystem::DrawOrder() {
    // Activation and sibling changes of plain objects are not reported, so the order is also rebuilt
    // once per frame.
    if (orderDirty || orderFrame != World::Get().GetClock().frame) RebuildOrder();
    return drawOrder;
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    const std::vector<DrawEntry>& order = DrawOrder();
    // From the last drawn to the first, so the topmost hit is returned.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // Enabling, disabling and activation changes rebuild the order, so entries are current.
        if (!it->hitTarget || it->graphic->IsMarked()) continue;
        if (it->graphic->HitTest(screen)) return it->graphic;
    }
    return nullptr;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    const std::vector<DrawEntry>& order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!it->hitTarget || it->graphic->IsMarked()) continue;
        if (it->graphic->HitTest(screen)) hits.push_back(it->graphic);
    }
    return hits;
}

void UiSystem::DispatchPointerEvents(const std::vector<FingerEvent>& events) {
    for (const FingerEvent& e : events) dispatcher->Dispatch(e);
}

// ---- step 8a ----

void UiSystem::ApplyScreen(Vector2 screen) {
    appliedScreen = screen;
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* c = ref.Get();
        // Dead references may still be in the list here, as RebuildOrder is what clears them,
        // hence the null check. Only root canvases are given the screen size.
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->ApplyScreen(screen);
    }
    layoutsDirty = true;
}

void UiSystem::AfterLateFrame(float /*unscaledDelta*/) {
    const Vector2 screen = ScreenSize();
    // The screen goes first: it resizes the root canvases and marks the layouts dirty, so the
    // rebuild below uses the new size in the same frame.
    if (screen != appliedScreen) ApplyScreen(screen);
    RebuildLayouts();
}

void UiSystem::RebuildLayouts() {
    if (!layoutsDirty) return;
    std::erase_if(layouts, [](const Ref<LayoutGroup>& l) { return !l.IsAlive(); });
    // Deepest first, so a group sees the final sizes of the groups inside it.
    std::size_t count = 0;
    for (const Ref<LayoutGroup>& ref : layouts) {
        LayoutGroup* l = ref.Get();
        if (!l->IsActiveAndEnabled()) continue;
        int depth = 0;
        // An object without a parent has depth 1; each level below adds one.
        for (const SceneObject* o = l->Owner(); o; o = o->Parent()) ++depth;
        Sorted& item = NextEntry(sortedLayouts, count);
        item.item = l;
        item.order = depth;
        HierarchyKey(l->Owner(), item.key);
    }
    const auto items = sortedLayouts.begin();
    std::sort(items, items + static_cast<std::ptrdiff_t>(count), [](const Sorted& a, const Sorted& b) {
        // Depth 3 is rebuilt before depth 2. At equal depth the hierarchy decides, and groups on
        // one object, which share a key, go by their layout phase.
        if (a.order != b.order) return a.order > b.order;
        if (a.key != b.key) return a.key < b.key;
        return static_cast<LayoutGroup*>(a.item)->LayoutPhase() <
               static_cast<LayoutGroup*>(b.item)->LayoutPhase();
    });
    rebuildingLayouts = true;
    // The flag is shared by all UI systems, so a rebuild started inside another leaves it set for
    // the outer one to clear.
    const bool outer = !anyRebuildingLayouts;
    anyRebuildingLayouts = true;
    for (std::size_t i = 0; i < count; ++i) static_cast<LayoutGroup*>(sortedLayouts[i].item)->RebuildLayout();
    if (outer) anyRebuildingLayouts = false;
    rebuildingLayouts = false;
    layoutsDirty = false;
}

}  // namespace Engine
