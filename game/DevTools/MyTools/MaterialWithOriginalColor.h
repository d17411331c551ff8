#pragma once
// A material paired with a colour (its colour before a change). Nothing uses it.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

struct MaterialWithOriginalColor {
    std::shared_ptr<Engine::Material> material;
    Engine::Color originalColor;

    template <class V>
    void Fields(V& v) {
        v("material", material);
        v("originalColor", originalColor);
    }
};
