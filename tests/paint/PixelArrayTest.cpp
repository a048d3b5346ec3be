// Pixel buffers: range reports, fills and bands, offsets and the colour census.
#include <gtest/gtest.h>

#include <memory>

#include "paint/PixelArray.h"
#include "platform/log/Log.h"

using eng::Color32;
using eng::LogCapture;
using eng::LogLevel;

namespace {

const Color32 kBg{1, 2, 3, 4};
const Color32 kC{9, 8, 7, 255};

// Each call allocates its own pixels, so two arrays made here never share a buffer.
PixelArray Make(int n, Color32 c = kBg) {
  PixelArray a;
  a.SetArray(n, std::make_shared<PixelVector>(static_cast<size_t>(n) * n, c));
  return a;
}

// Rows [lo, hi) over all columns are c, every other row untouched.
void ExpectRows(const PixelArray& a, int lo, int hi, Color32 c) {
  // Samples the first, middle and last column of each row. With lo equal to hi the range is empty,
  // and the check becomes that nothing was painted.
  for (int y = 0; y < a.n; ++y) {
    const Color32 want = (y >= lo && y < hi) ? c : kBg;
    for (int x : {0, a.n / 2, a.n - 1}) ASSERT_EQ(a.GetColor(x, y), want) << "row " << y << " column " << x;
  }
}

// The array is shared, not copied: a write through the PixelArray at (1, 2) shows up in the
// caller's vector at 1 + 2 * 4 = 9. ClearArray drops the buffer but keeps n.
TEST(PixelArray, SetArrayAdoptsTheCallersArray) {
  auto arr = std::make_shared<PixelVector>(16, kBg);
  PixelArray a;
  EXPECT_EQ(a.n, 0);
  EXPECT_FALSE(a.GetArray());
  a.SetArray(4, arr);
  a.SetColor(1, 2, kC);
  EXPECT_EQ(a.GetArray(), arr);
  EXPECT_EQ((*arr)[1 + 2 * 4], kC);
  a.ClearArray();
  EXPECT_FALSE(a.GetArray());
  EXPECT_EQ(a.n, 4);
}

// The index is x + y * n. With n = 8, (8, 0) gives 8, a valid pixel, while (8, 7) gives 64, one
// past the end. A failed read warns and returns opaque black; a failed write logs an error and
// changes nothing.
TEST(PixelArray, OnlyTheFlatIndexIsRangeChecked) {
  PixelArray a = Make(8);
  a.SetColor(0, 1, kC);
  LogCapture log;
  EXPECT_EQ(a.GetColor(8, 0), kC) << "column n of row 0 is pixel (0, 1)";
  EXPECT_EQ(log.entries().size(), 0u);
  EXPECT_EQ(a.GetColor(8, 7), (Color32{0, 0, 0, 255}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetColor: index out of range: n = 8 : 8, 7"));
  a.SetColor(-1, 0, kC);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetColor: index out of range: n = 8 : -1, 0"));
  EXPECT_EQ(a.GetColor(-1, 1), kBg) << "(-1, 1) is pixel (7, 0), untouched";
}

// A band is n / factor rows high in whole numbers and starts at index times that height: 1000 / 8
// = 125, so band 7 covers rows 875 to 999.
TEST(PixelArray, HorizontalBands) {
  struct Case { int n, index, factor, lo, hi; } cases[] = {
      {1000, 7, 8, 875, 1000}, {1000, 0, 8, 0, 125}, {1024, 3, 8, 384, 512}, {1024, 0, 16, 0, 64},
      {10, 2, 3, 6, 9},  // row 9 is left over by the division and belongs to no band
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " band " << c.index << "/" << c.factor);
    PixelArray a = Make(c.n);
    a.SetAllColorsSegmentHorizontal(c.index, c.factor, kC);
    ExpectRows(a, c.lo, c.hi, kC);
  }
}

// Valid indices run from 0 to factor - 1, so 8 of 8 is already refused, with a log line and no
// pixel written.
TEST(PixelArray, BandIndexNotBelowFactorIsRefused) {
  PixelArray a = Make(64);
  LogCapture log;
  a.SetAllColorsSegmentHorizontal(8, 8, kC);
  a.SetAllColorsSegmentVertical(9, 8, kC);
  EXPECT_EQ(log.Count("Index 8 veci od faktora 8"), 1);
  EXPECT_EQ(log.Count("Index 9 veci od faktora 8"), 1);
  ExpectRows(a, 0, 0, kC);
}

// Each stripe is n / (2 * factor) = 64 columns wide and repeats half a turn, 512 columns, further
// on. Index 3 therefore starts at 192 and at 704.
TEST(PixelArray, VerticalStripesComeInOppositePairs) {
  PixelArray a = Make(1024);
  a.SetAllColorsSegmentVertical(0, 8, kC);
  for (int x = 0; x < 1024; ++x) {
    const bool in = x < 64 || (x >= 512 && x < 576);
    for (int y : {0, 500, 1023}) ASSERT_EQ(a.GetColor(x, y), in ? kC : kBg) << x << ", " << y;
  }
  PixelArray b = Make(1024);
  b.SetAllColorsSegmentVertical(3, 8, kC);
  for (int x : {191, 192, 255, 256, 703, 704, 767, 768})
    EXPECT_EQ(b.GetColor(x, 10), (x >= 192 && x < 256) || (x >= 704 && x < 768) ? kC : kBg) << x;
}

// The first row is (1 - offset) * n, rounded: 0.95 * 1024 = 972.8 gives 973, and the 128 rows from
// there are cut at 1024. Offsets outside 0 to 1 paint nothing and log nothing.
TEST(PixelArray, BandAtAStencilOffset) {
  struct Case { float offset; int factor, lo, hi; } cases[] = {
      {0.05f, 8, 973, 1024},  // starts at 973, cut at the top edge
      {1.0f, 8, 0, 128},
      {1.0f, 16, 0, 64},
      {0.0f, 8, 1024, 1024},  // starts above the top: nothing
      {0.5f, 8, 512, 640},
      {-0.01f, 8, 0, 0},
      {1.01f, 8, 0, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " factor " << c.factor);
    PixelArray a = Make(1024);
    LogCapture log;
    a.SetAllColorsSegmentHorizontalOffse(c.offset, c.factor, kC);
    ExpectRows(a, c.lo, c.hi, kC);
    EXPECT_EQ(log.entries().size(), 0u);
  }
}

// Both products are exact ties in floating point, so they tell rounding to even from rounding up,
// which would start the first band at row 3.
TEST(PixelArray, BandRoundingGoesToTheEvenNeighbour) {
  // (1 - 0.75) * 10 = 2.5 -> 2; (1 - 0.25) * 10 = 7.5 -> 8
  PixelArray a = Make(10);
  a.SetAllColorsSegmentHorizontalOffse(0.75f, 5, kC);
  ExpectRows(a, 2, 4, kC);
  PixelArray b = Make(10);
  b.SetAllColorsSegmentHorizontalOffse(0.25f, 5, kC);
  ExpectRows(b, 8, 10, kC);
}

TEST(PixelArray, BandCopyAtAnOffsetTakesTheStencilsPixels) {
  PixelArray src = Make(64, kC);
  // This odd pixel sits in row 40, just past the first band, so only the second copy may bring it
  // over.
  src.SetColor(5, 40, Color32{1, 1, 1, 1});
  PixelArray a = Make(64);
  a.SetAllStickerHorizontalOffse(0.5f, 8, src);  // rows 32 .. 39
  ExpectRows(a, 32, 40, kC);
  a.SetAllStickerHorizontalOffse(0.375f, 8, src);  // rows 40 .. 47
  EXPECT_EQ(a.GetColor(5, 40), (Color32{1, 1, 1, 1}));
}

// x is px - ox * n and y is py + (1 - oy) * n, less n once it passes the top. The first case gives
// 64 - 256 = -192 and 64 + 768 = 832.
TEST(PixelArray, StencilPositionToBufferPosition) {
  struct Case { float ox, oy, px, py; int x, y; } cases[] = {
      {0.25f, 0.25f, 64, 64, -192, 832},  // a negative column is returned as it is
      {0.0f, 0.0f, 64, 64, 64, 64},       // the extra turn in y is taken off again
      {0.5f, 1.0f, 64, 32, -448, 32},
      {0.0f, 0.5f, 2.5f, 3.5f, 2, 516},  // halves to even: 2.5 -> 2, 3.5 -> 4
  };
  PixelArray a = Make(1024);
  for (auto c : cases) {
    MyPoint p = a.GetMyPointOffSet({c.ox, c.oy}, {c.px, c.py});
    EXPECT_EQ(p, MyPoint(c.x, c.y)) << c.ox << "," << c.oy << " " << c.px << "," << c.py << " gave " << p.x << ","
                                    << p.y;
  }
}

TEST(PixelArray, ColourCensusComparesAllFourChannels) {
  PixelArray a = Make(10, kBg);
  for (int i = 0; i < 25; ++i) a.SetColor(i % 10, i / 10, kC);
  // These five pixels match in red, green and blue only; a census that ignored alpha would report
  // 30.
  for (int i = 25; i < 30; ++i) a.SetColor(i % 10, i / 10, Color32{kC.r, kC.g, kC.b, 0});  // alpha differs
  LogCapture log;
  EXPECT_EQ(a.TextureColorPercent(kC), 25);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "total - 100 - red -25"));
  PixelArray b = Make(4, kBg);  // 1 of 16 is 6.25 % -> 6; 10 of 16 is 62.5 % -> 62 (halves to even)
  b.SetColor(0, 0, kC);
  EXPECT_EQ(b.TextureColorPercent(kC), 6);
  for (int i = 1; i < 10; ++i) b.SetColor(i % 4, i / 4, kC);
  EXPECT_EQ(b.TextureColorPercent(kC), 62);
  // An array that was never set has no pixels to divide by, and its census is 0.
  EXPECT_EQ(PixelArray().TextureColorPercent(kC), 0);
}

}  // namespace
