/*
 * Keeps a number inside a range and turns it into anchors for the fill and handle rectangles. A
 * press or drag becomes a fraction of the area's length and then a value. That path and the
 * setters for value, limits and rounding end in Set, which cleans the number, moves the visuals
 * and then tells listeners. Direction and rectangle changes only refresh the visuals.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Engine::Slider)

namespace Engine {

float Slider::Clean(float v) const {
    // NaN is replaced first because it compares false with both limits. The limits may stand in
    // either order: with minValue 10 and maxValue 0, an input of 12 becomes 10.
    if (std::isnan(v)) v = minValue;
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);  // halves to even
    return v;
}

void Slider::Set(float v, bool notify) {
    const float cleaned = Clean(v);
    const bool changed = cleaned != value;
    value = cleaned;
    // Runs even when the value is unchanged, since a new limit alone moves the fill: value 5 goes
    // from 0.5 to 0.25 when maxValue goes from 10 to 20. It also comes before the event, so
    // listeners find the value and visuals already up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    VisualChanges::Note();
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    VisualChanges::Note();
    Set(v, false);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Limits in reverse order work too, as both differences turn negative: from 10 to 0, value 7
    // gives -3 / -10 = 0.3.
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    VisualChanges::Note();
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::SetMinValue(float v) {
    VisualChanges::Note();
    // Stored before Set, which cleans against it: value 2 with a new minimum of 5 becomes 5 and
    // notifies.
    minValue = v;
    Set(value, true);
}

void Slider::SetMaxValue(float v) {
    VisualChanges::Note();
    maxValue = v;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
    VisualChanges::Note();
    wholeNumbers = v;
    Set(value, true);
}

void Slider::SetDirection(Direction d) {
    VisualChanges::Note();
    direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    VisualChanges::Note();
    fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    VisualChanges::Note();
    handleRect = r;
    UpdateVisuals();
}

void Slider::OnCreate() {
    // Loaded values are brought into range once, silently.
    value = Clean(value);
    UpdateVisuals();
}

namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
// Values are set every frame by bars that follow a value: anchors that already sit there are not placed
// again.
void SetAnchorsIfChanged(RectTransform& rect, Vector2 min, Vector2 max) {
    if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
}
}  // namespace

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    // With t = 0.3, LeftToRight spans 0 to 0.3 and RightToLeft 0.7 to 1; the other axis stays at
    // full size.
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        if (axis == 0) {
            (reversed ? min.x : max.x) = reversed ? 1 - t : t;
        } else {
            (reversed ? min.y : max.y) = reversed ? 1 - t : t;
        }
        SetAnchorsIfChanged(*fill, min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1 - t : t;
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        if (axis == 0) {
            // Equal anchors pin the handle to one point along the axis, so it moves without
            // stretching.
            min.x = max.x = at;
        } else {
            min.y = max.y = at;
        }
        SetAnchorsIfChanged(*handle, min, max);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    VisualChanges::Note();
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get(); h && h->Owner()->Parent())
        area = GetRectTransform(h->Owner()->Parent());
    if (!area) {
        if (RectTransform* f = fillRect.Get(); f && f->Owner()->Parent())
            area = GetRectTransform(f->Owner()->Parent());
    }
    if (!area) area = GetRectTransform(Owner());
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(screen, local)) return;
    const Rect r = area->GetRect();
    const int axis = AxisOf(direction);
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    float t = axis == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    t = Mathf::Clamp01(t);
    // t was measured from the left or bottom edge; a reversed slider starts at the opposite one,
    // so 0.2 becomes 0.8.
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnBeginDrag(const PointerEventData& /*data*/) {}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace Engine
