/*
 * Turns a camera's stored settings into usable values and converts points between world, viewport
 * and screen. Settings are limited where they are read, in PixelRect, TanHalfFov, EffectiveNear
 * and EffectiveFar, and the projection and point conversions build on those results. Conversions
 * between screen and world go through viewport space, so the perspective arithmetic stays in the
 * viewport methods. Enabling and disabling keep the camera in the RenderSystem's list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

ENGINE_COMPONENT(Engine::Camera)

namespace Engine {

Camera* Camera::Main() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    return system->EnabledCameras().LastWhere([](const Camera* c) { return c->markedMain; });
}

std::vector<Camera*> Camera::AllDrawing() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->DrawingCameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
    RenderSystem::Get().CameraList().Add(this);
}

void Camera::OnDisable() {
    // Find can return null, so a camera disabled when no render system exists skips the removal.
    if (RenderSystem* system = RenderSystem::Find()) system->CameraList().Remove(this);
}

int Camera::OutputWidth() const {
    return targetTexture ? targetTexture->Width() : Screen::Width();
}

int Camera::OutputHeight() const {
    return targetTexture ? targetTexture->Height() : Screen::Height();
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(OutputWidth());
    const float h = static_cast<float>(OutputHeight());
    // Normalise a negative size, then clip to the output.
    const float x0 = Mathf::Clamp01(std::min(viewport.x, viewport.x + viewport.width));
    // For example, x = 0.75 with width = -0.5 spans 0.25..0.75, which is pixels 200..600 of an
    // 800-pixel output. A viewport wholly outside 0..1 collapses to zero size.
    const float x1 = Mathf::Clamp01(std::max(viewport.x, viewport.x + viewport.width));
    const float y0 = Mathf::Clamp01(std::min(viewport.y, viewport.y + viewport.height));
    const float y1 = Mathf::Clamp01(std::max(viewport.y, viewport.y + viewport.height));
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // The fallback keeps an empty rectangle from putting a zero or NaN into the divisions by
    // Aspect().
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::TanHalfFov() const {
    // Clamping cannot repair NaN, so non-finite angles read as 60. The upper limit stays below
    // 180, where the tangent of the half angle grows without bound.
    const float fov = std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 0.01f, 179.0f) : 60.0f;
    return std::tan(fov * 0.5f * Mathf::Deg2Rad);
}

float Camera::EffectiveNear() const {
    return std::isfinite(nearClipPlane) ? std::max(nearClipPlane, 0.001f) : 0.3f;
}

float Camera::EffectiveFar() const {
    const float n = EffectiveNear();
    // A far plane at or before the near one moves just past it: near 0.3 and far 0.2 give 0.301.
    return std::isfinite(farClipPlane) && farClipPlane > n ? farClipPlane : n + 0.001f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Converted back from the tangent so the matrix uses the same limited angle as the point
    // conversions.
    const float fov = 2.0f * std::atan(TanHalfFov()) * Mathf::Rad2Deg;
    return Matrix4x4::Perspective(fov, Aspect(), EffectiveNear(), EffectiveFar());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    const Vector3 view = Quaternion::Inverse(t->Rotation()) * (world - t->Position());
    if (view.z == 0.0f) return {0.5f, 0.5f, 0.0f};
    const float tanHalf = TanHalfFov();
    // Dividing by the signed depth mirrors points behind the camera, as the projection does.
    const float ndcX = view.x / (view.z * tanHalf * Aspect());
    // With a 90 degree field of view tanHalf is 1, so view y = 2 at z = 4 gives 0.5 here and 0.75
    // in the viewport.
    const float ndcY = view.y / (view.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const Transform* t = GetTransform();
    const float tanHalf = TanHalfFov();
    const float z = viewportPoint.z;
    // Undoes WorldToViewportPoint by multiplying by the depth it divided by. At z = 0 every
    // viewport point therefore lands on the camera's position.
    const Vector3 view{(viewportPoint.x * 2.0f - 1.0f) * z * tanHalf * Aspect(),
                       (viewportPoint.y * 2.0f - 1.0f) * z * tanHalf, z};
    return t->Position() + t->Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const {
    const Rect r = PixelRect();
    return {r.x + viewportPoint.x * r.width, r.y + viewportPoint.y * r.height, viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    // An empty pixel rectangle has no width to divide by, so its centre is returned.
    const float x = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float y = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return {x, y, screen.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    const Transform* t = GetTransform();
    const float tanHalf = TanHalfFov();
    const float n = EffectiveNear();
    const Vector3 onUnitPlane{(viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                              (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    const Quaternion rotation = t->Rotation();
    // The point has view depth 1, so scaling it by the near distance puts the origin on the near
    // plane.
    return Ray(t->Position() + rotation * (onUnitPlane * n), rotation * onUnitPlane);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace Engine
