/*
 * Keeps an index into a list of texts and mirrors it on a label. Both buttons end in Step, which
 * moves the index, tells the listeners and redraws. OnFrame redraws as well, so a change made
 * through SetValue or to the options shows up without a further call.
 */
#include "Vexhold/Scripts/UI/CarouselSelector.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::UI::CarouselSelector)

namespace Quenra::Vexhold::UI {

void CarouselSelector::OnFirstFrame() {
    UpdateGraphics(value);
    if (Engine::Button* right = rightButton.Get()) right->onClick.Add(this, &CarouselSelector::GoRight);
    if (Engine::Button* left = leftButton.Get()) left->onClick.Add(this, &CarouselSelector::GoLeft);
    subscribed = true;
}

void CarouselSelector::OnDestroy() {
    // Destroyed before its first frame, the selector has added no handlers and has none to remove.
    if (!subscribed) return;
    if (Engine::Button* right = rightButton.Get()) right->onClick.Remove(this, &CarouselSelector::GoRight);
    if (Engine::Button* left = leftButton.Get()) left->onClick.Remove(this, &CarouselSelector::GoLeft);
}

void CarouselSelector::OnFrame() {
    UpdateGraphics(value);
}

// With three options, a step right from 2 gives 3 and wraps to 0, and a step left from 0 gives -1
// and wraps to 2. With no options the value becomes 0 either way, and the event is still raised.
void CarouselSelector::Step(int by) {
    const int count = static_cast<int>(options.size());
    value += by;
    if (value > count - 1) value = 0;
    if (value < 0) value = count > 0 ? count - 1 : 0;
    onValueChanged.Invoke(value);
    UpdateGraphics(value);
}

void CarouselSelector::GoRight() {
    Step(1);
}

void CarouselSelector::GoLeft() {
    Step(-1);
}

void CarouselSelector::UpdateGraphics(int v) {
    if (v < 0 || v > static_cast<int>(options.size()) - 1) return;
    if (Engine::Text* shown = label.Get()) shown->SetText(options[static_cast<std::size_t>(v)]);
}

void CarouselSelector::AddOption(const std::string& option) {
    options.push_back(option);
}

void CarouselSelector::AddOptions(const std::vector<std::string>& added) {
    options.insert(options.end(), added.begin(), added.end());
}

void CarouselSelector::ClearOptions() {
    options.clear();
}

}  // namespace Quenra::Vexhold::UI
