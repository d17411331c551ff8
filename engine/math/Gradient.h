#pragma once
// Colour over a parameter in [0, 1]: colour keys and alpha keys, each blended linearly between keys and
// held outside the first and last key.

#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;  // alpha ignored; the alpha keys give it
    float time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("time", time);
    }
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    template <class V>
    void Fields(V& v) {
        v("colorKeys", colorKeys);
        v("alphaKeys", alphaKeys);
    }

    // Colour at t (keys may be in any order): RGB from the colour keys, alpha from the alpha keys. No
    // colour keys gives white, no alpha keys gives alpha 1. Deterministic.
    Color Evaluate(float t) const;
    // The colour at the start, Evaluate(0).
    Color StartColor() const { return Evaluate(0.0f); }
};

}  // namespace Engine
