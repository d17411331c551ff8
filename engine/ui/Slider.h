#pragma once
// A slider: a value between minValue and maxValue (whole numbers optional) that the player sets by
// pressing or dragging along the slider's area (the handle's parent rectangle, else the fill's, else its
// own). onValueChanged fires whenever the value changes, by the player or by code; SetValueWithoutNotify
// changes it silently. The fill rectangle stretches to the value and the handle sits at it.

#include "engine/core/Event.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider final : public Selectable,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IBeginDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() { SkipFrameCalls(); }

    float Value() const { return value; }
    // Clamped to the range (and rounded to a whole number when set so); notifies when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    float MinValue() const { return minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction d);

    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* r);

    Event<float> onValueChanged;

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("direction", direction);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value);
    }

protected:
    void OnCreate() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();

    // Authored.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
};

}  // namespace Engine
