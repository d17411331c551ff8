// Sections: the canvas step, gamepads, opening and closing, events, presenting and pacing.

#include "engine/window/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/window/DesktopControls.h"
#include "engine/window/GlRenderBackend.h"
#include "engine/window/PngFile.h"

namespace Engine {

namespace {

// ---- the canvas step ----

// Runs last at step 9 of every windowed frame, after the cameras, and has the backend draw the canvases.
class CanvasDrawStep final : public WorldSystem {
public:
    int Order() const override { return 1000; }
    void Render() override { Render::Backend().DrawUi(); }
};

// ---- gamepads ----

class SdlGamepad final : public Gamepad {
public:
    // Takes over a controller that is already open. The destructor closes it, so the handle must
    // not be closed anywhere else while this object lives.
    explicit SdlGamepad(SDL_GameController* controller) : controller(controller) {}
    ~SdlGamepad() override { SDL_GameControllerClose(controller); }
    SDL_GameController* Controller() const { return controller; }
    // This is the instance id, which SDL keeps for as long as the device stays connected. Removal
    // events carry the same number, so HandleEvent can find the pad to drop.
    SDL_JoystickID Id() const { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)); }

    // Rumble requests last at most a minute in SDL; held speeds are sent again before they run out.
    void Refresh() {
        // PumpEvents calls this each frame. A held speed goes out again once more than 30 s have
        // passed, well inside the 60 s each request lasts, so the rumble has no gap. Motors at
        // rest send nothing. The unsigned subtraction stays right when the tick counter wraps
        // around.
        if ((LowFrequencyMotor() > 0 || HighFrequencyMotor() > 0) && SDL_GetTicks() - sentAt > 30000) {
            ApplyMotorSpeeds(LowFrequencyMotor(), HighFrequencyMotor());
        }
    }

protected:
    // Scales 0..1 to SDL's 16-bit strength and cuts off the fraction: 1 gives 65535, and 0.5 gives
    // 32767. A speed outside 0..1 would not fit the cast. The send time is noted here, so a new
    // speed also restarts Refresh's 30 s count.
    void ApplyMotorSpeeds(float low, float high) override {
        SDL_GameControllerRumble(controller, static_cast<Uint16>(low * 65535.0f),
                                 static_cast<Uint16>(high * 65535.0f), 60000);
        sentAt = SDL_GetTicks();
    }

private:
    SDL_GameController* controller;
    Uint32 sentAt = 0;
};

// ---- haptics ----

// The phone's vibrator (or a rumble device) through SDL's haptic API: each preset is one rumble of its own
// strength and length, the platform's rendering of those named patterns.
class SdlHaptics final : public HapticsDevice {
public:
    explicit SdlHaptics(SDL_Haptic* haptic) : haptic(haptic) {}
    ~SdlHaptics() override { SDL_HapticClose(haptic); }

    // The first haptic device that can rumble, or nullptr when there is none (desktops, headless).
    static std::unique_ptr<SdlHaptics> OpenFirst() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (!haptic) continue;
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                Log::Info(std::string("Haptics: ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "?") + ".");
                return std::make_unique<SdlHaptics>(haptic);
            }
            SDL_HapticClose(haptic);
        }
        return nullptr;
    }

    void Play(HapticPreset preset) override {
        const Pattern p = PatternOf(preset);
        SDL_HapticRumblePlay(haptic, p.strength, p.milliseconds);
    }

private:
    struct Pattern {
        float strength;  // 0..1
        Uint32 milliseconds;
    };
    static Pattern PatternOf(HapticPreset preset) {
        switch (preset) {
            case HapticPreset::Selection:
                return {0.25f, 10};
            case HapticPreset::Success:
                return {0.5f, 40};
            case HapticPreset::Warning:
                return {0.7f, 60};
            case HapticPreset::Failure:
                return {0.9f, 90};
            case HapticPreset::LightImpact:
                return {0.3f, 15};
            case HapticPreset::MediumImpact:
                return {0.55f, 25};
            case HapticPreset::HeavyImpact:
                return {0.85f, 40};
            case HapticPreset::RigidImpact:
                return {1.0f, 12};
            case HapticPreset::SoftImpact:
                return {0.4f, 35};
        }
        return {0.5f, 20};
    }

    SDL_Haptic* haptic;
};

// Maps SDL's buttons to input names by their place on the pad, so A is South whatever is printed
// on it. Buttons without a name here, such as the guide button, give nullptr, and HandleEvent then
// queues nothing.
const char* ButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Gamepad/South";
        case SDL_CONTROLLER_BUTTON_B:
            return "Gamepad/East";
        case SDL_CONTROLLER_BUTTON_X:
            return "Gamepad/West";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Gamepad/North";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Gamepad/Select";
        case SDL_CONTROLLER_BUTTON_START:
            return "Gamepad/Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "Gamepad/LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "Gamepad/RightStick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "Gamepad/LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "Gamepad/RightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Gamepad/DpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Gamepad/DpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Gamepad/DpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Gamepad/DpadRight";
        default:
            return nullptr;
    }
}

// Looks at the frame alone. Together with the stable sort in ScheduleScreenshot, this keeps shots
// for the same frame in the order they were asked for instead of sorting them by file name.
bool ScreenshotFrameCompare(const std::pair<long long, std::string>& a,
                            const std::pair<long long, std::string>& b) {
    return a.first < b.first;
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlRenderBackend* backend = nullptr;  // owned by the render module once installed
    std::string rendererName;
    std::vector<std::pair<long long, std::string>> screenshots;  // ascending frame
    std::vector<std::unique_ptr<SdlGamepad>> gamepads;
    std::unique_ptr<SdlHaptics> haptics;
    bool background = false;              // between will-enter-background and did-enter-foreground
    // Our ids start at 1 because the mouse is finger 0. An entry lives from finger down to finger
    // up, or until the window loses focus.
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> our finger id (1, 2, ...)
    DesktopControls controls;
    // The last state queued for each trigger, so that only a change becomes a key event.
    bool leftTrigger = false, rightTrigger = false;
    bool mouseDown = false;
    // Neither 0 nor 1, so the first Present sees a difference and sets the interval.
    int swapInterval = -1;
    std::chrono::steady_clock::time_point nextFrame = std::chrono::steady_clock::now();

    Vector2 ToScreen(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        const float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
        const float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
        return {x * sx, static_cast<float>(dh) - y * sy};
    }
    void SyncSize() {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (dw != Screen::Width() || dh != Screen::Height()) Screen::SetSize(dw, dh);
    }
    // Ends every press (touches, the mouse button) so none stays down while the app is away.
    void ReleasePresses(InputSystem& input) {
        input.CancelAllTouches();
        mouseDown = false;
        fingers.clear();
    }
    void ApplyDisplayMode(const Resolution& r, FullScreenMode mode);
    void HandleEvent(const SDL_Event& e, World& world, InputSystem& input);
    void ReadDisplayModes();
};

// ---- opening and closing ----

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The background events reach the frame loop in order instead of after the return (SDL would
    // otherwise block inside its event pump while the app is away); PumpEvents waits there itself.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("No video device (") + SDL_GetError() + "): running headless.");
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL's video and the GL driver stay loaded for the rest of the process once started: neither is
    // shut down again, because unloading Mesa's driver leaves its allocations unreachable (reported as
    // leaks) and a later window can use them again.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverLoaded;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!impl->window) {
        Log::Warning(std::string("No window can be opened (") + SDL_GetError() + "): running headless.");
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        Log::Warning(std::string("No OpenGL ES 3 context (") + SDL_GetError() + "): running headless.");
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    auto backend = std::make_unique<GlRenderBackend>();
    if (!backend->IsReady()) {
        Log::Warning("The OpenGL ES context cannot build the renderer's shaders: running headless.");
        backend.reset();
        SDL_GL_DeleteContext(impl->context);
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    impl->rendererName = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");

    // The screen reads the window before the backend goes in, so seeding its mode asks nothing of it.
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(impl->window, &dw, &dh);
    impl->ReadDisplayModes();
    RefreshRate rate{60, 1};
    SDL_DisplayMode current{};
    if (SDL_GetWindowDisplayMode(impl->window, &current) == 0 && current.refresh_rate > 0) {
        rate = {static_cast<std::uint32_t>(current.refresh_rate), 1};
    }
    Screen::SetResolution(
        dw, dh, settings.fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed, rate);
    Screen::SetSize(dw, dh);

    Impl* raw = impl.get();
    backend->SetDisplayModeHandler(
        [raw](const Resolution& r, FullScreenMode mode) { raw->ApplyDisplayMode(r, mode); });
    impl->backend = backend.get();
    Render::InstallBackend(std::move(backend));
    impl->haptics = SdlHaptics::OpenFirst();
    if (impl->haptics) Haptics::SetDevice(impl->haptics.get());
    Log::Info("Window " + std::to_string(dw) + " x " + std::to_string(dh) + ", " + impl->rendererName +
              ", video " + SDL_GetCurrentVideoDriver() + ".");
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> value) : impl(std::move(value)) {}

Window::~Window() {
    Gamepad::SetCurrent(nullptr);
    impl->gamepads.clear();
    if (impl->haptics) {
        if (Haptics::Device() == impl->haptics.get()) Haptics::SetDevice(nullptr);
        impl->haptics.reset();
    }
    Render::InstallBackend(nullptr);
    // A window closed in the background (the system ended the app there) leaves no audio held.
    Audio::SetInBackground(false);
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return h;
}

GlRenderBackend& Window::Backend() {
    return *impl->backend;
}

const std::string& Window::RendererName() const {
    return impl->rendererName;
}

// Hands the screen the modes of the display the window is on. A failed display lookup is negative
// and becomes display 0. A failed mode count is negative too, so the loop does not run and the
// fallback below applies. The list passed on therefore has at least one entry.
void Window::Impl::ReadDisplayModes() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    std::vector<Resolution> modes;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
        // SDL reports whole hertz; 0 means the driver does not know.
        modes.push_back(
            {m.w, m.h, {static_cast<std::uint32_t>(m.refresh_rate > 0 ? m.refresh_rate : 60), 1}});
    }
    if (modes.empty()) {
        // Offscreen and some virtual displays list no modes: offer the window's own size.
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        modes.push_back({dw, dh, {60, 1}});
    }
    Screen::SetResolutions(std::move(modes));
}

// Open installs this as the backend's display mode handler. Each case changes the SDL window, and
// the end of the method then reports the size that really came out, which can differ from the
// request.
void Window::Impl::ApplyDisplayMode(const Resolution& r, FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::Windowed:
            // Full screen is left first, so that the new size applies to an ordinary window.
            SDL_SetWindowFullscreen(window, 0);
            SDL_SetWindowSize(window, r.width, r.height);
            break;
        case FullScreenMode::FullScreenWindow:
            // The desktop keeps its own resolution in this mode, so the requested width, height
            // and rate are not used.
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        case FullScreenMode::ExclusiveFullScreen: {
            SDL_DisplayMode want{};
            want.w = r.width;
            want.h = r.height;
            // SDL takes whole hertz, so a rate such as 60000/1001, about 59.94, is rounded to 60
            // and not cut to 59.
            want.refresh_rate = static_cast<int>(std::lround(r.refreshRate.Value()));
            SDL_DisplayMode closest{};
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
            // The display may lack the exact mode, so the closest one is taken. If there is none,
            // the window's earlier full screen mode stays in place.
            if (SDL_GetClosestDisplayMode(display, &want, &closest))
                SDL_SetWindowDisplayMode(window, &closest);
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
            break;
        }
    }
    // The screen already reads the request; it follows the real drawable once the window has changed.
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A drawable of 1 pixel or less on a side is not passed on, and the screen keeps the requested
    // size.
    if (dw > 1 && dh > 1) Screen::SetSize(dw, dh);
}

// ---- events ----

void Window::PumpEvents(World& world) {
    world.GetSystem<CanvasDrawStep>();
    InputSystem& input = world.GetSystem<InputSystem>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Input can change what the screen shows, and a window event may have lost the shown picture.
        impl->backend->RequestRedraw();
        impl->HandleEvent(e, world, input);
    }
    // In the background nothing may be drawn and no frame runs: wait here for the way back, or the end.
    while (impl->background && !world.IsQuitRequested() && SDL_WaitEvent(&e)) {
        impl->backend->RequestRedraw();
        impl->HandleEvent(e, world, input);
        while (SDL_PollEvent(&e)) impl->HandleEvent(e, world, input);
    }
    // A screenshot reads the frame it follows, so that frame is drawn.
    if (!impl->screenshots.empty() && impl->screenshots.front().first <= world.GetClock().frame + 1)
        impl->backend->RequestRedraw();
    impl->SyncSize();
    for (auto& pad : impl->gamepads) pad->Refresh();
    if (SDL_GetNumTouchDevices() == 0) {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        impl->controls.UpdateStick(input, keys[SDL_SCANCODE_W], keys[SDL_SCANCODE_A], keys[SDL_SCANCODE_S],
                                   keys[SDL_SCANCODE_D]);
    }
}

void Window::Impl::HandleEvent(const SDL_Event& e, World& world, InputSystem& input) {
    switch (e.type) {
        case SDL_QUIT:
            world.RequestQuit();
            break;
        case SDL_APP_TERMINATING:
            // The system ends the app (on a phone): the loop quits after this frame and the app saves.
            background = false;
            world.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // On a phone the app may be ended in the background without a quit, and no frame runs there:
            // the focus loss reaches the components and the game saves now, inside this event. Nothing is
            // heard while the app is away.
            ReleasePresses(input);
            Audio::SetInBackground(true);
            world.EnterBackground();
            background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background = false;
            Audio::SetInBackground(false);
            world.SetFocus(true);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                world.SetFocus(false);
                ReleasePresses(input);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                world.SetFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SyncSize();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down == mouseDown) break;
                mouseDown = down;
                input.QueueMouse(down ? TouchPhase::Began : TouchPhase::Ended,
                                 ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                input.QueueKey("Mouse1", down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                input.QueueKey("Mouse2", down);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.QueueMouse(mouseDown ? TouchPhase::Moved : TouchPhase::Hover,
                             ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int dw = 1, dh = 1;
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            // Touch positions are 0..1 of the window, y down.
            const Vector2 at{e.tfinger.x * static_cast<float>(dw),
                             (1.0f - e.tfinger.y) * static_cast<float>(dh)};
            auto it = fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers.end()) break;
                int id = 1;
                for (bool taken = true; taken; ++id) {
                    taken = std::any_of(fingers.begin(), fingers.end(),
                                        [id](const auto& f) { return f.second == id; });
                    if (!taken) break;
                }
                fingers[e.tfinger.fingerId] = id;
                input.QueueTouch(id, TouchPhase::Began, at);
            } else if (it != fingers.end()) {
                input.QueueTouch(it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved,
                                 at);
                if (e.type == SDL_FINGERUP) fingers.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (name && *name) input.QueueKey(name, down);
            if (down && !e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE) controls.TapPause(input);
            break;
        }
        case SDL_TEXTINPUT:
            input.QueueText(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                gamepads.push_back(std::make_unique<SdlGamepad>(c));
                Gamepad::SetCurrent(gamepads.back().get());
                Log::Info(std::string("Gamepad connected: ") +
                          (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            std::erase_if(gamepads, [&](const auto& pad) { return pad->Id() == e.cdevice.which; });
            Gamepad::SetCurrent(gamepads.empty() ? nullptr : gamepads.back().get());
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = ButtonName(e.cbutton.button))
                input.QueueKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Triggers act as buttons past half travel.
            const bool pressed = e.caxis.value > 16384;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && pressed != leftTrigger) {
                leftTrigger = pressed;
                input.QueueKey("Gamepad/LeftTrigger", pressed);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && pressed != rightTrigger) {
                rightTrigger = pressed;
                input.QueueKey("Gamepad/RightTrigger", pressed);
            }
            break;
        }
        default:
            break;
    }
}

// ---- presenting and pacing ----

void Window::ScheduleScreenshot(long long frame, std::string file) {
    impl->screenshots.emplace_back(frame, std::move(file));
    std::stable_sort(impl->screenshots.begin(), impl->screenshots.end(), ScreenshotFrameCompare);
}

// Reads the drawn pixels, makes them opaque and writes the PNG. Both failures are logged here, so
// Present can ignore the result.
bool Window::TakeScreenshot(const std::string& file) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (!impl->backend->ReadScreen(w, h, pixels)) {
        Log::Error("Screenshot '" + file + "': the screen cannot be read.");
        return false;
    }
    // The window shows no transparency.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    std::string error;
    if (!WritePng(file, w, h, pixels, error)) {
        Log::Error("Screenshot: " + error + ".");
        return false;
    }
    Log::Info("Screenshot " + std::to_string(w) + " x " + std::to_string(h) + " written to " + file + ".");
    return true;
}

void Window::Present(World& world) {
    impl->backend->FinishFrame();
    const long long frame = world.GetClock().frame;
    while (!impl->screenshots.empty() && impl->screenshots.front().first <= frame) {
        TakeScreenshot(impl->screenshots.front().second);
        impl->screenshots.erase(impl->screenshots.begin());
    }
    // An unchanged frame is not shown again (the screen keeps the last one); the frame time is still
    // waited out below, as vertical sync no longer waits for it.
    const bool drawn = impl->backend->LastFrameDrawn();
    const int interval = Screen::VSyncCount() > 0 ? 1 : 0;
    if (interval != impl->swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        impl->swapInterval = interval;
    }
    if (drawn) SDL_GL_SwapWindow(impl->window);

    using clock = std::chrono::steady_clock;
    const auto now = clock::now();
    if (interval > 0 && drawn) {
        impl->nextFrame = now;
        return;
    }
    const int target = world.GetClock().targetFrameRate > 0 ? world.GetClock().targetFrameRate : 60;
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / target));
    impl->nextFrame += period;
    // After a stall, start counting again instead of rushing to catch up.
    if (impl->nextFrame < now - period) impl->nextFrame = now;
    if (impl->nextFrame > now) std::this_thread::sleep_until(impl->nextFrame);
}

// Splits at the first colon, so a file name may contain more of them: "12:a:b.png" gives frame 12
// and "a:b.png". The outputs are written only on success and keep their values otherwise.
bool ParseScreenshotOption(std::string_view text, long long& frame, std::string& file) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return false;
    long long value = 0;
    for (char c : text.substr(0, colon)) {
        // The limit is tested before multiplying, so the value stays near ten trillion at most and
        // cannot overflow. Signs and spaces are refused, as they are not digits.
        if (c < '0' || c > '9' || value > 1'000'000'000'000LL) return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1) return false;
    frame = value;
    file = std::string(text.substr(colon + 1));
    return true;
}

}  // namespace Engine
