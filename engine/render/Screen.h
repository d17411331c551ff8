#pragma once
// The output display: its size in pixels, the full-screen mode, the current resolution with its refresh
// rate and the resolutions the display offers. Process-wide. Headless the screen is 1920 x 1080 (the UI
// reference) at 60 Hz until a test or the window backend sets another size.

#include <cstdint>
#include <vector>

namespace Engine {

// A refresh rate as an exact ratio (59.94 Hz is 60000 / 1001). Compared exactly, as ratios: 120/2 == 60/1.
struct RefreshRate {
    std::uint32_t numerator = 60;
    std::uint32_t denominator = 1;

    // Hz; 0 when the denominator is 0.
    double Value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
    template <class V>
    void Fields(V& v) {
        v("numerator", numerator);
        v("denominator", denominator);
    }
};
bool operator==(RefreshRate a, RefreshRate b);
bool operator<(RefreshRate a, RefreshRate b);
inline bool operator!=(RefreshRate a, RefreshRate b) {
    return !(a == b);
}

struct Resolution {
    int width = 0;   // pixels
    int height = 0;  // pixels
    RefreshRate refreshRate;

    template <class V>
    void Fields(V& v) {
        v("width", width);
        v("height", height);
        v("refreshRate", refreshRate);
    }
};
bool operator==(const Resolution& a, const Resolution& b);
inline bool operator!=(const Resolution& a, const Resolution& b) {
    return !(a == b);
}
// Ascending width, then height, then refresh rate.
bool operator<(const Resolution& a, const Resolution& b);

enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, Windowed = 2 };

class Screen {
public:
    // Output size in pixels.
    static int Width();
    static int Height();
    // Sets the output size without a mode change: tests, and the window backend when the window resized.
    // Sizes below 1 are raised to 1.
    static void SetSize(int width, int height);

    static FullScreenMode GetFullScreenMode();
    static void SetFullScreenMode(FullScreenMode mode);
    // Any mode other than windowed.
    static bool IsFullScreen();

    // Requests a display mode. Headless it takes effect at once (Width(), Height() and CurrentResolution()
    // read the new values); a window backend applies it to the window. Sizes below 1 log an error and change
    // nothing. A refresh rate with a zero denominator keeps the current rate.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetResolution(int width, int height, FullScreenMode mode, RefreshRate rate = {0, 0});

    // The size and refresh rate the display runs at now.
    static Resolution CurrentResolution();
    // The display's modes in ascending width, height and refresh rate, without duplicates.
    static const std::vector<Resolution>& Resolutions();
    // Replaces the list (tests, the window backend); it is sorted and duplicates are dropped.
    static void SetResolutions(std::vector<Resolution> resolutions);

    // Vertical sync: 0 off; n > 0 waits for every n-th vertical blank, which overrides the target frame
    // rate in windowed runs. Clamped to 0..4.
    static int VSyncCount();
    static void SetVSyncCount(int count);

    // Back to the headless display: 1920 x 1080 at 60 Hz, exclusive full screen, vSync 0, and the modes
    // 1280 x 720 and 1920 x 1080 at 60 Hz.
    static void ResetToHeadless();
};

}  // namespace Engine
