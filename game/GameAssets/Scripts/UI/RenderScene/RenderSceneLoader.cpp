/*
 * Ties a live preview to the enabled time of its component. OnEnable makes a texture, shows it in
 * the image, then creates the preview instance and lets its camera draw into that texture.
 * OnDisable undoes all of it, so the next enabling starts with a new texture and a new instance.
 */
#include "GameAssets/Scripts/UI/RenderScene/RenderSceneLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::RenderSceneLoader)

namespace Morvent {

namespace {

constexpr int kDepthBits = 16;

}  // namespace

void RenderSceneLoader::OnEnable() {
    renderTexture = std::make_shared<Engine::RenderTexture>(resolution.x, resolution.y, kDepthBits,
                                                            Engine::RenderTextureFormat::ARGB32);
    // A failed creation is only logged; the image and the instance are still set up, and OnDisable
    // cleans them up as usual.
    if (!renderTexture->Create()) {
        Engine::Log::Error(Name() + ": the preview's " + std::to_string(renderTexture->Width()) + " x " +
                           std::to_string(renderTexture->Height()) +
                           " render texture could not be made on the device; the preview stays empty.");
    }
    if (rawImage) {
        rawImage->SetTexture(renderTexture);
    } else {
        Engine::Log::Error(Name() + ": the preview loader has no rawImage; set it in the template.");
    }
    if (!renderSceneTemplate) {
        Engine::Log::Error(Name() + ": the preview loader has no renderSceneTemplate; nothing is drawn.");
        return;
    }
    Engine::SceneObject* copy = Engine::Instantiate(renderSceneTemplate);
    if (copy == nullptr) return;
    Engine::Transform* transform = copy->GetTransform();
    // Added to the template's own position, not put in its place: a template at x = 5 with an
    // offset of 100 lands at x = 105.
    transform->SetPosition(transform->Position() + Engine::Vector3(offset, 0, 0));
    renderScene = copy->GetComponent<RenderScene>();
    if (!renderScene) {
        Engine::Log::Error(Name() + ": the preview template '" + renderSceneTemplate->Source() +
                           "' has no RenderScene on its root; nothing is drawn.");
        // OnDisable finds the instance only through renderScene, which is empty here, so the copy
        // has to be destroyed now or it would stay in the scene.
        Engine::Destroy(copy);
        return;
    }
    renderScene->SetRenderTexture(renderTexture);
}

void RenderSceneLoader::OnDisable() {
    // The image lets go of the texture before its release, so it is not left showing a released
    // one.
    if (rawImage) rawImage->SetTexture(nullptr);
    if (renderTexture) renderTexture->Release();
    renderTexture.reset();
    // An instance that is already gone or marked is not destroyed a second time.
    if (RenderScene* scene = renderScene.Get(); scene != nullptr && !scene->Owner()->IsMarked()) {
        Engine::Destroy(scene->Owner());
    }
    renderScene.Reset();
}

}  // namespace Morvent
