#pragma once
// The clock of the running world, read by game code. All values are seconds.

namespace Engine::Time {

// Game time since start (scaled; the game never changes the scale).
float Now();
// The frame's time step; inside physics-step calls, the fixed step.
float Delta();
float UnscaledDelta();
float UnscaledNow();
// Real time since start. Headless this is the simulated unscaled time, so it is deterministic.
float RealtimeSinceStartup();
float FixedDelta();
void SetFixedDelta(float seconds);
// Game time of the current fixed step (inside physics steps) or of the last one.
float FixedNow();
float TimeScale();
void SetTimeScale(float scale);
// Frames completed since start; frame 1 is the first frame run.
long long FrameCount();

// The desired frame rate (-1: platform default). Windowed runs, and headless runs left going (no frame
// count and no forced frame time), cap to it; other headless runs only record it.
int TargetFrameRate();
void SetTargetFrameRate(int fps);

}  // namespace Engine::Time
