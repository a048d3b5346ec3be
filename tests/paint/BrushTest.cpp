// Brushes: the falloff curve, the parametric disc built from it, the picture brush copied from a
// sprite and the texture brush sampled from it at the pattern scale and mirrored.
#include <gtest/gtest.h>

#include "platform/math/AnimationCurve.h"
#include "tests/paint/PaintRig.h"
#include "tests/support/EngineFixture.h"

using namespace painttest;
using eng::AnimationCurve;
using eng::Keyframe;
using eng::LogCapture;

namespace {

TEST(FalloffCurve, HermiteThroughTheKeysHoldingTheEndValues) {
  const AnimationCurve def = Farbanje::DefaultFalloff();
  // Flat tangents: each span is v0 + (v1 - v0) * (3u^2 - 2u^3).
  struct Case { float t, value; } flat[] = {
      {-3.0f, 1.0f}, {0.0f, 1.0f}, {0.25f, 0.9f}, {0.5f, 0.8f}, {0.75f, 0.4f}, {1.0f, 0.0f}, {1.5f, 0.0f},
      {0.1f, 0.9792f},  // u = 0.2 in the first span
  };
  for (const Case& c : flat) EXPECT_NEAR(def.Evaluate(c.t), c.value, 1e-6f) << c.t;

  // Tangents count, scaled by the span's length: keys (0, 0, out 1) and (2, 0, in -1).
  const AnimationCurve bump({{0, 0, 0, 1}, {2, 0, -1, 0}});
  EXPECT_NEAR(bump.Evaluate(1.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(bump.Evaluate(0.5f), 0.375f, 1e-6f);
  EXPECT_EQ(bump.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(bump.Evaluate(9.0f), 0.0f);

  // Keys given out of order are sorted; one key is a constant; no keys read 0.
  const AnimationCurve shuffled({{1, 0, 0, 0}, {0, 1, 0, 0}, {0.5f, 0.8f, 0, 0}});
  EXPECT_NEAR(shuffled.Evaluate(0.25f), 0.9f, 1e-6f);
  EXPECT_EQ(AnimationCurve({{0.3f, 0.7f, 0, 0}}).Evaluate(5.0f), 0.7f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

class BrushTest : public eggtest::EngineTest {
 protected:
  PaintRig rig;
};

TEST_F(BrushTest, ParametricDiscAlphaFollowsTheFalloff) {
  rig.Build(64);
  const Color32 colour{7, 8, 9, 1};
  PixelArray brush;
  int s = 20;
  rig.farbanje->SetCetkicu(brush, s, colour, true);
  EXPECT_EQ(s, 20) << "the half-size is not changed";
  ASSERT_EQ(brush.n, 41);
  // Offsets (dx, dy) from the centre and the alpha there: v = (dx^2 + dy^2) / 400.
  struct Case { int dx, dy, alpha; } cases[] = {
      {0, 0, 255},    // v = 0
      {10, 10, 204},  // v = 0.5: 0.8 * 255 truncated
      {17, 10, 1},    // squared distance 389: just inside
      {14, 14, 0},    // 392: outside the disc
      {20, 0, 0},     // v = 1
      {20, 20, 0},    // the corner, v = 2: the curve holds 0
  };
  for (const Case& c : cases)
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        const Color32 p = brush.GetColor(20 + sx * c.dx, 20 + sy * c.dy);
        EXPECT_EQ(p, (Color32{7, 8, 9, static_cast<uint8_t>(c.alpha)})) << c.dx * sx << ", " << c.dy * sy;
      }

  // Another curve gives another brush: a constant half makes the whole square half opaque.
  rig.farbanje->fallofKriva = AnimationCurve({{0, 0.5f, 0, 0}});
  rig.farbanje->SetCetkicu(brush, s, colour, true);
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x) ASSERT_EQ(brush.GetColor(x, y).a, 127) << x << ", " << y;
}

// A sheet whose pixel (x, y) is (x, y, 100, 255), for reading back where a pixel came from.
eng::TexturePtr CoordinateSheet(int w, int h) {
  auto t = std::make_shared<eng::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, Color32{uint8_t(x), uint8_t(y), 100, 255});
  t->Apply();
  return t;
}

TEST_F(BrushTest, PictureBrushCopiesTheSpritesBlockFromItsRoundedUpCorner) {
  rig.Build(64);
  LogCapture log;
  rig.farbanje->SetTeksturaCetkicu(0, eng::Sprite::Create(CoordinateSheet(12, 12), eng::Rect{2.3f, 1.0f, 5, 5}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "3, 1, 5, 5, 25"));
  ASSERT_TRUE(rig.farbanje->teksturaCetkice);
  EXPECT_EQ(rig.farbanje->teksturaCetkice->width(), 5);
  EXPECT_EQ(rig.farbanje->teksturaCetkice->GetPixel32(0, 0), (Color32{3, 1, 100, 255}));
  EXPECT_EQ(rig.farbanje->teksturaCetkice->GetPixel32(4, 2), (Color32{7, 3, 100, 255}));
  // A later sprite is copied into the same texture, which keeps its first size.
  rig.farbanje->SetTeksturaCetkicu(0, eng::Sprite::Create(CoordinateSheet(12, 12), eng::Rect{6, 6, 5, 5}));
  EXPECT_EQ(rig.farbanje->teksturaCetkice->GetPixel32(0, 0), (Color32{6, 6, 100, 255}));
}

TEST_F(BrushTest, TextureBrushIsSampledEveryScaleThPixelAndMirrored) {
  // Brush pixel (x, y) and the picture pixel (sx, sy) it must hold, three probes per case, on a
  // 5 x 5 picture (so scale 2 gives a 3 x 3 brush: columns 0, 2, 4).
  struct Probe { int x, y, sx, sy; };
  struct Case { int scale, rx, ry, width, half; Probe probes[3]; } cases[] = {
      {1, 1, 1, 5, 2, {{0, 0, 0, 0}, {4, 0, 4, 0}, {1, 3, 1, 3}}},
      {1, -1, 1, 5, 2, {{0, 0, 4, 0}, {4, 0, 0, 0}, {1, 3, 3, 3}}},
      {1, 1, -1, 5, 2, {{0, 0, 0, 4}, {4, 0, 4, 4}, {1, 3, 1, 1}}},
      {2, 1, 1, 3, 1, {{0, 0, 0, 0}, {2, 0, 4, 0}, {1, 2, 2, 4}}},
      {2, -1, -1, 3, 1, {{0, 0, 4, 4}, {2, 0, 0, 4}, {1, 2, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " mirrors " << c.rx << ", " << c.ry);
    rig.Build(64);
    rig.farbanje->SetTeksturaCetkicu(0, eng::Sprite::Create(CoordinateSheet(5, 5), eng::Rect{0, 0, 5, 5}));
    Farbanje::scaleTex = c.scale;
    Farbanje::rotateTexX = c.rx;
    Farbanje::rotateTexY = c.ry;
    PixelArray brush;
    int half = 99;
    rig.farbanje->SetCetkicu(brush, half, kRed, false);
    EXPECT_EQ(half, c.half) << "(W / scale) / 2";
    ASSERT_EQ(brush.n, c.width);
    EXPECT_EQ(brush.size(), size_t(c.width) * c.width);
    for (const Probe& p : c.probes)
      EXPECT_EQ(brush.GetColor(p.x, p.y), (Color32{uint8_t(p.sx), uint8_t(p.sy), 100, 255})) << p.x << ", " << p.y;
    Farbanje::scaleTex = 1;
    Farbanje::rotateTexX = Farbanje::rotateTexY = 1;
    eng::World::Get().Reset();
  }
}

TEST_F(BrushTest, TextureBrushStampKeepsTheColourAndTakesTheInverseAlpha) {
  rig.Build(64);
  rig.farbanje->SetTeksturaCetkicu(0, eng::Sprite::Create(CoordinateSheet(4, 4), eng::Rect{0, 0, 4, 4}));
  auto picture = std::make_shared<PixelVector>(16, Color32{0, 0, 0, 0});
  (*picture)[0] = Color32{1, 1, 1, 200};  // picture pixel (0, 0)
  rig.farbanje->teksturaCetkice->SetPixels32(*picture);
  rig.farbanje->parametarskaCetkica = false;
  rig.farbanje->UcitajCetkicu();
  EXPECT_EQ(rig.farbanje->poludimenzija, 2);
  const MyPoint at[1] = {MyPoint(10, 10)};
  rig.farbanje->NamestiListuBojaZaTexturu(at, 1, FarbanjeMode::BrushColor, rig.farbanje->arrayFarbe, 2, kRed,
                                          rig.farbanje->arrayCetkice, false, &rig.farbanje->arrayFarbeMaskaSljokice, 8);
  EXPECT_EQ(rig.Pixel(8, 8), (Color32{10, 20, 30, 55})) << "brush pixel (0, 0) lands 2 left and 2 down";
  EXPECT_EQ(rig.Pixel(9, 8), (Color32{10, 20, 30, 255}));
  EXPECT_EQ(rig.Pixel(8 + 8, 8), (Color32{10, 20, 30, 55})) << "the next copy, 64 / 8 columns on";
}

}  // namespace
