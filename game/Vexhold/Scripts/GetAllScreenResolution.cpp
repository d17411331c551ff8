/*
 * Fills the dropdown once and picks its starting entry from the same fetched list, so the selected
 * index and the option order cannot drift apart. Without a dropdown on the object it does nothing.
 */
#include "Vexhold/Scripts/GetAllScreenResolution.h"

#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Dropdown.h"

ENGINE_COMPONENT(Quenra::Vexhold::GetAllScreenResolution)

namespace Quenra::Vexhold {

std::string GetAllScreenResolution::OptionText(const Engine::Resolution& resolution) {
    const Engine::RefreshRate rate = resolution.refreshRate;
    // Integer division drops the fraction: 60000/1001 gives 59. A zero denominator yields 0
    // instead of a division by zero.
    const unsigned hertz = rate.denominator == 0 ? 0u : rate.numerator / rate.denominator;
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height) + " " +
           std::to_string(hertz) + "Hz";
}

int GetAllScreenResolution::PreselectedIndex(const std::vector<Engine::Resolution>& options,
                                             const Engine::Resolution& current) {
    int index = 0;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        // Compares the resolutions themselves, not their texts, since two different rates can both
        // read 59Hz.
        if (options[i] == current) index = i;
    }
    return index;
}

void GetAllScreenResolution::RegenrateList() {
    Engine::Dropdown* dropdown = Owner()->GetComponent<Engine::Dropdown>();
    if (!dropdown) return;
    dropdown->ClearOptions();
    const std::vector<Engine::Resolution> resolutions = VexholdUtility::GetResolutions();
    for (const Engine::Resolution& resolution : resolutions) dropdown->AddOption(OptionText(resolution));
    // The options must exist before one is selected; an empty list gives index 0.
    dropdown->SetValue(PreselectedIndex(resolutions, Engine::Screen::CurrentResolution()));
    dropdown->RefreshShownValue();
}

}  // namespace Quenra::Vexhold
