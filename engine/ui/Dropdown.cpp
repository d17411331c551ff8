/*
 * Keeps the selected index and its caption in step, and builds the open list from scratch each
 * time it is shown. Show creates two overlay canvases under the dropdown, a blocker and a list,
 * whose DropdownItem components report clicks back through Choose or Hide. Hide destroys both and
 * drops the references, and the list reference is what tells whether the dropdown is open.
 * Selections made by item or by SetValue go through Set, which clamps, stores, refreshes the
 * caption and then notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::Dropdown)

namespace Engine {

namespace {

// An item of the open list, or the blocker behind it (index -1).
class DropdownItem final : public Component, public IPointerClickHandler {
public:
    DropdownItem() { SkipFrameCalls(); }
    Ref<Dropdown> owner;
    int index = -1;
    void OnPointerClick(const PointerEventData&) override {
        if (Dropdown* d = owner.Get()) {
            if (index >= 0) {
                d->Choose(index);
            } else {
                d->Hide();
            }
        }
    }
};

// A nested canvas drawing above everything and taking touches.
SceneObject* MakeOverlay(const std::string& name, SceneObject* parent, int sortingOrder) {
    SceneObject* o = CreateUiObject(name, parent);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    o->AddComponent<GraphicRaycaster>();
    return o;
}

}  // namespace

int Dropdown::Clamp(int index) const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
    // three options 7 becomes 2; with none, any index becomes 0.
    return std::clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
}

void Dropdown::ClearOptions() {
    options.clear();
    RefreshShownValue();
}

void Dropdown::AddOption(std::string text) {
    options.push_back(std::move(text));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    const int cleaned = Clamp(index);
    const bool changed = cleaned != value;
    value = cleaned;
    RefreshShownValue();
    // The value and caption are already updated here, so a listener that reads them sees the new
    // selection.
    if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::SetValue(int index) {
    VisualChanges::Note();
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    VisualChanges::Note();
    Set(index, false);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // The index can lie outside the options, for instance after ClearOptions, which leaves it
    // unchanged.
    const bool has = value >= 0 && value < static_cast<int>(options.size());
    caption->SetText(has ? options[static_cast<size_t>(value)] : std::string());
}

void Dropdown::SetCaptionText(Text* text) {
    VisualChanges::Note();
    captionText = text;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Choose(int index) {
    // Closing first means that listeners of onValueChanged run with the list already gone. Picking
    // the current option closes the list without notifying.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled()) return;
    RectTransform* self = GetRectTransform(Owner());
    if (!self) return;

    // The blocker covers the whole screen, behind the list.
    SceneObject* b = MakeOverlay("Blocker", Owner(), kListSortingOrder - 1);
    RectTransform* br = GetRectTransform(b);
    Canvas* root = FindCanvas(Owner()) ? FindCanvas(Owner())->RootCanvas() : nullptr;
    const float scale = root ? root->ScaleFactor() : 1.0f;
    const Vector2 screen = UiSystem::ScreenSize();
    // The size is in reference pixels, hence the division, while the position below is in screen
    // pixels. A 2400x1080 screen at scale 1.25 gives a size of 1920x864.
    br->SetSizeDelta(screen / scale);
    br->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    // The image is fully transparent but still a hit target, so the blocker catches presses
    // without being seen.
    b->AddComponent<Image>()->SetColor(Color::Clear());
    // Its index stays -1, which sends a click to Hide instead of Choose.
    auto* blockerItem = b->AddComponent<DropdownItem>();
    blockerItem->owner = this;
    blocker = b;

    // The list hangs below the dropdown, as wide as it, one item per option.
    SceneObject* l = MakeOverlay("Dropdown List", Owner(), kListSortingOrder);
    RectTransform* lr = GetRectTransform(l);
    lr->SetPivot({0.5f, 1});
    const float height = itemHeight * static_cast<float>(options.size());
    // The anchors span the dropdown's bottom edge and the pivot is at the list's top, so it grows
    // downward. Four options of height 60 make it 240 high.
    lr->SetPlacement({0, 0}, {1, 0}, {0, 0}, {0, height});
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = CreateUiObject("Item " + std::to_string(i) + ": " + options[i], l);
        RectTransform* ir = GetRectTransform(item);
        ir->SetPivot({0.5f, 1});
        // Each item is anchored to the list's top edge and moved down by its index: at height 60,
        // item 2 sits at -120.
        ir->SetPlacement({0, 1}, {1, 1}, {0, -itemHeight * static_cast<float>(i)}, {0, itemHeight});
        item->AddComponent<Image>()->SetColor(itemColor);
        auto* chooser = item->AddComponent<DropdownItem>();
        chooser->owner = this;
        chooser->index = static_cast<int>(i);
        SceneObject* label = CreateUiObject("Item Label", item);
        GetRectTransform(label)->SetPlacement({0, 0}, {1, 1}, {0, 0}, {-20, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options[i]);
        text->SetFontSize(itemFontSize);
        text->SetColor(itemTextColor);
        text->SetAlignment(TextAnchor::MiddleLeft);
        // The label lies over the item's image; with its target off, the press lands on the image
        // of the object that holds the DropdownItem.
        text->SetRaycastTarget(false);
    }
    list = l;
}

void Dropdown::Hide() {
    if (World::Current() == nullptr) return;
    // An object already marked for destruction is not destroyed again.
    if (SceneObject* l = list.Get(); l && !l->IsMarked()) Destroy(l);
    if (SceneObject* b = blocker.Get(); b && !b->IsMarked()) Destroy(b);
    list.Reset();
    blocker.Reset();
}

}  // namespace Engine
