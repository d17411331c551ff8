#pragma once
// A left-right option picker of the framework's settings screens: a label showing options[value] and two
// buttons that step the value, wrapping at both ends, each step raising onValueChanged with the new value.
// The label follows the value every frame; a value outside the options leaves the label as it is.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold::UI {

class CarouselSelector : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("rightButton", rightButton);
        v("leftButton", leftButton);
        v("label", label);
        v("options", options);
        v("value", value);
    }

    void GoRight();
    void GoLeft();
    // Shows options[v] when v is an option's index; otherwise nothing.
    void UpdateGraphics(int v);
    void AddOption(const std::string& option);
    void AddOptions(const std::vector<std::string>& added);
    void ClearOptions();

    int Value() const { return value; }
    // Sets the value without raising onValueChanged.
    void SetValue(int v) { value = v; }
    const std::vector<std::string>& Options() const { return options; }

    Engine::Event<int> onValueChanged;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Step(int by);

    // Authored.
    Engine::Ref<Engine::Button> rightButton;
    Engine::Ref<Engine::Button> leftButton;
    Engine::Ref<Engine::Text> label;
    std::vector<std::string> options{"Option A"};
    int value = 0;

    // Runtime.
    bool subscribed = false;
};

}  // namespace Quenra::Vexhold::UI
