/*
 * Turns the stick's deflection and the first live touch into the running flag, the icon's position
 * and the arrow's pose, worked out afresh each frame. A stick below the threshold clears the flag
 * and hides both images. With the stick far enough out but no live touch or no fromPoint, the flag
 * and images keep their previous state.
 */
#include "GameAssets/Scripts/Client/RunIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

ENGINE_COMPONENT(Client::RunIndicator)

namespace Client {

// Caches the arrow's rectangle for OnFrame and hides both images until the first run.
void RunIndicator::OnCreate() {
    if (Engine::Image* arrow = stretchArrowImage.Get())
        arrowRect = Engine::Ref<Engine::RectTransform>(Engine::GetRectTransform(arrow->Owner()));
    SetShown(false);
}

void RunIndicator::SetShown(bool shown) {
    if (Engine::Image* icon = runIconImage.Get()) icon->SetEnabled(shown);
    if (Engine::Image* arrow = stretchArrowImage.Get()) arrow->SetEnabled(shown);
}

void RunIndicator::OnFrame() {
    const Engine::OnScreenJoystick* stick = joystick.Get();
    if (stick == nullptr || stick->Direction().Magnitude() < runThreshold) {
        isRunning = false;
        SetShown(false);
        return;
    }
    const Engine::InputSystem& input = Engine::InputSystem::Get();
    const Engine::Finger* touch = nullptr;
    for (const Engine::Finger& finger : input.Fingers()) {
        // A finger that has just lifted can still be listed, and its position must not steer the
        // icon.
        if (finger.phase != Engine::TouchPhase::Ended && finger.phase != Engine::TouchPhase::Cancelled) {
            touch = &finger;
            break;
        }
    }
    if (touch == nullptr || fromPoint.Get() == nullptr) return;

    const Engine::Vector3 from3 = fromPoint->Position();
    const Engine::Vector2 from{from3.x, from3.y};
    const Engine::Vector2 offset = touch->position - from;
    const float length = offset.Magnitude();
    // A touch 150 pixels to the right gives distance 100, so the icon sits at fromPoint + (100, 0)
    // and the arrow is 100 - 20 = 80 wide.
    const float distance = std::min(length, maxRunDistance);
    // A touch right on fromPoint has no direction, and dividing by its zero length would give
    // invalid coordinates.
    const Engine::Vector2 direction = length < 0.00001f ? Engine::Vector2::Zero() : offset / length;

    isRunning = true;
    const Engine::Vector2 v = direction * distance;
    if (Engine::Image* icon = runIconImage.Get())
        icon->GetTransform()->SetPosition({from.x + v.x, from.y + v.y, from3.z});
    SetShown(true);
    if (Engine::RectTransform* arrow = arrowRect.Get()) {
        const Engine::Vector2 start = from + direction * startOffset;
        arrow->SetPosition({start.x, start.y, from3.z});
        // The angle runs counter-clockwise from the positive x axis: a touch straight above
        // fromPoint gives 90 degrees.
        arrow->SetRotation(Engine::Quaternion::AngleAxis(std::atan2(v.y, v.x) * Engine::Mathf::Rad2Deg,
                                                         Engine::Vector3::Forward()));
        // A touch 15 pixels away would give 15 - 20 = -5, hence the floor at 0.
        arrow->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                         std::max(distance - endOffset, 0.0f));
    }
}

}  // namespace Client
