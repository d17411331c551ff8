// The geometry of sliced images: nine parts cut by the sprite's border, the corners keeping their pixel
// size, the edges stretched along one axis and the centre along both, each showing its own part of the
// sprite's rectangle in the texture.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/support/WorldFixture.h"

using Engine::Image;
using Engine::Rect;
using Engine::Sprite;
using Engine::SpriteBorder;

namespace {

// A 40 x 20 sprite cut at (20, 10) out of a 100 x 50 texture, with borders 4 left, 2 bottom, 6 right and
// 8 top pixels.
std::shared_ptr<Sprite> FramedSprite() {
    return std::make_shared<Sprite>(std::make_shared<Engine::Texture>(100, 50), Rect(20, 10, 40, 20),
                                    Engine::Vector2{0.5f, 0.5f}, SpriteBorder{4, 2, 6, 8});
}

void ExpectRect(const Rect& actual, const Rect& expected, const char* what, size_t index) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what << " of part " << index;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what << " of part " << index;
    EXPECT_NEAR(actual.width, expected.width, 1e-5f) << what << " of part " << index;
    EXPECT_NEAR(actual.height, expected.height, 1e-5f) << what << " of part " << index;
}

void ExpectQuads(const std::vector<Image::Quad>& actual, const std::vector<Image::Quad>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ExpectRect(actual[i].position, expected[i].position, "position", i);
        ExpectRect(actual[i].uv, expected[i].uv, "uv", i);
    }
}

class SlicedImage : public WorldTest {
protected:
    Image* MakeImage(std::shared_ptr<Sprite> sprite) {
        auto* image = Engine::SceneObject::Create("Image")->AddComponent<Image>();
        image->SetType(Image::ImageType::Sliced);
        image->SetSprite(std::move(sprite));
        return image;
    }
};

// Texture coordinates of the sprite's columns (pixels 20, 24, 54, 60 of 100) and rows (10, 12, 22, 30
// of 50).
constexpr float u0 = 0.20f, u1 = 0.24f, u2 = 0.54f, u3 = 0.60f;
constexpr float v0 = 0.20f, v1 = 0.24f, v2 = 0.44f, v3 = 0.60f;

}  // namespace

TEST_F(SlicedImage, CornersKeepTheirSizeEdgesStretchOnOneAxisAndTheCentreOnBoth) {
    Image* image = MakeImage(FramedSprite());
    // A rectangle of 200 x 100 whose lower-left corner is at (-100, -50).
    const std::vector<Image::Quad> quads = image->SlicedQuads(Rect(-100, -50, 200, 100));
    ExpectQuads(quads, {
                           // Bottom row: 2 high.
                           {Rect(-100, -50, 4, 2), Rect::MinMaxRect(u0, v0, u1, v1)},
                           {Rect(-96, -50, 190, 2), Rect::MinMaxRect(u1, v0, u2, v1)},
                           {Rect(94, -50, 6, 2), Rect::MinMaxRect(u2, v0, u3, v1)},
                           // Middle row: 100 - 2 - 8 high.
                           {Rect(-100, -48, 4, 90), Rect::MinMaxRect(u0, v1, u1, v2)},
                           {Rect(-96, -48, 190, 90), Rect::MinMaxRect(u1, v1, u2, v2)},
                           {Rect(94, -48, 6, 90), Rect::MinMaxRect(u2, v1, u3, v2)},
                           // Top row: 8 high.
                           {Rect(-100, 42, 4, 8), Rect::MinMaxRect(u0, v2, u1, v3)},
                           {Rect(-96, 42, 190, 8), Rect::MinMaxRect(u1, v2, u2, v3)},
                           {Rect(94, 42, 6, 8), Rect::MinMaxRect(u2, v2, u3, v3)},
                       });
}

TEST_F(SlicedImage, WithoutFillCenterTheMiddlePartIsLeftOut) {
    Image* image = MakeImage(FramedSprite());
    image->SetFillCenter(false);
    const std::vector<Image::Quad> quads = image->SlicedQuads(Rect(0, 0, 200, 100));
    ASSERT_EQ(quads.size(), 8u);
    for (const Image::Quad& q : quads) {
        EXPECT_FALSE(q.position.x == 4 && q.position.y == 2) << "the centre part is drawn";
    }
}

TEST_F(SlicedImage, BordersLargerThanTheRectangleShrinkInProportionAndEmptyPartsGo) {
    Image* image = MakeImage(FramedSprite());
    // 5 wide against borders of 4 + 6: the left border gets 2, the right one 3, and no middle column.
    // 10 high against 2 + 8 exactly: no middle row.
    const std::vector<Image::Quad> quads = image->SlicedQuads(Rect(0, 0, 5, 10));
    ExpectQuads(quads, {
                           {Rect(0, 0, 2, 2), Rect::MinMaxRect(u0, v0, u1, v1)},
                           {Rect(2, 0, 3, 2), Rect::MinMaxRect(u2, v0, u3, v1)},
                           {Rect(0, 2, 2, 8), Rect::MinMaxRect(u0, v2, u1, v3)},
                           {Rect(2, 2, 3, 8), Rect::MinMaxRect(u2, v2, u3, v3)},
                       });
}

TEST_F(SlicedImage, ASpriteWithoutABorderOrNoSpriteDrawsOneWholeQuad) {
    auto plain = std::make_shared<Sprite>(std::make_shared<Engine::Texture>(100, 50), Rect(20, 10, 40, 20));
    ExpectQuads(MakeImage(plain)->SlicedQuads(Rect(0, 0, 300, 30)),
                {{Rect(0, 0, 300, 30), Rect::MinMaxRect(u0, v0, u3, v3)}});
    ExpectQuads(MakeImage(nullptr)->SlicedQuads(Rect(0, 0, 300, 30)),
                {{Rect(0, 0, 300, 30), Rect(0, 0, 1, 1)}});
}
