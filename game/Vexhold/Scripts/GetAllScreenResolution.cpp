/*
 * Reads the resolution list once and writes it to up to two widgets, so that an option index means
 * the same entry in both and in the list searched for the preselection. Sorting or filtering the
 * options of one widget alone would break that match.
 */
#include "Vexhold/Scripts/GetAllScreenResolution.h"

#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "Vexhold/Scripts/UI/CarouselSelector.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Dropdown.h"

ENGINE_COMPONENT(Quenra::Vexhold::GetAllScreenResolution)

namespace Quenra::Vexhold {

std::string GetAllScreenResolution::OptionText(const Engine::Resolution& resolution) {
    return ExtensionMethods::GetDetails(resolution);
}

int GetAllScreenResolution::PreselectedIndex(const std::vector<Engine::Resolution>& options,
                                             const Engine::Resolution& current) {
    // Starting at 0 makes the first option the fallback. An empty list also gives 0, so the result
    // does not prove that an option exists.
    int index = 0;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        // The scan goes on after a match: matches at 2 and 5 give 5.
        if (options[i] == current) index = i;
    }
    return index;
}

void GetAllScreenResolution::RegenrateList() {
    Engine::Dropdown* dropdown = Owner()->GetComponent<Engine::Dropdown>();
    UI::CarouselSelector* carousel = Owner()->GetComponent<UI::CarouselSelector>();
    if (dropdown != nullptr) dropdown->ClearOptions();
    if (carousel != nullptr) carousel->ClearOptions();
    const std::vector<Engine::Resolution> resolutions = VexholdUtility::GetResolutions();
    for (const Engine::Resolution& resolution : resolutions) {
        if (dropdown != nullptr) dropdown->AddOption(OptionText(resolution));
        if (carousel != nullptr) carousel->AddOption(OptionText(resolution));
    }
    const int preselected = PreselectedIndex(resolutions, Engine::Screen::CurrentResolution());
    if (dropdown != nullptr) {
        dropdown->SetValue(preselected);
        dropdown->RefreshShownValue();
    }
    if (carousel != nullptr) carousel->SetValue(preselected);
}

}  // namespace Quenra::Vexhold
