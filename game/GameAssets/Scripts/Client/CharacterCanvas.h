#pragma once
// The makers' older health and armour widget of a character: name, health and armour bars with a slower
// highlight bar behind each, a heart in the side's colour, and a canvas that turns to face the camera
// unless it is a screen widget. Nothing in the game creates it; the floating health bar (HealthHUD) and
// the framework HUD show health.
//
// UpdateInfo: armour panel shown while armour > 0; labels "health/max" and "armour/max" rounded to whole
// numbers ("0" for negative armour, "1" for health between 0 and 1); the bar fills to value / maximum in
// 0.05 s and its highlight follows in 0.75 s (a maximum of 0 or less fills to 0); a character that is not
// the player hides its canvas at zero health. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Client {

class CharacterCanvas : public Engine::Component {
public:
    static constexpr float kBarSeconds = 0.05f;
    static constexpr float kHighlightSeconds = 0.75f;

    // Remembers isPlayer; the heart and the health bar take `color`; the name label shows `characterName`.
    void UpdateHealthCanvas(Engine::Color color, const std::string& characterName, bool isPlayer);
    void UpdateInfo(float health, float maxHealth, float armor, float maxArmor);

    // "value/maximum" rounded to whole numbers, half away from zero.
    static std::string ValueText(float value, float maximum);
    // value / maximum, 0 when the maximum is 0 or less.
    static float Fraction(float value, float maximum);

    template <class V>
    void Fields(V& v) {
        v("Canvas", Canvas);
        v("IsUiCanvas", IsUiCanvas);
        v("NameText", NameText);
        v("HpBar", HpBar);
        v("HpHighlightBar", HpHighlightBar);
        v("HeartImage", HeartImage);
        v("HpText", HpText);
        v("ArmorPanel", ArmorPanel);
        v("ArmorBar", ArmorBar);
        v("ArmorHighlightBar", ArmorHighlightBar);
        v("ArmorText", ArmorText);
        v("mainCamera", mainCamera);
        v("isPlayerCanvas", isPlayerCanvas);
    }

    // Authored.
    Engine::Ref<Engine::SceneObject> Canvas;
    bool IsUiCanvas = false;  // a screen widget: it never turns
    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Image> HpBar;
    Engine::Ref<Engine::Image> HpHighlightBar;
    Engine::Ref<Engine::Image> HeartImage;
    Engine::Ref<Engine::Text> HpText;
    Engine::Ref<Engine::SceneObject> ArmorPanel;
    Engine::Ref<Engine::Image> ArmorBar;
    Engine::Ref<Engine::Image> ArmorHighlightBar;
    Engine::Ref<Engine::Text> ArmorText;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    static Engine::Tween FillSequence(Engine::Image* bar, Engine::Image* highlight, float fraction);

    // Runtime.
    Engine::Ref<Engine::Camera> mainCamera;
    bool isPlayerCanvas = false;
};

}  // namespace Client
