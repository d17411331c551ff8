/*
 * Derives the offered display modes from what the screen reports, and holds the pause test and
 * shared view values. GetResolutions first takes the highest whole rate from GetRefreshRate, then
 * filters by size and rate, and finally reverses the list.
 */
#include "Vexhold/Scripts/VexholdUtility.h"

#include <algorithm>
#include <utility>

namespace Quenra::Vexhold {

namespace {

// Whole hertz of a rate, the fraction cut (59.94 Hz gives 59).
int WholeHertz(Engine::RefreshRate rate) {
    // A zero denominator counts as 0 Hz, which also avoids a division by zero.
    return rate.denominator == 0 ? 0 : static_cast<int>(rate.numerator / rate.denominator);
}

// rate >= hertz, compared exactly on the ratio.
bool AtLeast(Engine::RefreshRate rate, int hertz) {
    if (hertz <= 0) return true;
    if (rate.denominator == 0) return false;
    // Cross-multiplying avoids rounding, and the wide type keeps the product from overflowing.
    // 59940/1000 passes for 59 (59940 >= 59000) but not for 60 (59940 < 60000).
    return static_cast<unsigned long long>(rate.numerator) >=
           static_cast<unsigned long long>(hertz) * rate.denominator;
}

}  // namespace

int VexholdUtility::GetRefreshRate() {
    int highest = 0;
    for (const Engine::Resolution& resolution : Engine::Screen::Resolutions()) {
        highest = std::max(highest, WholeHertz(resolution.refreshRate));
    }
    return highest;
}

std::vector<Engine::Resolution> VexholdUtility::GetResolutions() {
    const int refreshRate = GetRefreshRate();
    std::vector<Engine::Resolution> kept;
    for (const Engine::Resolution& resolution : Engine::Screen::Resolutions()) {
        if (resolution.width >= 800 && resolution.height >= 600 &&
            AtLeast(resolution.refreshRate, refreshRate)) {
            kept.push_back(resolution);
        }
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

bool VexholdUtility::IsPaused() {
    // Calling an empty std::function throws, so it is tested first.
    return pauseTest && pauseTest();
}

void VexholdUtility::SetPauseTest(std::function<bool()> test) {
    pauseTest = std::move(test);
}

void VexholdUtility::ResetToDefaults() {
    // These repeat the header's initial values; change both together.
    sensitivityMultiplier = 100.0f;
    xSensitivityMultiplier = 100.0f;
    ySensitivityMultiplier = 100.0f;
    fieldOfView = 60.0f;
    weaponFieldOfView = 50.0f;
}

}  // namespace Quenra::Vexhold
