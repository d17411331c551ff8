#pragma once
// Shows a slider's value on a label, every frame: rounded to 1 / decimalNumberAmount (halves to even)
// unless the slider is set to whole numbers. The slider defaults to the one on its object and the label
// to the first one on its object or below; a missing one is reported every frame and nothing is shown.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold::UI {

class SliderToText : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("decimalNumberAmount", decimalNumberAmount);
        v("targetSlider", targetSlider);
        v("targetText", targetText);
    }

    // The label's text for a slider value: rounded to 1 / factor (halves to even) unless whole.
    static std::string Format(float value, bool wholeNumbers, int factor);

protected:
    void OnFrame() override;

private:
    // Authored.
    int decimalNumberAmount = 100;  // 100: two decimals
    Engine::Ref<Engine::Slider> targetSlider;
    Engine::Ref<Engine::Text> targetText;
};

}  // namespace Quenra::Vexhold::UI
