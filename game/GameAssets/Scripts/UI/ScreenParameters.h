#pragma once
// Base of every screen's parameters record. A screen type that takes parameters nests its own record
// derived from this one (LoadingScreenUI::Parameters); a caller fills one and passes it to
// UIController::ShowScreen, and the screen's Show keeps it when it is of its own type and ignores it
// otherwise. Records are shared (std::shared_ptr) so a screen can keep the one it was shown with.

namespace Morvent::UI {

class ScreenParameters {
public:
    virtual ~ScreenParameters() = default;

protected:
    ScreenParameters() = default;
    ScreenParameters(const ScreenParameters&) = default;
    ScreenParameters& operator=(const ScreenParameters&) = default;
};

}  // namespace Morvent::UI
