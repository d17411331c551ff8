#pragma once
// The makers' older sprint indicator of the on-screen stick: once the stick is pushed past runThreshold,
// a run icon follows the first touch from fromPoint (at most maxRunDistance pixels away) with a stretched
// arrow between them. Nothing in the game creates it; the touch controls' sprint flag is authored in the
// framework HUD.
//
// Every frame, with v = the offset from fromPoint's screen point to the first touch, clamped to
// maxRunDistance: the run icon at fromPoint + v; the arrow at fromPoint + startOffset along v's direction,
// turned to v's angle, as wide as |v| - endOffset (never below 0). The arrow's start is measured in pixels
// along the direction: an offset of startOffset times v would throw it off the screen. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"

namespace Client {

class RunIndicator : public Engine::Component {
public:
    bool IsRunning() const { return isRunning; }

    template <class V>
    void Fields(V& v) {
        v("joystick", joystick);
        v("fromPoint", fromPoint);
        v("runIconImage", runIconImage);
        v("stretchArrowImage", stretchArrowImage);
        v("runThreshold", runThreshold);
        v("startOffset", startOffset);
        v("endOffset", endOffset);
        v("maxRunDistance", maxRunDistance);
    }

    // Authored.
    Engine::Ref<Engine::OnScreenJoystick> joystick;
    Engine::Ref<Engine::RectTransform> fromPoint;
    Engine::Ref<Engine::Image> runIconImage;
    Engine::Ref<Engine::Image> stretchArrowImage;
    float runThreshold = 0.8f;      // stick direction length
    float startOffset = 20.0f;      // pixels
    float endOffset = 20.0f;        // pixels
    float maxRunDistance = 100.0f;  // pixels

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SetShown(bool shown);

    // Runtime.
    bool isRunning = false;
    Engine::Ref<Engine::RectTransform> arrowRect;
};

}  // namespace Client
