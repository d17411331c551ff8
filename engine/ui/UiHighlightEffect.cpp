/*
 * Advances the phase each frame and wraps it, adding one when a negative speed takes it below
 * zero.
 */
#include "engine/ui/UiHighlightEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Engine::UiHighlightEffect)

namespace Engine {

void UiHighlightEffect::OnFrame() {
    phase = std::fmod(phase + speed * Time::UnscaledDelta(), 1.0f);
    if (phase < 0) phase += 1;
}

}  // namespace Engine
