/*
 * Chooses the sprite afresh on each call and stores no flag; without an image the call does
 * nothing.
 */
#include "GameAssets/Scripts/UI/ImageStateSwitcher.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::ImageStateSwitcher)

namespace Morvent::UI {

void ImageStateSwitcher::SetActive(bool value) {
    if (image) image->SetSprite(value ? activeSprite : inactiveSprite);
}

}  // namespace Morvent::UI
