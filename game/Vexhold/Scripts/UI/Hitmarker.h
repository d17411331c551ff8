#pragma once
// The framework HUD's hit marker: strokes (the raw images under it) that flash in the middle of the
// screen when a shot of the player lands, white or in the highlight colour (a victim near death), at a
// size that shrinks back to minSize and a small random tilt that straightens out, fading after fadeDelay.
//
// Show: with sounds on (useSFX, set every frame by the HUD object) one profile of SFX is drawn at random
// and played once (stopping a running one unless sfxOneShot); an empty entry drawn cancels the whole show.
// Every frame: the size eases toward minSize at rate 30, the tilt toward upright at rate 8, and once the
// delay has run out the alpha eases toward 0 at fadeSpeed.

#include <memory>
#include <vector>

#include "Vexhold/Scripts/Audio/Audio.h"
#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quenra::Vexhold {

class Hitmarker : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("fadeSpeed", fadeSpeed);
        v("fadeDelay", fadeDelay);
        v("hitmakerObject", hitmakerObject);
        v("normal", normal);
        v("highlight", highlight);
        v("SFX", SFX);
        v("maxSize", maxSize);
        v("minSize", minSize);
        v("rotaionAmount", rotaionAmount);
    }

    // Shows the marker, highlighted or not, with a one-shot sound or not, at `size` (maxSize when <= 0).
    void Enable(bool highlight, bool sfxOneShot, float size);
    void Show(bool highlight, bool sfxOneShot, float size);

    // The marker's alpha now (0 without its fading group).
    float Alpha() const;
    // The marker's rectangle (the fading group's), or nullptr.
    Engine::RectTransform* Rectangle() const { return rectTransform.Get(); }
    Audio& Sound() { return hitmarkSound; }

    // Authored.
    float fadeSpeed = 10.0f;
    float fadeDelay = 0.1f;  // seconds at full alpha
    Engine::Ref<Engine::CanvasGroup> hitmakerObject;
    Engine::Color normal = Engine::Color::White();
    Engine::Color highlight{1, 0, 0, 1};
    std::vector<std::shared_ptr<AudioProfile>> SFX;  // one drawn per show; an empty entry cancels it
    float maxSize = 20.0f;                           // canvas pixels
    float minSize = 10.0f;
    float rotaionAmount = 10.0f;  // degrees either way
    // Set every frame by the HUD object.
    bool useSFX = true;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    // Runtime.
    std::vector<Engine::Ref<Engine::RawImage>> images;
    Engine::Ref<Engine::RectTransform> rectTransform;
    float fadeTimer = 0.0f;
    Audio hitmarkSound;
};

}  // namespace Quenra::Vexhold
