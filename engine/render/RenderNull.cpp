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

// Whether some of the renderer's mesh bounds may lie inside the camera's view volume: false only when all
// eight corners lie beyond one of its six planes (conservative, as a GPU's clipping is).
bool InViewVolume(const Renderer& renderer, const Matrix4x4& viewProjection) {
    const Mesh& mesh = *renderer.GetMesh();
    const Vector3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    const Matrix4x4 mvp = viewProjection * renderer.GetTransform()->LocalToWorldMatrix();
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
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    for (Renderer* renderer : scene.Renderers()) {
        if (renderer->GetMesh() && camera.DrawsLayer(renderer->Owner()->Layer()) &&
            InViewVolume(*renderer, viewProjection)) {
            draw.renderers.emplace_back(renderer);
        }
    }
    draws.push_back(std::move(draw));
}

std::vector<Renderer*> NullRenderBackend::DrawnInto(const RenderTexture* texture) const {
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
