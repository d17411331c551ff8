#pragma once
// Kinds of pooled effect. Declared beside the effect pool; nothing uses it.

#include <cstdint>

namespace Morvent {

enum class EffectType : std::int32_t {
    Default = 0,
    Trace = 1,
    Blood = 2,
};

}  // namespace Morvent
