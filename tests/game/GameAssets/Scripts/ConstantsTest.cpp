// The screen's ratios to the UI reference size.

#include "GameAssets/Scripts/Constants.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"

// The expected ratios imply a reference size of 1920 x 1080: 960 / 1920 = 0.5 and 2160 / 1080 = 2.
// The screen size is global, so the old one is restored.
TEST(Constants, TheAspectsAreTheScreenSizeOverTheReferenceSize) {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    Engine::Screen::SetSize(960, 2160);
    EXPECT_FLOAT_EQ(Morvent::Constants::ScreenWidthAspect(), 0.5f);
    EXPECT_FLOAT_EQ(Morvent::Constants::ScreenHeightAspect(), 2.0f);
    Engine::Screen::SetSize(width, height);
}
