// Painting by pointer through the real frame loop: presses, drags, leaving the egg, sticker mode
// and the switches that keep the pointer off the egg. The scene's stencil is the pattern stencil
// of a fully opaque picture, so rows 0 .. 127 of the egg are open and the rest closed.
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "input/Input.h"
#include "tests/paint/PaintScene.h"

namespace painttest {
namespace {

class TouchPaintTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    WaitForStencil();
  }
  // The brush disc (half-size 20) reaches 19 pixels from its centre along a row, not 20.
  void ExpectDisc(int x, int y, const char* what) {
    for (int k = 0; k < 8; ++k) {
      const int cx = (x + 128 * k) % kTex;
      EXPECT_EQ(Pixel(cx, y), kPaint) << what << " copy " << k;
      EXPECT_EQ(Pixel((cx + 19) % kTex, y), kPaint) << what << " copy " << k;
      EXPECT_EQ(Pixel((cx + kTex - 19) % kTex, y), kPaint) << what << " copy " << k;
      EXPECT_EQ(Pixel((cx + 20) % kTex, y), kWhite) << what << " copy " << k;
      EXPECT_EQ(Pixel((cx + 64) % kTex, y), kWhite) << what << " between copies " << k;
      EXPECT_EQ(Shown(cx, y), kPaint) << what << " uploaded, copy " << k;
    }
  }
};

TEST_F(TouchPaintTest, PressPaintsTheDiscAndItsCopiesAndTakesTheUndoSnapshot) {
  ASSERT_FALSE(app->btnUndoPattern->activeSelf());
  EXPECT_EQ(app->farbanje.get(), farbanje);
  Press(ScreenOf(300, 60));
  Step();
  EXPECT_EQ(farbanje->texPozicija, MyPoint(300, 60));
  EXPECT_EQ(farbanje->texPozicijaOld, MyPoint(300, 60));
  ExpectDisc(300, 60, "press");
  EXPECT_EQ(farbanje->history().UndoSteps(), 1);
  EXPECT_TRUE(app->btnUndoPattern->activeSelf());
  EXPECT_TRUE(app->btnUndoSticker->activeSelf());
  EXPECT_EQ(egg->GetTexMain(), farbanje->teksturaFarbe);

  farbanje->Undo();
  EXPECT_EQ(Pixel(300, 60), kWhite);
  EXPECT_EQ(Shown(300, 60), kWhite);
  EXPECT_FALSE(app->btnUndoPattern->activeSelf());
}

TEST_F(TouchPaintTest, PaintStaysInTheStencilsOpenBand) {
  Press(ScreenOf(500, 120));
  Step();
  EXPECT_EQ(Pixel(500, 127), kPaint);
  EXPECT_EQ(Pixel(500, 128), kWhite);  // closed stencil from here up
  EXPECT_EQ(Pixel(500, 138), kWhite);
}

TEST_F(TouchPaintTest, DragStampsAlongItsPathWithoutASnapshot) {
  Press(ScreenOf(64, 20));
  Step();
  MoveTo(ScreenOf(64, 110));
  Step();
  // Two stamps 90 pixels apart would leave row 65 bare; the interpolated ones cover it.
  for (int y : {40, 65, 90, 110}) {
    EXPECT_EQ(Pixel(64, y), kPaint) << y;
    EXPECT_EQ(Pixel(64 + 18, y), kPaint) << y;
    EXPECT_EQ(Pixel(64 + 128, y), kPaint) << y;
  }
  EXPECT_EQ(farbanje->texPozicijaOld, MyPoint(64, 110));
  EXPECT_EQ(farbanje->history().UndoSteps(), 1) << "the drag adds to the press's step";
  EXPECT_EQ(Shown(64, 65), kPaint);
}

TEST_F(TouchPaintTest, SmallPointerMovementsAddUpBeforeADragSampleIsHandled) {
  const eng::Vector3 start = ScreenOf(300, 60);
  Press(start);
  Step();
  const PixelVector afterPress = Snapshot();
  // 540-pixel screen: a sample is handled once the pointer is more than 2 pixels from the last.
  for (float dx : {1.0f, 2.0f}) {
    MoveTo(start + eng::Vector3(dx, 0, 0));
    Step();
    EXPECT_EQ(Snapshot(), afterPress) << dx;
    EXPECT_EQ(farbanje->prethodnaPozicija, start) << dx;
  }
  MoveTo(start + eng::Vector3(3, 0, 0));
  Step();
  EXPECT_NE(Snapshot(), afterPress);
  const MyPoint hit = farbanje->texPozicija;
  EXPECT_GT(hit.x, 300);
  EXPECT_EQ(Pixel(hit.x + 19, 60), kPaint);
  EXPECT_EQ(farbanje->prethodnaPozicija, start + eng::Vector3(3, 0, 0));
}

TEST_F(TouchPaintTest, LeavingTheEggEndsTheStrokeAndComingBackStartsAFreshOne) {
  Press(ScreenOf(64, 20));
  Step();
  MoveTo({5, 5, 0});  // off the egg
  Step();
  EXPECT_EQ(farbanje->texPozicijaOld, MyPoint(0, 0));
  MoveTo(ScreenOf(64, 110));
  Step();
  EXPECT_EQ(Pixel(64, 110), kPaint);
  EXPECT_EQ(Pixel(64, 65), kWhite);  // nothing bridges the gap
  EXPECT_EQ(Pixel(64, 45), kWhite);
}

TEST_F(TouchPaintTest, APressOffTheEggEndsTheStrokeBefore) {
  Press(ScreenOf(64, 20));
  Step();
  Release(ScreenOf(64, 20));
  Step();
  Press({5, 5, 0});  // just off the egg
  Step();
  EXPECT_EQ(farbanje->texPozicijaOld, MyPoint(0, 0));
  MoveTo(ScreenOf(64, 110));  // the drag slides onto the egg
  Step();
  // A fresh stroke at the first hit: no line from the old stroke's last stamp across the egg.
  EXPECT_EQ(Pixel(64, 110), kPaint);
  EXPECT_EQ(Pixel(64 + 128, 110), kPaint);
  for (int y : {45, 65, 85}) EXPECT_EQ(Pixel(64, y), kWhite) << y;
  EXPECT_EQ(farbanje->texPozicijaOld, MyPoint(64, 110));
  // The drag goes on from there, interpolated as usual.
  MoveTo(ScreenOf(124, 110));
  Step();
  EXPECT_EQ(Pixel(94, 110), kPaint);
  EXPECT_EQ(Pixel(64, 65), kWhite);
}

// One undo takes away the last stroke and nothing before it, whatever the stroke's shape: each
// stroke is a press, drags through the listed points (texture pixels, or off the egg) and a release.
TEST_F(TouchPaintTest, OneUndoRemovesExactlyTheLastStroke) {
  const eng::Vector3 offEgg{5, 5, 0};
  struct Case {
    const char* what;
    std::vector<eng::Vector3> path;  // the press, then the drag samples
  };
  const Case cases[] = {
      {"starts on the egg", {ScreenOf(300, 100), ScreenOf(340, 100)}},
      {"starts beside the egg and slides on", {offEgg, ScreenOf(300, 100), ScreenOf(340, 100)}},
      {"leaves the egg and comes back", {ScreenOf(300, 100), offEgg, ScreenOf(340, 100)}},
      {"beside, on, off and on again", {offEgg, ScreenOf(300, 100), offEgg, ScreenOf(340, 100)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stroke before: a press and a short drag at the bottom of the open band.
    Press(ScreenOf(64, 20));
    Step();
    MoveTo(ScreenOf(84, 20));
    Step();
    Release(ScreenOf(84, 20));
    Step();
    const PixelVector afterFirst = Snapshot();
    ASSERT_EQ(Pixel(64, 20), kPaint);

    Press(c.path.front());
    Step();
    for (size_t i = 1; i < c.path.size(); ++i) {
      MoveTo(c.path[i]);
      Step();
    }
    Release(c.path.back());
    Step();
    EXPECT_EQ(Pixel(340, 100), kPaint);
    EXPECT_TRUE(app->btnUndoPattern->activeSelf());

    farbanje->Undo();
    EXPECT_EQ(Snapshot(), afterFirst);
    EXPECT_EQ(Shown(64, 20), kPaint);
    EXPECT_EQ(Shown(340, 100), kWhite);

    // A white egg again for the next case.
    farbanje->arrayFarbe.SetAllColors(kWhite);
    farbanje->UpdateBaseTexture(false);
  }
}

TEST_F(TouchPaintTest, AStrokeFromColumnZeroCountsAsNotUnderWay) {
  farbanje->texPozicijaOld = MyPoint(0, 40);
  farbanje->texPozicija = MyPoint(200, 40);
  EXPECT_EQ(farbanje->NamestiListuTacakaZaFarbanje(), std::vector<MyPoint>{MyPoint(200, 40)});
  farbanje->texPozicijaOld = MyPoint(100, 40);
  const std::vector<MyPoint> points = farbanje->NamestiListuTacakaZaFarbanje();
  ASSERT_EQ(points.size(), 40u);  // 100 pixels in steps of 2.5
  EXPECT_EQ(points.front(), MyPoint(102, 40));
  EXPECT_EQ(points[1], MyPoint(105, 40));
  EXPECT_EQ(points.back(), MyPoint(200, 40));
}

TEST_F(TouchPaintTest, NothingPaintsWhilePaintAndStickerAreOff) {
  farbanje->EnablePaint(false);
  const PixelVector before = Snapshot();
  Press(ScreenOf(300, 60));
  Step();
  MoveTo(ScreenOf(300, 100));
  Step();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(app->btnUndoPattern->activeSelf());
}

TEST_F(TouchPaintTest, SwitchedOffInteractionKeepsThePointerOffTheEgg) {
  const PixelVector before = Snapshot();
  ::Input::TurnOffUserInteraction();
  Press(ScreenOf(300, 60));
  Step();
  MoveTo(ScreenOf(300, 100));
  Step();
  Release(ScreenOf(300, 100));
  Step();
  EXPECT_EQ(Snapshot(), before);

  ::Input::TurnOnUserInteraction();
  Press(ScreenOf(300, 60));
  Step();
  EXPECT_EQ(Pixel(300, 60), kPaint);
}

TEST_F(TouchPaintTest, APressHeldOnAControlIsNotAStroke) {
  const PixelVector before = Snapshot();
  GlobalVariables::clickedOnGUI = true;
  Press(ScreenOf(300, 60));
  Step();
  MoveTo(ScreenOf(300, 100));
  Step();
  EXPECT_EQ(Snapshot(), before);
  GlobalVariables::clickedOnGUI = false;
  Release(ScreenOf(300, 100));
  Step();
  Press(ScreenOf(300, 60));
  Step();
  EXPECT_EQ(Pixel(300, 60), kPaint);
}

TEST_F(TouchPaintTest, StickerModeLaysTheStickerOnAPressAndNeverOnADrag) {
  const eng::Color32 blue{0, 0, 255, 255};
  // Left half opaque blue, right half transparent.
  farbanje->SetStickerSprite(MakeSprite(128, [&](int x, int) { return x < 64 ? blue : eng::Color32{}; }, "Sticker"));
  farbanje->EnablePaint(false);
  farbanje->EnableSticker(true);
  Press(ScreenOf(700, 400));  // anywhere on the egg
  Step();
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Pixel(32 + 128 * k, 64), blue) << k;
    EXPECT_EQ(Pixel(96 + 128 * k, 64), kWhite) << k;
  }
  EXPECT_EQ(Pixel(700, 400), kWhite);
  EXPECT_TRUE(app->btnUndoSticker->activeSelf());

  const PixelVector afterPress = Snapshot();
  MoveTo(ScreenOf(760, 400));
  Step();
  MoveTo(ScreenOf(800, 60));
  Step();
  EXPECT_EQ(Snapshot(), afterPress);
  EXPECT_EQ(farbanje->texPozicijaOld, MyPoint(0, 0));
}

}  // namespace
}  // namespace painttest
