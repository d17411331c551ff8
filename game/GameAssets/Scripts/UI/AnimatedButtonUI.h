#pragma once
// A button that shrinks while pressed: on press its scale snaps to 1 and tweens to scaleMultiplier, on
// unpress it snaps to scaleMultiplier and tweens back to 1, each over ScaleDuration seconds, linear, on
// unscaled time (so it also animates while the game is paused). A tap unpresses twice in one frame (up
// and click); each snaps and starts the tween back to 1. scaleMultiplier is set to ScaleMultiplier when
// the button is created, replacing any authored value.

#include "GameAssets/Scripts/UI/ButtonUI.h"

namespace Morvent::UI {

class AnimatedButtonUI : public ButtonUI {
public:
    static constexpr float ScaleMultiplier = 0.9f;
    static constexpr float ScaleDuration = 0.05f;  // seconds

    // Sets the pressed scale (no caller in the game).
    void OverrideScale(float value) { scaleMultiplier = value; }
    float PressedScale() const { return scaleMultiplier; }

    template <class V>
    void Fields(V& v) {
        ButtonUI::Fields(v);
        v("scaleMultiplier", scaleMultiplier);
    }

protected:
    void OnCreate() override;
    void OnPress() override;
    void OnUnpress() override;

private:
    // Authored, but replaced by ScaleMultiplier at creation.
    float scaleMultiplier = ScaleMultiplier;
};

}  // namespace Morvent::UI
