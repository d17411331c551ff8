/*
 * Projects a world point to the screen each late frame and moves the object's rectangle there.
 * GetPosition does the calculation and is virtual, so a derived class can change the point while
 * OnLateFrame keeps placing it. Without a main camera the rectangle stays where it is.
 */
#include "Vexhold/Scripts/UI/FloatingRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

ENGINE_COMPONENT(Quenra::Vexhold::FloatingRect)

namespace Quenra::Vexhold {

void FloatingRect::OnFirstFrame() {
    rectTransform = Engine::Ref<Engine::RectTransform>(Engine::GetRectTransform(Owner()));
}

Engine::Vector3 FloatingRect::GetPosition() const {
    const Engine::Transform* followed = target.Get();
    // `position` also serves as the fallback when the type is Transform but the target is unset or
    // gone.
    const Engine::Vector3 world = targetType == FloatingRectTargetType::Transform && followed != nullptr
                                      ? followed->Position()
                                      : position;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return GetTransform()->Position();
    const Engine::Vector3 s = camera->WorldToScreenPoint(world);
    const Engine::Transform* eye = camera->GetTransform();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    float x = 0.0f;
    // A negative dot product means the point lies behind the camera. On a screen 1920 wide, a
    // projected x of 500 is then left of 960 and becomes 1920, while 1200 becomes 0.
    if (Engine::Vector3::Dot(world - eye->Position(), eye->Forward()) < 0.0f) {
        x = s.x < static_cast<float>(Engine::Screen::Width() / 2) ? width : 0.0f;
    } else {
        x = Engine::Mathf::Clamp(s.x, 0.0f, width);
    }
    return {x, Engine::Mathf::Clamp(s.y, 0.0f, height), s.z};
}

void FloatingRect::OnLateFrame() {
    Engine::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr || Engine::Camera::Main() == nullptr) return;
    rect->SetPosition(GetPosition());
}

}  // namespace Quenra::Vexhold
