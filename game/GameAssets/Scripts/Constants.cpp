/*
 * Divides the current screen size by the reference in floating point: a width of 1280 gives about
 * 0.667, where integer division would give 0.
 */
#include "GameAssets/Scripts/Constants.h"

#include "engine/render/Screen.h"

namespace Morvent {

float Constants::ScreenWidthAspect() {
    return static_cast<float>(Engine::Screen::Width()) / static_cast<float>(ScreenReferenceWidth);
}

float Constants::ScreenHeightAspect() {
    return static_cast<float>(Engine::Screen::Height()) / static_cast<float>(ScreenReferenceHeight);
}

}  // namespace Morvent
