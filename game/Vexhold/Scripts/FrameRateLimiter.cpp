/*
 * Because the rate is written every frame, a SetFrameRate call takes effect at the next OnFrame.
 */
#include "Vexhold/Scripts/FrameRateLimiter.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::FrameRateLimiter)

namespace Quenra::Vexhold {

void FrameRateLimiter::OnFrame() {
    Engine::Time::SetTargetFrameRate(frameRate);
}

}  // namespace Quenra::Vexhold
