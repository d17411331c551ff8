#pragma once
// The highlight of a framework menu button: its texts and background ease toward the highlighted colours
// while a pointer is over it (playing pointerEnterSFX once on entering) and back when it leaves; a press
// drops a click dot at the pointer that grows to clickDotSize and fades. Nothing changes while the
// button's selectable is not interactable. Timing by unscaled frame time; "ease at s" is
// clamp01(unscaled frame time x s) of the way per frame.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold {

class SelectableBehavior : public Engine::Component,
                           public Engine::IPointerEnterHandler,
                           public Engine::IPointerExitHandler,
                           public Engine::IPointerDownHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("texts", texts);
        v("clickDot", clickDot);
        v("clickDotSize", clickDotSize);
        v("clickDotMovementSpeed", clickDotMovementSpeed);
        v("clickDotImageFadeSpeed", clickDotImageFadeSpeed);
        v("clickDotFadeSpeed", clickDotFadeSpeed);
        v("textNormalColor", textNormalColor);
        v("textHighlightedColor", textHighlightedColor);
        v("backgroundNormalColor", backgroundNormalColor);
        v("backgroundHighlightedColor", backgroundHighlightedColor);
        v("pointerEnterSFX", pointerEnterSFX);
        v("buttonDownSFX", buttonDownSFX);
    }

    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnPointerDown(const Engine::PointerEventData& data) override;

    bool IsOn() const { return isOn; }
    Engine::AudioSource* Source() const { return audioSource.Get(); }

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool Interactable() const;
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);

    // Authored.
    std::vector<Engine::Ref<Engine::Text>> texts;
    Engine::Ref<Engine::CanvasGroup> clickDot;
    float clickDotSize = 1000.0f;  // canvas pixels
    float clickDotMovementSpeed = 20.0f;
    float clickDotImageFadeSpeed = 1.0f;
    float clickDotFadeSpeed = 10.0f;  // the colours' easing rate
    Engine::Color textNormalColor = Engine::Color::White();
    Engine::Color textHighlightedColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color backgroundNormalColor = Engine::Color::White();
    Engine::Color backgroundHighlightedColor{0.5f, 0.5f, 0.5f, 1};
    std::shared_ptr<Engine::AudioClip> pointerEnterSFX;
    std::shared_ptr<Engine::AudioClip> buttonDownSFX;

    // Runtime.
    bool isOn = false;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::Selectable> selectable;
    Engine::Ref<Engine::RectTransform> clickDotTransform;
    Engine::Ref<Engine::Image> background;
};

}  // namespace Quenra::Vexhold
