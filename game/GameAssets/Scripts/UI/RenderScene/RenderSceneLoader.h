#pragma once
// The view of a screen that shows a live preview scene. While enabled it owns a render texture of
// `resolution` pixels (16-bit depth, 32-bit colour) shown in `rawImage`, and an instance of
// `renderSceneTemplate` in the active scene, placed at the template's position moved by `offset` along
// world X, whose camera draws into that texture. Disabling clears the picture, releases the texture and
// destroys the instance when it still exists. Each loader therefore gets a preview of its own; loaders
// that can be on screen together need offsets far enough apart that their cameras never see each other.

#include <memory>

#include "GameAssets/Scripts/UI/RenderScene/RenderScene.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/Image.h"

namespace Morvent {

class RenderSceneLoader : public Engine::Component {
public:
    RenderSceneLoader() { SkipFrameCalls(); }

    // The preview instance while the loader is enabled, else nullptr.
    RenderScene* GetRenderScene() const { return renderScene.Get(); }
    // The texture while the loader is enabled, else nullptr.
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return renderTexture; }

    template <class V>
    void Fields(V& v) {
        v("rawImage", rawImage);
        v("renderSceneTemplate", renderSceneTemplate);
        v("resolution", resolution);
        v("offset", offset);
    }

    // Authored.
    Engine::Ref<Engine::RawImage> rawImage;                       // shows the texture
    std::shared_ptr<Engine::ObjectTemplate> renderSceneTemplate;  // root carries a RenderScene
    Engine::Vector2Int resolution{512, 512};                      // texture size, pixels
    float offset = 0;                                             // world units along X

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Runtime, not saved.
    Engine::Ref<RenderScene> renderScene;
    std::shared_ptr<Engine::RenderTexture> renderTexture;
};

}  // namespace Morvent
