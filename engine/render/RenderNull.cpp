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
        TakeSeen(scene);
        seenTaken = true;
    }
    views.push_back({camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), camera.CullingMask()});
    draws.push_back(std::move(draw));
    culled = false;
}

// An entry is kept for the same live renderer on the same transform with the same pose stamp: a
// renderer's object, and so its transform, never changes, and the stamp moves with every change of the
// world pose read with it (its own pose, an ancestor's, a new parent).
void NullRenderBackend::TakeSeen(const RenderSystem& scene) {
    std::size_t n = 0;
    scene.EnabledRenderers().ForEach([&](Renderer* renderer) {
        const Mesh* mesh = renderer->GetMesh().get();
        if (!mesh) return;
        if (n == seen.size()) seen.emplace_back();
        SeenRenderer& entry = seen[n++];
        const SceneObject* owner = renderer->Owner();
        const Transform* transform = owner->GetTransform();
        const bool same = entry.transform == transform && entry.poseStamp == transform->PoseStamp() &&
                          entry.renderer.Get() == renderer;
        if (!same) {
            if (entry.renderer.Get() != renderer) entry.renderer = Ref<Renderer>(renderer);
            entry.transform = transform;
            entry.localToWorld = transform->LocalToWorldMatrix();
            // Read after the pose: it stays the same only while the pose read above does.
            entry.poseStamp = transform->PoseStamp();
        }
        entry.boundsMin = mesh->BoundsMin();
        entry.boundsMax = mesh->BoundsMax();
        entry.layer = owner->Layer();
    });
    seenCount = n;
}

void NullRenderBackend::Cull() const {
    if (culled) return;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const DrawView& view = views[i];
        for (std::size_t k = 0; k < seenCount; ++k) {
            const SeenRenderer& r = seen[k];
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
    // Pre-increment makes the first handle 1, leaving 0 to mean none.
    texture.SetBackendHandle(++nextHandle);
    return true;
}

void NullRenderBackend::ReleaseRenderTexture(RenderTexture& texture) {
    // A handle already 0 was not counted, so a repeated release leaves the count alone.
    if (texture.BackendHandle() != 0) --liveRenderTextures;
    texture.SetBackendHandle(0);
}

void NullRenderBackend::DisplayModeRequested(const Resolution& /*resolution*/, FullScreenMode /*mode*/) {
    ++displayModeRequests;
}

}  // namespace Engine
