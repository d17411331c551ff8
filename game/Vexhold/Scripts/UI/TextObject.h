#pragma once
// A label with its fading group, written into by the weapon HUD every frame: FadeIn sets the text (and
// colour) and eases the group's alpha toward 1 with the speed, FadeOut eases it toward 0.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold {

struct TextObject {
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("canvasGroup", canvasGroup);
    }

    void FadeIn(const std::string& value, Engine::Color color, float speed);
    void FadeIn(const std::string& value, float speed);
    void FadeOut(float speed);
    float Alpha() const;

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Quenra::Vexhold
