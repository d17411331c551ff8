#pragma once
// Gives its rectangle the aspect ratio of the texture it shows, keeping the rectangle's diagonal: every
// frame, with k = |rectangle size| / |(texture width, texture height)|, the size becomes k x the texture's
// size. The texture is the raw image's, else the image sprite's texture; the rectangle is the image's
// object's when there is an image, else the raw image's.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quenra::Vexhold {

class ImageSizeFitter : public Engine::Component {
public:
    template <class V>
    void Fields(V&) {}

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::RawImage> rawImage;
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Engine::Texture> texture;
    Engine::Ref<Engine::RectTransform> rectTransform;
};

}  // namespace Quenra::Vexhold
