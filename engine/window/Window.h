#pragma once
// The game window: an SDL window with an OpenGL ES 3.0 context and the GL render backend installed
// behind the render model. The app owns one for a windowed run; headless runs have none.
//
// Per frame, around World::RunFrame: PumpEvents (window, mouse, touch, key and gamepad events into the
// world's input system, queued for step 4) before it, Present (finish drawing, screenshots, swap, frame
// pacing) after it. Desktop controls: the mouse is finger 0; without a touch device W/A/S/D drive a second
// finger on the on-screen move stick, so moving and looking work together; Escape taps a shown pause
// button. Keys reach input actions by their SDL names ("W", "Space", "Escape", "Left Shift"), the right
// and middle mouse buttons as "Mouse1" and "Mouse2", gamepad buttons as "Gamepad/South", "Gamepad/Start",
// "Gamepad/LeftTrigger", ... While the window is open, the first haptic device that can rumble (a phone's
// vibrator) plays the haptic presets; without one they do nothing.
//
// SDL_VIDEODRIVER=offscreen gives a window and a software GLES context with no display at all; so does
// Xvfb. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GlRenderBackend;
class World;

struct WindowSettings {
    std::string title = "Morvent";
    int width = 1280;  // pixels, windowed
    int height = 720;  // pixels, windowed
    bool fullScreen = false;
};

class Window {
public:
    // Opens the window, makes its GLES 3 context current and installs the GL render backend; sets the
    // screen's size, mode and the display's resolutions. nullptr, with one logged line naming the reason,
    // when no video device or no GLES 3 context can be had: the caller then runs headless.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    // Puts the null render backend back (releasing nothing the model still holds) and closes the window.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Before each frame. Also makes sure `world` draws its canvases at step 9. Closing the window
    // requests quit, and so does the system ending the app (SDL_APP_TERMINATING).
    // The phone's lifecycle: at will-enter-background every press ends and the world enters the
    // background at once (the audio backend suspended, then focus-loss calls, then its background hooks:
    // the game saves there, since the system may end the app without a quit); PumpEvents then waits inside
    // until did-enter-foreground (or a quit), so no frame runs, draws or is heard while the app is away; the
    // return resumes the audio at once and is a focus gain delivered at the next frame. Window focus events
    // are focus changes too, delivered at the next frame.
    void PumpEvents(World& world);
    // After each frame: finishes the frame's drawing, takes the screenshots due after this frame, shows
    // the frame, then waits out the rest of the frame time for the target frame rate (vertical sync waits
    // instead when the screen's sync count is above 0). A target of 0 or less paces to 60 frames a second.
    // A frame in which nothing changed (see GlRenderBackend.h) is neither drawn nor shown, so a still
    // screen costs only the frame's own work; input and a due screenshot make the next frame draw.
    void Present(World& world);

    // Writes what the window shows after frame number `frame` (World clock frame, 1 for the first frame)
    // to a PNG file.
    void ScheduleScreenshot(long long frame, std::string file);
    // Writes what has been drawn so far this frame (after Present: the last frame) to a PNG file.
    bool TakeScreenshot(const std::string& file);

    // Drawable size in pixels.
    int Width() const;
    int Height() const;
    GlRenderBackend& Backend();
    // Renderer and driver, for the log ("OpenGL ES 3.2 Mesa ... llvmpipe").
    const std::string& RendererName() const;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

// Parses "FRAME:FILE.png" (FRAME a whole number >= 1, FILE not empty). False when malformed.
bool ParseScreenshotOption(std::string_view text, long long& frame, std::string& file);

}  // namespace Engine
