/*
 * Forwards each call to the clock of the current world and caches nothing, so a value is only as
 * fresh as the clock's last update.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace Engine::Time {

float Now() {
    return static_cast<float>(World::Get().GetClock().time);
}
// Code shared by frame and physics calls can use this step in both.
float Delta() {
    const Clock& c = World::Get().GetClock();
    return c.inFixedStep ? c.fixedDelta : c.delta;
}
float UnscaledDelta() {
    const Clock& c = World::Get().GetClock();
    return c.inFixedStep ? c.fixedDelta : c.unscaledDelta;
}
float UnscaledNow() {
    return static_cast<float>(World::Get().GetClock().unscaledTime);
}
float RealtimeSinceStartup() {
    return static_cast<float>(World::Get().GetClock().unscaledTime);
}
float FixedDelta() {
    return World::Get().GetClock().fixedDelta;
}
// Zero, negative and NaN steps fail the comparison and leave the old step in place.
void SetFixedDelta(float seconds) {
    if (seconds > 0) World::Get().GetClock().fixedDelta = seconds;
}
float FixedNow() {
    return static_cast<float>(World::Get().GetClock().fixedTime);
}
float TimeScale() {
    return World::Get().GetClock().timeScale;
}
// Negative scales become 0, so -0.5 is stored as 0.
void SetTimeScale(float scale) {
    World::Get().GetClock().timeScale = scale < 0 ? 0 : scale;
}
long long FrameCount() {
    return World::Get().GetClock().frame;
}
int TargetFrameRate() {
    return World::Get().GetClock().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    World::Get().GetClock().targetFrameRate = fps;
}

}  // namespace Engine::Time
