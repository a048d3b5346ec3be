// The recorded stroke (tests/support/recorded-stroke.txt), replayed on the egg through the frame
// loop: it paints its texels and their copies around the egg and nothing far from them, exactly
// what stamping its samples straight into the engine paints, and one undo takes all of it back.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/paint/PaintScene.h"
#include "tests/support/PixelDifference.h"
#include "tests/support/RecordedStroke.h"

namespace painttest {
namespace {

class RecordedStrokeTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    std::string error;
    std::optional<eggtest::RecordedStroke> read = eggtest::ReadRecordedStroke(eggtest::RecordedStrokePath(), error);
    ASSERT_TRUE(read) << error;
    stroke = *read;
    ASSERT_EQ(stroke.textureSide, kTex);
    LoadScene();
    WaitForStencil();
    // The controller gives the brush the catalogue's first colour a second after the start: the
    // stroke comes after that, in kPaint.
    while (eng::World::Get().time() < 1.1) Step();
    farbanje->SetBrushColor(kPaint);
    farbanje->SetFreePaint();
  }

  // Each sample through the input path, a frame each, over the same texel of this scene's egg.
  void Replay() {
    for (const eggtest::StrokeSample& s : stroke.samples) {
      eng::Input::Queue(eggtest::OnDecoratingEggEvent(s));
      Step();
    }
    Step();
  }

  eggtest::RecordedStroke stroke;
};

TEST_F(RecordedStrokeTest, PaintsItsTexelsAndTheirCopiesAndNothingFarFromThem) {
  const PixelVector before = Snapshot();
  Replay();
  int onEgg = 0;
  for (const eggtest::StrokeSample& s : stroke.samples) {
    if (!s.texel) continue;
    ++onEgg;
    for (int copy = 0; copy < 8; ++copy) {
      const int x = (s.texel->x + copy * kTex / 8) % kTex;
      ASSERT_EQ(Shown(x, s.texel->y), kPaint) << "texel " << x << ", " << s.texel->y;
    }
  }
  ASSERT_GT(onEgg, 20) << "the recording crosses the egg";

  // Rows beyond the brush's reach of every sample keep the white egg.
  int lowest = kTex, highest = 0;
  for (const eggtest::StrokeSample& s : stroke.samples)
    if (s.texel) lowest = std::min(lowest, s.texel->y), highest = std::max(highest, s.texel->y);
  const int reach = farbanje->poludimenzija + 1;
  for (int y : {lowest - reach - 1, highest + reach + 1, 0, kTex - 1})
    for (int x = 0; x < kTex; x += 7) ASSERT_EQ(Pixel(x, y), kWhite) << x << ", " << y;
  EXPECT_GT(eggtest::DifferingPixels(before, Snapshot()), 0);
}

TEST_F(RecordedStrokeTest, TheFrameLoopPaintsWhatItsStampsPaintAndOneUndoTakesItBack) {
  const PixelVector white = Snapshot();
  Replay();
  const PixelVector painted = Snapshot();
  ASSERT_GT(eggtest::DifferingPixels(white, painted), 0);
  ASSERT_EQ(farbanje->history().UndoSteps(), 1) << "the whole stroke is one step";
  farbanje->Undo();
  ASSERT_EQ(eggtest::DifferingPixels(white, Snapshot()), 0);

  eggtest::StampRecordedStroke(*farbanje, stroke);
  EXPECT_EQ(eggtest::DifferingPixels(painted, Snapshot()), 0)
      << "every sample reached the engine and stamped the same path";
  for (int y = 0; y < kTex; y += 3)
    for (int x = 0; x < kTex; x += 3) ASSERT_EQ(Shown(x, y), Pixel(x, y)) << "uploaded, at " << x << ", " << y;
}

}  // namespace
}  // namespace painttest
