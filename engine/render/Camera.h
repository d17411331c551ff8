#pragma once
// A camera: draws the layers in its culling mask, seen from its object's world pose, into its viewport of
// the screen or into a render texture. Cameras draw in ascending depth (ties in enabling order), so an
// overlay weapon camera with a higher depth draws after the main one. A disabled camera, or one on an
// inactive object, draws nothing.
//
// Conventions: view space is the object's local frame without scale (x right, y up, looking down +z).
// Screen points are pixels from the bottom-left corner of the output (the screen, or the target texture);
// viewport points are 0..1 across the camera's viewport rectangle. The z of a screen or viewport point is
// the depth along the view axis in world units: negative behind the camera.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

enum class CameraClear { Skybox = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };

class Camera : public Component {
public:
    Camera() { SkipFrameCalls(); }

    // The main camera: among enabled cameras on active objects that are marked main, the one enabled last.
    // nullptr when there is none (or no world runs).
    static Camera* Main();
    // Enabled cameras on active objects, in drawing order (ascending depth, ties in enabling order).
    static std::vector<Camera*> AllDrawing();

    // Vertical field of view in degrees; stored as written, used clamped to 0.01..179.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) {
        VisualChanges::Note();
        fieldOfView = degrees;
    }
    // Near and far plane distances in world units; used with near >= 0.001 and far > near.
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float distance) {
        VisualChanges::Note();
        nearClipPlane = distance;
    }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float distance) {
        VisualChanges::Note();
        farClipPlane = distance;
    }
    // Drawing order: lower first.
    float Depth() const { return depth; }
    void SetDepth(float value) {
        VisualChanges::Note();
        depth = value;
    }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t mask) {
        VisualChanges::Note();
        cullingMask = mask;
    }
    bool DrawsLayer(int layer) const { return MaskDrawsLayer(cullingMask, layer); }
    static bool MaskDrawsLayer(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
    }
    // Viewport rectangle in 0..1 of the output (x, y from the bottom-left).
    Rect Viewport() const { return viewport; }
    void SetViewport(Rect rect) {
        VisualChanges::Note();
        viewport = rect;
    }
    CameraClear ClearMode() const { return clearMode; }
    void SetClearMode(CameraClear mode) {
        VisualChanges::Note();
        clearMode = mode;
    }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color color) {
        VisualChanges::Note();
        backgroundColor = color;
    }
    // Whether this camera may be the main camera (see Main()).
    bool IsMarkedMain() const { return markedMain; }
    void SetMarkedMain(bool value) {
        VisualChanges::Note();
        markedMain = value;
    }

    // Draws into this texture instead of the screen (nullptr: the screen). The camera keeps it alive.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
        VisualChanges::Note();
        targetTexture = std::move(texture);
    }

    // Pixel size of the output: the target texture, else the screen.
    int OutputWidth() const;
    int OutputHeight() const;
    // The viewport in pixels of the output, clipped to it.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle (1 when it is empty).
    float Aspect() const;

    // World to view space (rotation and translation of the object; scale ignored).
    Matrix4x4 WorldToCameraMatrix() const;
    // View space to clip space (see Matrix4x4::Perspective).
    Matrix4x4 ProjectionMatrix() const;

    // x and y in pixels of the output, z = depth along the view axis in world units. A point behind the
    // camera gets a negative z and the x and y of the same projection (mirrored through the centre); a
    // point exactly on the camera plane (z = 0) maps to the viewport centre.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // As WorldToScreenPoint, with x and y in 0..1 of the viewport.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at screen pixel (x, y) and depth z along the view axis (the inverse of
    // WorldToScreenPoint, behind the camera included).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    // Between viewport (0..1) and screen pixels; z passes through unchanged.
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // The ray from the near plane through screen pixel (x, y); z is ignored. The origin lies on the near
    // plane and the direction is normalised.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("viewport", viewport);
        v("clearMode", clearMode);
        v("backgroundColor", backgroundColor);
        v("main", markedMain);
        v("targetTexture", targetTexture);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalfFov() const;
    float EffectiveNear() const;
    float EffectiveFar() const;

    // Authored.
    float fieldOfView = 60.0f;     // degrees, vertical
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear clearMode = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    bool markedMain = false;
    std::shared_ptr<RenderTexture> targetTexture;  // made in code; kept by in-memory copies only
};

}  // namespace Engine
