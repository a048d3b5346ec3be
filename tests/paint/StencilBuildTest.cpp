// The stencil pictures built from the current pattern or sticker: the delayed first build, the
// pattern stencil at both scales and under the mirrors, sticker copies by the numbered slider,
// and moving the stencil.
#include <gtest/gtest.h>

#include "core/SliderNumber.h"
#include "paint/StencilGuide.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "tests/paint/PaintScene.h"

namespace painttest {
namespace {

const eng::Color32 kBlue{0, 0, 255, 255};
const eng::Color32 kOpen{0, 255, 0, 0};
const eng::Color32 kBandClosed{0, 255, 0, 255};

// Opaque in the left 40 columns and the bottom 20 rows: unlike itself under either mirror.
bool PatternOpaque(int x, int y) { return x < 40 || y < 20; }

eng::SpritePtr Pattern() {
  return MakeSprite(128, [](int x, int y) { return PatternOpaque(x, y) ? kWhite : eng::Color32{}; }, "Pattern_1");
}

// The pattern stencil's pixel at (x, y): 8 x scale copies of the scaled, mirrored pattern in
// band 0, holes (alpha 0) where the pattern is opaque; the closed base picture above the band.
eng::Color32 ExpectedPattern(int x, int y, int scale, int rx, int ry) {
  const int band = kTex / (8 * scale), half = 64 / scale;
  if (y >= band) return kClosed;
  const int bx = scale == 1 ? x % 128 : ((x - (64 - half)) % (2 * half) + 2 * half) % (2 * half);
  const int sx = rx == -1 ? 127 - scale * bx : scale * bx;
  const int sy = ry == -1 ? 127 - scale * y : scale * y;
  return PatternOpaque(sx, sy) ? kOpen : kBandClosed;
}

class StencilBuildTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    SceneOptions o;
    o.picture = Pattern();
    LoadScene(o);
  }
  // Counts pixels of rows 0 .. 159 that differ from the expectation.
  int Mismatches(int scale, int rx, int ry) const {
    int bad = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < kTex; ++x)
        if (stencil->arrayFarbe.GetColor(x, y) != ExpectedPattern(x, y, scale, rx, ry)) ++bad;
    return bad;
  }
  eng::Slider* AddCountSlider(float value) {
    auto* go = eng::GameObject::Create("SlideNumEmoticon");
    auto* slider = go->AddComponent<eng::Slider>();
    slider->minValue = 1;
    slider->maxValue = 8;
    slider->SetValueWithoutNotify(value);
    app->slideNumEmoticon = go->AddComponent<SliderNumber>();
    return slider;
  }
};

TEST_F(StencilBuildTest, FirstBuildWaitsForTheBrushThenThePicture) {
  RunFor(0.25f);
  EXPECT_EQ(stencil->arrayCetkice.size(), 0u);
  EXPECT_EQ(stencil->arrayFarbe.size(), 0u);
  EXPECT_EQ(stencil->GetColorStencil(10, 10), eng::Color32(0, 0, 0, 255));  // closed until built
  RunFor(0.1f);  // 0.35 s
  EXPECT_EQ(stencil->arrayCetkice.size(), 128u * 128u);
  EXPECT_EQ(stencil->sizeBrush, 64);
  EXPECT_EQ(stencil->arrayFarbe.size(), 0u);
  RunFor(0.1f);  // 0.45 s
  ASSERT_EQ(stencil->arrayFarbe.size(), size_t(kTex) * kTex);
  EXPECT_EQ(Mismatches(1, 1, 1), 0);
  EXPECT_EQ(stencil->eggMaterial->GetTexture("_MainTex"), stencil->tex);
  PixelVector guide;
  stencil_guide::PatternOutline(stencil->arrayFarbe, guide);
  EXPECT_EQ(stencil->tex->GetPixels32(), guide) << "the surface shows the picture's outline";
}

TEST_F(StencilBuildTest, PatternStencilAtEachScaleAndMirror) {
  WaitForStencil();
  struct Case { int scale, rx, ry; };
  const Case cases[] = {{1, 1, 1}, {2, 1, 1}, {1, -1, 1}, {1, 1, -1}, {2, -1, -1}, {1, 1, 1}};
  for (const Case& c : cases) {
    Farbanje::scaleTex = c.scale;
    Farbanje::rotateTexX = c.rx;
    Farbanje::rotateTexY = c.ry;
    farbanje->RefreshPattern();
    EXPECT_EQ(stencil->sizeBrush, 64 / c.scale);
    EXPECT_EQ(Mismatches(c.scale, c.rx, c.ry), 0) << "scale " << c.scale << " mirrors " << c.rx << "," << c.ry;
    PixelVector guide;
    stencil_guide::PatternOutline(stencil->arrayFarbe, guide);
    EXPECT_EQ(stencil->tex->GetPixels32(), guide);
  }
}

TEST_F(StencilBuildTest, ChoosingAPatternRebuildsFromTheBasePicture) {
  WaitForStencil();
  farbanje->SetPatternSprite(MakeSprite(128, [](int, int) { return kWhite; }, "Full"));
  EXPECT_EQ(stencil->arrayFarbe.GetColor(100, 100), kOpen);
  farbanje->SetPatternSprite(Pattern());
  EXPECT_EQ(Mismatches(1, 1, 1), 0);  // nothing of the earlier picture is left
}

TEST_F(StencilBuildTest, StickerCopiesFollowTheNumberedSlider) {
  WaitForStencil();
  eng::Slider* slider = AddCountSlider(5);
  Step();  // the numbered slider subscribes before its first frame
  farbanje->SetStickerSprite(MakeSprite(128, [](int, int) { return kBlue; }, "Sticker_1"));
  for (int centre : {64, 268, 472, 676, 880}) {
    EXPECT_EQ(stencil->arrayFarbe.GetColor(centre, 64), kBlue) << centre;
    EXPECT_EQ(stencil->arrayFarbe.GetColor(centre - 64, 127), kBlue) << centre;
    EXPECT_EQ(stencil->arrayFarbe.GetColor(centre + 86, 64), kClosed) << centre;  // the gap
  }
  EXPECT_EQ(stencil->arrayFarbe.GetColor(64, 128), kClosed);  // no green band on a sticker stencil

  // Moving the slider rebuilds the sticker stencil; 3 on the slider means one copy.
  slider->SetValue(3);
  EXPECT_EQ(stencil->arrayFarbe.GetColor(64, 64), kBlue);
  EXPECT_EQ(stencil->arrayFarbe.GetColor(64 + 341, 64), kClosed);
  EXPECT_EQ(stencil->arrayFarbe.GetColor(268, 64), kClosed);
}

TEST_F(StencilBuildTest, SliderValueGivesTheRepeatCount) {
  eng::Slider* slider = AddCountSlider(1);
  struct Case { float value; int count; };
  const Case cases[] = {{1, 1}, {2, 2}, {2.5f, 2}, {3, 1}, {3.4f, 1}, {3.5f, 4}, {5, 5}, {8, 8}};
  for (const Case& c : cases) {
    slider->SetValueWithoutNotify(c.value);
    EXPECT_EQ(app->slideNumEmoticon->GetSliderValue(), c.count) << c.value;
  }
  auto* bare = eng::GameObject::Create("NoSlider")->AddComponent<SliderNumber>();
  EXPECT_EQ(bare->GetSliderValue(), 8);
}

TEST_F(StencilBuildTest, StepImagesLightUpToTheCountAndShowTheSticker) {
  auto* go = eng::GameObject::Create("SlideNumEmoticon");
  auto* slider = go->AddComponent<eng::Slider>();
  slider->maxValue = 8;
  auto* panel = eng::GameObject::Create("Panel", eng::GameObject::Create("Fill Area", go));
  std::vector<eng::Image*> steps;
  for (int i = 1; i <= 8; ++i)
    steps.push_back(eng::GameObject::Create("Image_" + std::to_string(i), panel)->AddComponent<eng::Image>());
  auto* number = go->AddComponent<SliderNumber>();
  Step();
  slider->SetValueWithoutNotify(4.6f);
  number->OnSliderValueChange();
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(steps[i - 1]->color, i <= 5 ? eng::Color::white() : eng::Color(0.5f, 0.5f, 0.5f, 1)) << i;
  eng::SpritePtr sticker = MakeSprite(8, [](int, int) { return kBlue; }, "Sticker_2");
  number->SetStickerSprite(sticker);
  for (eng::Image* step : steps) EXPECT_EQ(step->sprite, sticker);
}

TEST_F(StencilBuildTest, MovingTheStencilShiftsWhatTheBrushReads) {
  WaitForStencil();
  auto* sliderObject = eng::GameObject::Create("SlidePatternV");
  auto* slider = sliderObject->AddComponent<eng::Slider>();
  slider->SetValueWithoutNotify(0.25f);
  stencil->SetVerticalPosition(slider);
  EXPECT_EQ(stencil->eggMaterial->GetTextureOffset("_MainTex"), eng::Vector2(0, 0.25f));
  // Egg row 800 reads stencil row (800 + 256) % 1024 = 32, inside the open band.
  EXPECT_EQ(stencil->GetColorStencil(10, 800), kOpen);
  EXPECT_EQ(stencil->GetColorStencil(10, 0), kClosed);  // stencil row 256
  slider->SetValueWithoutNotify(0.5f);
  stencil->SetHorizontalPosition(slider);
  EXPECT_EQ(stencil->GetOffset(), eng::Vector2(0.5f, 0.25f));
  // Column 700 reads (700 + 512) % 1024 = 188: column 60 of a pattern copy, closed above row 19.
  EXPECT_EQ(stencil->GetColorStencil(700, 800), kBandClosed);
  EXPECT_EQ(stencil->GetColorStencil(700 - 40, 800), kOpen);  // column 20 of the copy
}

}  // namespace
}  // namespace painttest
