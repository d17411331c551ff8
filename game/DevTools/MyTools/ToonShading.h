#pragma once
// What the toon makers share: the cel-shading shader they switch materials to and its property names,
// and the colour derivation from a material's own colour.

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace ToonShading {

inline constexpr const char* kShaderName = "Toon/StylizedSurface";
inline constexpr const char* kShadowMode = "_ShadowMode";
inline constexpr const char* kShadowPower = "_ShadowPower";
inline constexpr const char* kShadowColor = "_ShadowColor";

// Hue, saturation and value of a colour.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

// Switches `material` to the cel-shading shader unless it already has "_SelfShadingSize"; a missing
// shader is logged and the material keeps its own. Then gives the material's main colour in HSV.
Hsv PrepareMaterial(Engine::Material& material);

// The colour of hue h, saturation s + ds and value v + dv, alpha 1, without clamping.
inline Engine::Color Derived(const Hsv& hsv, float ds, float dv) {
    return Engine::Color::HSVToRGB(hsv.h, hsv.s + ds, hsv.v + dv);
}

}  // namespace ToonShading
