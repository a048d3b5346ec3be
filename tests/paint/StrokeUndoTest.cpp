// Undo and redo of strokes painted by pointer: the press begins the stroke's step, its drags add
// to it, and undo takes the press and all drag stamps back in both textures, one stroke at a time.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/paint/PaintScene.h"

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
  ASSERT_EQ(farbanje->history().UndoSteps(), 1);
  for (int y : {50, 80, 110}) {
    MoveTo(ScreenOf(64, y));
    Step();
  }
  EXPECT_EQ(farbanje->history().UndoSteps(), 1) << "drags add to the press's step";
  for (int y : {20, 65, 110}) {
    EXPECT_EQ(Pixel(64, y), kPaint) << y;
    EXPECT_EQ(farbanje->arrayFarbeMaskaSljokice.GetColor(64 + 128, y), kWhite) << y;
  }
  EXPECT_TRUE(app->btnUndoPattern->activeSelf());
  EXPECT_FALSE(app->btnRedoPattern->activeSelf());

  farbanje->Undo();
  ExpectState(colourBefore, glitterBefore, "after undo");
  EXPECT_FALSE(app->btnUndoPattern->activeSelf());
  EXPECT_FALSE(app->btnUndoSticker->activeSelf());
  EXPECT_TRUE(app->btnRedoPattern->activeSelf());
  EXPECT_TRUE(app->btnRedoSticker->activeSelf());
  EXPECT_EQ(egg->GetTexMain(), farbanje->teksturaFarbe);
  farbanje->Undo();
  ExpectState(colourBefore, glitterBefore, "after a second undo with nothing left to undo");
}

TEST_F(StrokeUndoTest, StrokesUndoOneByOneAndRedoPutsThemBack) {
  std::vector<std::pair<PixelVector, PixelVector>> states{{Snapshot(), Glitter()}};
  for (int x : {64, 300, 500}) {
    Stroke(x);
    states.emplace_back(Snapshot(), Glitter());
  }
  ASSERT_EQ(farbanje->history().UndoSteps(), 3);
  for (int i = 2; i >= 0; --i) {
    farbanje->Undo();
    ExpectState(states[i].first, states[i].second, "undo");
  }
  EXPECT_FALSE(app->btnUndoPattern->activeSelf());
  for (int i = 1; i <= 2; ++i) {
    farbanje->Redo();
    ExpectState(states[i].first, states[i].second, "redo");
  }
  EXPECT_TRUE(app->btnUndoPattern->activeSelf());
  EXPECT_TRUE(app->btnRedoPattern->activeSelf());

  // A new stroke after an undo forgets what could be redone, and undoes back to where it began.
  Stroke(700);
  EXPECT_FALSE(app->btnRedoPattern->activeSelf());
  EXPECT_EQ(farbanje->history().RedoSteps(), 0);
  farbanje->Redo();
  farbanje->Undo();
  ExpectState(states[2].first, states[2].second, "undo of the stroke painted after an undo");
}

TEST_F(StrokeUndoTest, KeepsTheLastTwentyStepsInLittleMemory) {
  std::vector<PixelVector> states{Snapshot()};
  for (int i = 0; i < UndoHistory::kMaxSteps + 5; ++i) {
    Stroke(40 + i * 4);
    states.push_back(Snapshot());
  }
  EXPECT_EQ(farbanje->history().UndoSteps(), UndoHistory::kMaxSteps);
  // Each step keeps only the rows its stroke crossed: a fraction of two whole textures.
  const size_t wholeTextures = 2 * farbanje->arrayFarbe.size() * sizeof(eng::Color32);
  EXPECT_LT(farbanje->history().Bytes(), wholeTextures * UndoHistory::kMaxSteps / 2);
  for (int i = 0; i < UndoHistory::kMaxSteps; ++i) farbanje->Undo();
  EXPECT_TRUE(Snapshot() == states[5]) << "the oldest steps beyond twenty are gone, the rest undone";
  EXPECT_FALSE(app->btnUndoPattern->activeSelf());
}

}  // namespace
}  // namespace painttest
