#pragma once
// The root of a small preview scene drawn by its own camera into a render texture that a screen shows
// (see RenderSceneLoader). The preview's objects and its camera sit on the preview layer, which the other
// cameras leave out, and the loader moves each instance away from the others along world X.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Morvent {

class RenderScene : public Engine::Component {
public:
    // The rendering layer of preview objects; the templates carry it, no code reads it.
    static constexpr int RenderSceneLayer = 7;

    RenderScene() { SkipFrameCalls(); }

    Engine::Camera* SceneCamera() const { return sceneCamera.Get(); }
    // Makes the preview camera draw into `texture` (nullptr: back to the screen). Logged and ignored
    // when the template names no camera.
    void SetRenderTexture(std::shared_ptr<Engine::RenderTexture> texture);

    template <class V>
    void Fields(V& v) {
        v("sceneCamera", sceneCamera);
    }

    // Authored.
    Engine::Ref<Engine::Camera> sceneCamera;  // draws only the preview layer, with a transparent clear
};

}  // namespace Morvent
