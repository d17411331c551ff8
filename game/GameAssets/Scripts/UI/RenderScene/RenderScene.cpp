/*
 * Points the preview scene's camera at a given texture, or logs an error and changes nothing when
 * no camera is set.
 */
#include "GameAssets/Scripts/UI/RenderScene/RenderScene.h"

#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::RenderScene)

namespace Morvent {

void RenderScene::SetRenderTexture(std::shared_ptr<Engine::RenderTexture> texture) {
    if (!sceneCamera) {
        Engine::Log::Error(Name() + ": the preview scene has no sceneCamera; set it in the template.");
        return;
    }
    sceneCamera->SetTargetTexture(std::move(texture));
}

}  // namespace Morvent
