#pragma once
// Easing functions: map the linear progress of a tween (0..1) to the progress applied to its value. The
// in, out and in-out forms of quad, cubic, quart, sine, expo and back; back overshoots by 1.70158 (about
// 10 %), so its values leave 0..1 and value tweens interpolate unclamped.

#include <string_view>

namespace Engine {

// Authored as integers in JSON (enumerations are stored by value), or by name through TryParseEase.
enum class Ease {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1 for every ease (expo exactly so). t outside [0, 1] is
// clamped. Deterministic.
float EaseValue(Ease ease, float t);

// The ease named "Linear", "InQuad", "OutBack", ...; false (and `out` unchanged) for any other text.
bool TryParseEase(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace Engine
