#pragma once
// The current gamepad, if one is connected, and its two rumble motors. Headless there is none:
// Gamepad::Current() is nullptr and callers skip what needs it (SetCurrentMotorSpeeds does nothing).
// Process-wide; a backend (or a test) installs the device it drives.

namespace Engine {

class Gamepad {
public:
    Gamepad() = default;
    virtual ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // The connected gamepad, or nullptr.
    static Gamepad* Current();
    // Installs `gamepad` (nullptr: none). A gamepad being destroyed uninstalls itself.
    static void SetCurrent(Gamepad* gamepad);
    // SetMotorSpeeds on the current gamepad; nothing without one.
    static void SetCurrentMotorSpeeds(float low, float high);

    // Low- and high-frequency motor speeds, each clamped to 0..1, held until changed.
    void SetMotorSpeeds(float low, float high);
    void ResetHaptics() { SetMotorSpeeds(0, 0); }
    float LowFrequencyMotor() const { return low; }
    float HighFrequencyMotor() const { return high; }

protected:
    // The device backend drives the hardware here.
    virtual void ApplyMotorSpeeds(float /*low*/, float /*high*/) {}

private:
    float low = 0;
    float high = 0;
};

}  // namespace Engine
