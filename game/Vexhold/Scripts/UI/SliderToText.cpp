/*
 * Polls a slider each frame and writes its value, turned into text by Format, to a label. OnFrame
 * first fills whichever reference is empty and keeps what it finds, so the search runs again only
 * while something is missing.
 */
#include "Vexhold/Scripts/UI/SliderToText.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::UI::SliderToText)

namespace Quenra::Vexhold::UI {

std::string SliderToText::Format(float value, bool wholeNumbers, int factor) {
    // A factor of 0 would divide by zero: the value is shown as it stands.
    if (!wholeNumbers && factor != 0) {
        // With factor 100, 0.125 becomes 12.5, goes to the even 12 and ends as 0.12; 0.375 becomes
        // 37.5, then 38 and 0.38.
        const float f = static_cast<float>(factor);
        value = Engine::Mathf::Round(value * f) / f;
    }
    // The shortest text that reads back as the same float (0.12, 0.38, 3, 1.5).
    char text[32];
    // Nine significant digits restore any finite float, so the last pass is exact even when no
    // shorter text matched.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

void SliderToText::OnFrame() {
    if (targetSlider.Get() == nullptr) {
        targetSlider = Engine::Ref<Engine::Slider>(Owner()->GetComponent<Engine::Slider>());
        if (targetSlider.Get() == nullptr)
            Engine::Log::Warning("SliderToText: put the component on an object that has a slider.");
    }
    if (targetText.Get() == nullptr) {
        targetText = Engine::Ref<Engine::Text>(Owner()->GetComponentInChildren<Engine::Text>());
        if (targetText.Get() == nullptr)
            Engine::Log::Warning("SliderToText on " + Owner()->Name() +
                                 ": put a text label on this object or under it.");
    }
    const Engine::Slider* slider = targetSlider.Get();
    Engine::Text* label = targetText.Get();
    // A label that was found keeps its previous text while the slider is missing.
    if (slider == nullptr || label == nullptr) return;
    label->SetText(Format(slider->Value(), slider->WholeNumbers(), decimalNumberAmount));
}

}  // namespace Quenra::Vexhold::UI
