/*
 * Holds the display settings in one process-wide state object that the static Screen methods read
 * and write. SetResolution is the path that reaches the render backend: the bool overload and
 * SetFullScreenMode both end there, while SetSize changes the stored size alone. The comparison
 * operators give resolutions the ordering that SetResolutions needs to sort its list and drop
 * duplicates.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <string>

#include "engine/core/VisualChanges.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    RefreshRate rate{60, 1};
    FullScreenMode mode = FullScreenMode::ExclusiveFullScreen;
    int vSyncCount = 0;
    std::vector<Resolution> resolutions{{1280, 720, {60, 1}}, {1920, 1080, {60, 1}}};
};

ScreenState& State() {
    // Built on the first call, so it is ready even for code that runs during static initialisation
    // of another source file.
    static ScreenState state;
    return state;
}

}  // namespace

bool operator==(RefreshRate a, RefreshRate b) {
    // Cross-multiplied in 64 bits, so 120/2 equals 60/1 and nothing overflows.
    return static_cast<std::uint64_t>(a.numerator) * b.denominator ==
           static_cast<std::uint64_t>(b.numerator) * a.denominator;
}

bool operator<(RefreshRate a, RefreshRate b) {
    // Compares the fractions without rounding: 60000/1001 against 60/1 becomes 60000 < 60060, so
    // the first is the lower rate.
    return static_cast<std::uint64_t>(a.numerator) * b.denominator <
           static_cast<std::uint64_t>(b.numerator) * a.denominator;
}

bool operator==(const Resolution& a, const Resolution& b) {
    return a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate;
}

bool operator<(const Resolution& a, const Resolution& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.refreshRate < b.refreshRate;
}

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    VisualChanges::Note();
    // Sizes below 1 are raised to 1 here, whereas SetResolution rejects them and keeps the old
    // mode.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

FullScreenMode Screen::GetFullScreenMode() {
    return State().mode;
}

void Screen::SetFullScreenMode(FullScreenMode mode) {
    VisualChanges::Note();
    ScreenState& s = State();
    // Setting the current mode again sends no request to the backend.
    if (s.mode == mode) return;
    SetResolution(s.width, s.height, mode);
}

bool Screen::IsFullScreen() {
    return State().mode != FullScreenMode::Windowed;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    VisualChanges::Note();
    SetResolution(width, height, fullScreen ? FullScreenMode::ExclusiveFullScreen : FullScreenMode::Windowed);
}

void Screen::SetResolution(int width, int height, FullScreenMode mode, RefreshRate rate) {
    VisualChanges::Note();
    if (width < 1 || height < 1) {
        Log::Error("Screen::SetResolution needs a positive size, got " + std::to_string(width) + " x " +
                   std::to_string(height) + ": the display mode is unchanged.");
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    s.mode = mode;
    // A rate with a zero part keeps the current one, which also keeps zero denominators out of the
    // stored rate.
    if (rate.denominator != 0 && rate.numerator != 0) s.rate = rate;
    // Must follow the assignments: the backend may read Screen during this call and expects the
    // requested values there.
    Render::Backend().DisplayModeRequested(CurrentResolution(), mode);
}

Resolution Screen::CurrentResolution() {
    const ScreenState& s = State();
    return {s.width, s.height, s.rate};
}

const std::vector<Resolution>& Screen::Resolutions() {
    return State().resolutions;
}

void Screen::SetResolutions(std::vector<Resolution> resolutions) {
    VisualChanges::Note();
    // std::unique removes only neighbouring duplicates, so the list is sorted first. Given
    // 1920x1080 at 60/1, 1280x720 at 60/1 and 1920x1080 at 120/2, the result is 1280x720 and then
    // 1920x1080 at 60/1: equal rates count as duplicates, and the stable sort keeps the one listed
    // first.
    std::stable_sort(resolutions.begin(), resolutions.end());
    resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
    State().resolutions = std::move(resolutions);
}

int Screen::VSyncCount() {
    return State().vSyncCount;
}

void Screen::SetVSyncCount(int count) {
    VisualChanges::Note();
    // Out-of-range counts are pulled to the nearest limit: -1 becomes 0 and 7 becomes 4.
    State().vSyncCount = std::clamp(count, 0, 4);
}

void Screen::ResetToHeadless() {
    // Restores every default, including the resolution list, without sending the backend a display
    // mode request.
    State() = ScreenState{};
}

}  // namespace Engine
