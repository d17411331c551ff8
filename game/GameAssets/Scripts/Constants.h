#pragma once
// The UI reference screen size and the screen's ratios to it, read every frame by the look stick and the
// auto-aim to turn pixels into reference pixels.

namespace Morvent {

class Constants {
public:
    Constants() = delete;

    static constexpr int ScreenReferenceWidth = 1920;   // pixels
    static constexpr int ScreenReferenceHeight = 1080;  // pixels

    // The screen's width in pixels / 1920.
    static float ScreenWidthAspect();
    // The screen's height in pixels / 1080.
    static float ScreenHeightAspect();
};

}  // namespace Morvent
