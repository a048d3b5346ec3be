// Free painting ("no pattern") and the stencil's guide: with no pattern the brush paints anywhere
// on the egg in its copies around it; with a pattern the surface shows a soft outline round the
// holes and lets the egg's own colours through everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "paint/StencilGuide.h"
#include "tests/paint/PaintScene.h"

namespace painttest {
namespace {

class FreePaintTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    WaitForStencil();
  }
  void Dab(int x, int y) {
    Press(ScreenOf(x, y));
    Step();
    Release(ScreenOf(x, y));
    Step();
  }
};

TEST_F(FreePaintTest, NoPatternOpensTheWholeEggAndAPatternClosesItAgain) {
  // The band's stencil keeps a press high on the egg out.
  Dab(300, 600);
  ASSERT_EQ(Pixel(300, 600), kWhite);

  farbanje->SetFreePaint();
  Dab(300, 600);
  EXPECT_EQ(Pixel(300, 600), kPaint);
  EXPECT_EQ(Pixel(300 + kTex / 8, 600), kPaint) << "the copies around the egg";
  EXPECT_EQ(Shown(300, 600), kPaint);

  // Mirrors and scale rebuild the stencil: it stays open. So does the way back from stickers.
  farbanje->RefreshPattern();
  farbanje->RefreshSticker();
  farbanje->SetPatternSprite(farbanje->testSprite);
  ASSERT_FALSE(farbanje->isFreePaint);
  Dab(300, 800);
  EXPECT_EQ(Pixel(300, 800), kWhite) << "a chosen pattern closes the egg outside its band again";

  farbanje->SetFreePaint();
  Farbanje::scaleTex = 2;
  farbanje->RefreshPattern();
  Dab(200, 900);
  Farbanje::scaleTex = 1;
  EXPECT_EQ(Pixel(200, 900), kPaint);
  EXPECT_EQ(Pixel(200 + kTex / 16, 900), kPaint) << "16 copies at scale 2";
}

TEST_F(FreePaintTest, TheFreeStencilShowsNothingOverTheEgg) {
  farbanje->SetFreePaint();
  for (const eng::Color32& p : stencil->tex->GetPixels32()) ASSERT_EQ(p.a, 0);
}

// The guide of a picture: a hole at columns 10..19 of rows 0..9 in a closed 32 x 32 picture.
TEST(StencilGuide, APatternShowsAsRingsAroundItsHolesAndTransparentElsewhere) {
  PixelArray picture;
  picture.SetArray(32, std::make_shared<PixelVector>(32 * 32, eng::Color32{0, 255, 0, 255}));
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) picture.SetColor(x, y, eng::Color32{0, 255, 0, 0});
  PixelVector out;
  stencil_guide::PatternOutline(picture, out);
  auto at = [&](int x, int y) { return out[static_cast<size_t>(y) * 32 + x]; };
  EXPECT_EQ(at(15, 5).a, 0) << "the hole itself shows the egg";
  EXPECT_EQ(at(9, 5), (eng::Color32{255, 255, 255, 230})) << "a light ring next to the hole";
  EXPECT_EQ(at(8, 5).a, 140) << "then a darker one";
  EXPECT_EQ(at(7, 5).a, 50) << "fading out";
  EXPECT_EQ(at(6, 5).a, 0);
  EXPECT_EQ(at(15, 10).a, 230) << "above the hole too";
  EXPECT_EQ(at(15, 20).a, 0) << "the closed band away from the holes lets the egg show, untinted";
  EXPECT_EQ(at(0, 0).a, 0);

  // Open everywhere (free painting) or closed everywhere: nothing to outline.
  for (eng::Color32 fill : {eng::Color32{0, 0, 0, 0}, eng::Color32{255, 255, 255, 0}}) {
    picture.SetAllColors(fill);
    stencil_guide::PatternOutline(picture, out);
    for (const eng::Color32& p : out) ASSERT_EQ(p.a, 0);
  }
}

// Against the outline's definition, pixel by pixel: a closed pixel whose nearest open pixel is
// 1, 2 or 3 steps away (eight neighbours; rows wrap around the egg, the bottom and top do not)
// takes ring 1, 2 or 3. Widths below, at and past the eight-pixel steps of the fast passes.
TEST(StencilGuide, OutlineRingsMatchTheirDistanceFromTheHoles) {
  const eng::Color32 rings[] = {{255, 255, 255, 230}, {60, 50, 70, 140}, {60, 50, 70, 50}};
  for (int w : {1, 2, 3, 9, 16, 37}) {
    const int h = 11;
    PixelArray picture;
    picture.SetArray(w, std::make_shared<PixelVector>(static_cast<size_t>(w) * h, eng::Color32{255, 0, 0, 255}));
    unsigned seed = 7u + static_cast<unsigned>(w);
    auto open = [&](int x, int y) { return picture.GetColor(x, y).a < 128; };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 9 == 0) picture.SetColor(x, y, eng::Color32{0, 0, 0, 0});
      }
    picture.SetColor(0, 5, eng::Color32{0, 0, 0, 0});  // a hole on the seam
    PixelVector out;
    stencil_guide::PatternOutline(picture, out);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int nearest = 99;
        for (int dy = -3; dy <= 3; ++dy)
          for (int dx = -3; dx <= 3; ++dx) {
            const int yy = y + dy, xx = ((x + dx) % w + w) % w;
            if (yy >= 0 && yy < h && open(xx, yy)) nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
          }
        const eng::Color32 want = open(x, y) || nearest > 3 ? eng::Color32{0, 0, 0, 0} : rings[nearest - 1];
        ASSERT_EQ(out[static_cast<size_t>(y) * w + x], want) << "width " << w << " at " << x << "," << y;
      }
  }
}

TEST(StencilGuide, StickersShowAtFortyPercent) {
  PixelArray picture;
  picture.SetArray(2, std::make_shared<PixelVector>(PixelVector{{250, 10, 10, 255}, {0, 0, 0, 0}, {1, 2, 3, 128}, {255, 255, 255, 0}}));
  PixelVector out;
  stencil_guide::StickerPreview(picture, out);
  EXPECT_EQ(out[0], (eng::Color32{250, 10, 10, 102}));
  EXPECT_EQ(out[1].a, 0);
  EXPECT_EQ(out[2], (eng::Color32{1, 2, 3, 51}));
}

}  // namespace
}  // namespace painttest
