// The three brush sizes: each press stamps a disc of radius just under the half-size, at the
// point and its copies around the egg; sizes outside the three are refused.
#include <gtest/gtest.h>

#include "tests/paint/PaintScene.h"
#include "platform/log/Log.h"

namespace painttest {
namespace {

class BrushSizeTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    WaitForStencil();
    farbanje->SetFreePaint();
  }
  void Dab(int x, int y) {
    Press(ScreenOf(x, y));
    Step();
    Release(ScreenOf(x, y));
    Step();
  }
};

TEST_F(BrushSizeTest, EachSizeStampsItsDisc) {
  struct Case { int half, x, y; } cases[] = {{10, 200, 300}, {20, 200, 500}, {40, 200, 750}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half);
    farbanje->SetBrushSize(c.half);
    EXPECT_EQ(farbanje->poludimenzija, c.half);
    Dab(c.x, c.y);
    for (int copy : {0, kTex / 8}) {
      EXPECT_EQ(Pixel(c.x + copy + c.half - 1, c.y), kPaint) << "inside the rim";
      EXPECT_EQ(Pixel(c.x + copy, c.y - c.half + 1), kPaint);
      EXPECT_EQ(Pixel(c.x + copy + c.half + 1, c.y), kWhite) << "outside it";
      EXPECT_EQ(Pixel(c.x + copy, c.y + c.half + 1), kWhite);
    }
  }
}

TEST_F(BrushSizeTest, OtherSizesAreRefused) {
  eng::LogCapture log;
  for (int half : {0, -5, 15, 41}) farbanje->SetBrushSize(half);
  EXPECT_EQ(farbanje->poludimenzija, 20);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SetBrushSize: no brush of half-size 15"));
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 4);
}

}  // namespace
}  // namespace painttest
