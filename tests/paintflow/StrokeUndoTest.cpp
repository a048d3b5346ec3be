// Undo of a stroke painted by pointer: the press takes the one snapshot of the stroke, its drags
// add to the same step, and undo takes the press and all drag stamps back in both textures.
#include <gtest/gtest.h>

#include "tests/paintflow/PaintScene.h"

namespace painttest {
namespace {

class StrokeUndoTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    WaitForStencil();
    Farbanje::isGlitter = true;  // so the glitter mask changes with the paint
  }
  PixelVector Glitter() const { return *farbanje->arrayFarbeMaskaSljokice.GetArray(); }
  // A stroke: a press at (x, 20), drags up to (x, 110), release.
  void Stroke(int x) {
    Press(ScreenOf(x, 20));
    Step();
    for (int y : {50, 80, 110}) {
      MoveTo(ScreenOf(x, y));
      Step();
    }
    Release(ScreenOf(x, 110));
    Step();
  }
  void ExpectState(const PixelVector& colour, const PixelVector& glitter, const char* what) {
    EXPECT_TRUE(Snapshot() == colour) << what << ": colour buffer";
    EXPECT_TRUE(Glitter() == glitter) << what << ": glitter buffer";
    EXPECT_TRUE(farbanje->teksturaFarbe->GetPixels32() == colour) << what << ": colour texture";
    EXPECT_TRUE(farbanje->teksturaSljokice->GetPixels32() == glitter) << what << ": glitter texture";
  }
};

TEST_F(StrokeUndoTest, UndoTakesBackThePressAndAllItsDragsInBothTextures) {
  const PixelVector colourBefore = Snapshot(), glitterBefore = Glitter();
  Press(ScreenOf(64, 20));
  Step();
  const PixelVectorPtr snapshot = farbanje->arrayFarbe_UNDO.GetArray();
  const PixelVectorPtr glitterSnapshot = farbanje->arrayFarbeMaskaSljokice_UNDO.GetArray();
  ASSERT_TRUE(snapshot && glitterSnapshot);
  for (int y : {50, 80, 110}) {
    MoveTo(ScreenOf(64, y));
    Step();
  }
  EXPECT_EQ(farbanje->arrayFarbe_UNDO.GetArray(), snapshot) << "drags take no snapshot of their own";
  EXPECT_EQ(farbanje->arrayFarbeMaskaSljokice_UNDO.GetArray(), glitterSnapshot);
  for (int y : {20, 65, 110}) {
    EXPECT_EQ(Pixel(64, y), kPaint) << y;
    EXPECT_EQ(farbanje->arrayFarbeMaskaSljokice.GetColor(64 + 128, y), kWhite) << y;
  }
  EXPECT_TRUE(app->btnUndoPattern->activeSelf());

  farbanje->Undo();
  ExpectState(colourBefore, glitterBefore, "after undo");
  EXPECT_FALSE(app->btnUndoPattern->activeSelf());
  EXPECT_FALSE(app->btnUndoSticker->activeSelf());
  EXPECT_EQ(egg->GetTexMain(), farbanje->teksturaFarbe);
  farbanje->Undo();
  ExpectState(colourBefore, glitterBefore, "after a second undo");
}

TEST_F(StrokeUndoTest, OnlyTheLastStrokeIsUndone) {
  Stroke(64);
  const PixelVector colourAfterFirst = Snapshot(), glitterAfterFirst = Glitter();
  Stroke(300);
  ASSERT_EQ(Pixel(300, 80), kPaint);
  farbanje->Undo();
  ExpectState(colourAfterFirst, glitterAfterFirst, "after undoing the second stroke");
  EXPECT_EQ(Pixel(64, 80), kPaint) << "the first stroke stays";

  // Painting after an undo starts a new step and never reaches into the old snapshot.
  Stroke(500);
  farbanje->Undo();
  ExpectState(colourAfterFirst, glitterAfterFirst, "after undoing the stroke painted after an undo");
}

}  // namespace
}  // namespace painttest
