#include "engine/render/RenderNull.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {

// Whether some of the mesh bounds placed by `localToWorld` may lie inside the camera's view volume: false
// only when all eight corners lie beyond one of its six planes (conservative, as a GPU's clipping is).
bool InViewVolume(const Matrix4x4& localToWorld, const Vector3& lo, const Vector3& hi,
                  const Matrix4x4& viewProjection) {
    const Matrix4x4 mvp = viewProjection * localToWorld;
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const Vector4 p =
            mvp * Vector4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int count : outside) {
        if (count == 8) return false;
    }
    return true;
}

}  // namespace

void NullRenderBackend::BeginFrame(int /*screenWidth*/, int /*screenHeight*/) {
    drawnCameras.clear();
    draws.clear();
    views.clear();
    seen.clear();
    seenTaken = false;
    culled = true;
}

void NullRenderBackend::DrawCamera(const Camera& camera, const RenderSystem& scene) {
    drawnCameras.emplace_back(const_cast<Camera*>(&camera));
    CameraDraw draw;
    draw.camera = const_cast<Camera*>(&camera);
    if (const std::shared_ptr<RenderTexture>& target = camera.TargetTexture()) {
        if (!target->IsCreated()) target->Create();
        draw.target = target;
        draw.toScreen = false;
    }
    // Nothing runs between the draws of one frame, so every camera sees the same renderers in the same
    // poses.
    if (!seenTaken) {
        for (Renderer* renderer : scene.Renderers()) {
            const Mesh* mesh = renderer->GetMesh().get();
            if (!mesh) continue;
            seen.push_back({Ref<Renderer>(renderer), renderer->GetTransform()->LocalToWorldMatrix(),
                            mesh->BoundsMin(), mesh->BoundsMax(), renderer->Owner()->Layer()});
        }
        seenTaken = true;
    }
    views.push_back({camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), camera.CullingMask()});
    draws.push_back(std::move(draw));
    culled = false;
}

void NullRenderBackend::Cull() const {
    if (culled) return;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const DrawView& view = views[i];
        for (const SeenRenderer& r : seen) {
            if (Camera::MaskDrawsLayer(view.cullingMask, r.layer) &&
                InViewVolume(r.localToWorld, r.boundsMin, r.boundsMax, view.viewProjection)) {
                draws[i].renderers.push_back(r.renderer);
            }
        }
    }
    culled = true;
}

std::vector<Renderer*> NullRenderBackend::DrawnInto(const RenderTexture* texture) const {
    Cull();
    std::vector<Renderer*> out;
    for (const CameraDraw& draw : draws) {
        const bool match = texture == nullptr ? draw.toScreen : draw.target.lock().get() == texture;
        if (!match) continue;
        for (const Ref<Renderer>& renderer : draw.renderers) {
            if (Renderer* r = renderer.Get()) out.push_back(r);
        }
    }
    return out;
}

bool NullRenderBackend::CreateRenderTexture(RenderTexture& texture) {
    ++liveRenderTextures;
    texture.SetBackendHandle(++nextHandle);
    return true;
}

void NullRenderBackend::ReleaseRenderTexture(RenderTexture& texture) {
    if (texture.BackendHandle() != 0) --liveRenderTextures;
    texture.SetBackendHandle(0);
}

void NullRenderBackend::DisplayModeRequested(const Resolution& /*resolution*/, FullScreenMode /*mode*/) {
    ++displayModeRequests;
}

}  // namespace Engine
