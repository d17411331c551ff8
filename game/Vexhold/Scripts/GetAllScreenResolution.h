#pragma once
// Fills the resolution choice of a settings screen: before its first frame it clears the dropdown and the
// carousel selector on its own object (either may be absent) and adds one option per entry of
// VexholdUtility::GetResolutions() to each, in that order, written "{width}x{height} {whole hertz}Hz". It
// then selects the option of the screen's current resolution (width, height and exact refresh rate; the
// last such option when several match, the first option when none does): through the dropdown's selected
// index, so its listeners hear the change, and as the carousel's value, without its change event.
//
// The option indices are those of the settings file's displayResolution.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Screen.h"

namespace Quenra::Vexhold {

class GetAllScreenResolution : public Engine::Component {
public:
    // The option text of one resolution ("1920x1080 59Hz").
    static std::string OptionText(const Engine::Resolution& resolution);
    // The option to preselect for `current` among `options`: the last exact match, 0 when none.
    static int PreselectedIndex(const std::vector<Engine::Resolution>& options,
                                const Engine::Resolution& current);

protected:
    void OnFirstFrame() override { RegenrateList(); }

private:
    void RegenrateList();
};

}  // namespace Quenra::Vexhold
