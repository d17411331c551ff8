#pragma once
// The framework's process-wide values and display helpers.
//
// - Look sensitivities: multipliers that the settings setters store as value / 100. They start at 100 (not
//   1) and stay there until a settings file has been applied, which turns the file's 100 into 1.0.
// - Fields of view (degrees): the base of the main camera (60) and of the weapon camera (50) that the
//   camera effects use where a settings manager is in the scene. Only the two settings setters change them;
//   loading the settings file never does.
// - GetRefreshRate and GetResolutions: the display's highest whole refresh rate and the resolutions the
//   settings offer (at least 800 x 600, at that rate or above, largest first). GetResolutions is the index
//   space of the settings file's displayResolution and of the resolution dropdown.
// - IsPaused: whether the framework's pause menu holds the game paused. The pause menu supplies the test
//   with SetPauseTest when it exists; without one the game is never paused.

#include <functional>
#include <vector>

#include "engine/render/Screen.h"

namespace Quenra::Vexhold {

class VexholdUtility {
public:
    VexholdUtility() = delete;

    // Look-sensitivity multipliers (1.0 = the input configuration's own gain).
    static float SensitivityMultiplier() { return sensitivityMultiplier; }
    static void SetSensitivityMultiplier(float value) { sensitivityMultiplier = value; }
    static float XSensitivityMultiplier() { return xSensitivityMultiplier; }
    static void SetXSensitivityMultiplier(float value) { xSensitivityMultiplier = value; }
    static float YSensitivityMultiplier() { return ySensitivityMultiplier; }
    static void SetYSensitivityMultiplier(float value) { ySensitivityMultiplier = value; }
    // Degrees.
    static float FieldOfView() { return fieldOfView; }
    static void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    static float WeaponFieldOfView() { return weaponFieldOfView; }
    static void SetWeaponFieldOfView(float degrees) { weaponFieldOfView = degrees; }

    // The highest refresh rate among the display's resolutions, each cut to a whole number of hertz; 0 when
    // the display lists none.
    static int GetRefreshRate();
    // The display's resolutions of at least 800 x 600 whose exact refresh rate is at least GetRefreshRate(),
    // in the reverse of the platform's ascending order (largest first). Empty when none qualifies.
    static std::vector<Engine::Resolution> GetResolutions();

    static bool IsPaused();
    // Installs the pause test (an empty function: never paused).
    static void SetPauseTest(std::function<bool()> test);

    // Back to the values at process start (tests).
    static void ResetToDefaults();

private:
    static inline float sensitivityMultiplier = 100.0f;
    static inline float xSensitivityMultiplier = 100.0f;
    static inline float ySensitivityMultiplier = 100.0f;
    static inline float fieldOfView = 60.0f;        // degrees
    static inline float weaponFieldOfView = 50.0f;  // degrees
    static inline std::function<bool()> pauseTest;
};

}  // namespace Quenra::Vexhold
