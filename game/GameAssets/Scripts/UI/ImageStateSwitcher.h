#pragma once
// Shows one of two pictures in an image by a flag.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Morvent::UI {

class ImageStateSwitcher : public Engine::Component {
public:
    ImageStateSwitcher() { SkipFrameCalls(); }

    // activeSprite (true) or inactiveSprite (false) in `image`.
    void SetActive(bool value);

    template <class V>
    void Fields(V& v) {
        v("image", image);
        v("activeSprite", activeSprite);
        v("inactiveSprite", inactiveSprite);
    }

private:
    // Authored.
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Engine::Sprite> activeSprite;
    std::shared_ptr<Engine::Sprite> inactiveSprite;
};

}  // namespace Morvent::UI
