// The stamp blend: the disc and its copies, the seam, the top rows, the skip test, the half-open
// blend and the dirty-pixel set, and every painting mode.
#include <gtest/gtest.h>

#include <random>

#include "paint/TextKeyedDirtySet.h"
#include "tests/paint/PaintRig.h"
#include "tests/support/EngineFixture.h"

using namespace painttest;
using eng::LogCapture;

namespace {

// Paints single stamps and short strokes through PaintRig and compares the pixels with values
// worked out here, apart from the blend code. InDisc and PaintedByCopies are that second
// calculation, and ExpectCopies holds a band of the texture against it. The painting tests call
// rig.Build first, set up brush, scale or stencil, stamp, and then read colour and glitter pixels.
// The scale and glitter switches are statics on Farbanje that outlive a test, so a test that
// changes one puts it back. Tests that build a rig per case reset the world between cases.
class StampTest : public eggtest::EngineTest {
 protected:
  PaintRig rig;
};

// The default brush (half-size 20) touches offsets c, j in -20 .. 19 with c*c + j*j <= 391.
bool InDisc(int c, int j) { return c >= -20 && c < 20 && j >= -20 && j < 20 && c * c + j * j <= 391; }

// Column x lies at offset c from the nearest copy centre (centres at cx + k * spacing, wrapping).
bool PaintedByCopies(int x, int y, MyPoint p, int copies, int W) {
  // Integer division, so copies must not be 0. At W = 1024 eight copies sit 128 columns apart.
  const int spacing = W / copies;
  for (int k = 0; k < copies; ++k) {
    const int cx = (p.x + spacing * k) % W;
    // A disc near the seam also paints across it, so each centre is tried one width to either
    // side. With the centre at 5 and W = 1024, column 1020 gives 1020 - 1029 = -9 and lies in the
    // disc.
    for (int wrap : {-W, 0, W})
      if (InDisc(x - (cx + wrap), y - p.y)) return true;
  }
  return false;
}

// Checks the 50 rows around p.y, so p.y must lie at least 25 rows inside the texture. The total
// holds only while the discs do not overlap, which needs a spacing of at least 39 columns, the
// width of the centre row. A failed ASSERT leaves this helper only; the calling test carries on.
void ExpectCopies(const PaintRig& rig, MyPoint p, int copies) {
  const int W = rig.size;
  int painted = 0;
  for (int y = p.y - 25; y < p.y + 25; ++y)
    for (int x = 0; x < W; ++x) {
      const bool want = PaintedByCopies(x, y, p, copies, W);
      ASSERT_EQ(rig.Pixel(x, y), want ? kRed : kBase) << x << ", " << y;
      painted += want;
    }
  EXPECT_EQ(painted, copies * 1225) << "pixels of the discs";  // 1225 offsets with c*c + j*j <= 391
}

TEST_F(StampTest, DiscAndItsEightCopies) {
  rig.Build(1024);
  EXPECT_TRUE(rig.Stamp({300, 500}));
  ExpectCopies(rig, {300, 500}, 8);
  EXPECT_EQ(rig.farbanje->arrayCetkice.GetColor(20, 20).a, 255) << "centre";
  // Brush pixel (20, 0) is offset 0, -20, and 400 is over the limit of 391, so even the middle of
  // the brush's row 0 stays transparent.
  EXPECT_EQ(rig.farbanje->arrayCetkice.GetColor(20, 0).a, 0) << "v = 1";
}

TEST_F(StampTest, SixteenCopiesAtScaleTwo) {
  rig.Build(1024);
  // A stamp given no copy count follows this scale: 8 * 2 = 16 copies, 1024 / 16 = 64 columns
  // apart.
  Farbanje::scaleTex = 2;
  rig.Stamp({300, 500});
  ExpectCopies(rig, {300, 500}, 16);
  Farbanje::scaleTex = 1;
}

TEST_F(StampTest, ColumnsWrapAtTheSeam) {
  rig.Build(1024);
  // The first copy spans 5 - 19 = -14 to 5 + 19 = 24, so its left part comes back in at column
  // 1010.
  rig.Stamp({5, 500});
  ExpectCopies(rig, {5, 500}, 8);
  // centre row of the first copy: W - 14 .. W - 1 and 0 .. 24
  EXPECT_EQ(rig.Pixel(1024 - 15, 500), kBase);
  EXPECT_EQ(rig.Pixel(1024 - 14, 500), kRed);
  EXPECT_EQ(rig.Pixel(24, 500), kRed);
  EXPECT_EQ(rig.Pixel(25, 500), kBase);
}

TEST_F(StampTest, RowsNeverWrapAndTheTopRowIsNeverPainted) {
  rig.Build(256);
  const int H = 256;
  for (int y : {H - 1, H - 2, H - 3, 0, 3}) rig.Stamp({100, y});
  // The copies lie 32 columns apart here, so the whole row is checked and not just column 100.
  for (int x = 0; x < 256; ++x) ASSERT_EQ(rig.Pixel(x, H - 1), kBase) << x;
  EXPECT_EQ(rig.Pixel(100, H - 2), kRed);
  EXPECT_EQ(rig.Pixel(100, 0), kRed);
  EXPECT_EQ(rig.Pixel(100, 22), kRed) << "the stamp at row 3 reaches up to row 22";
  EXPECT_EQ(rig.Pixel(100, 23), kBase);
  // The lowest of the top stamps is centred on row 253 and reaches down to 253 - 19 = 234, one row
  // above this one.
  EXPECT_EQ(rig.Pixel(100, H - 23), kBase) << "nothing from the top stamps wraps to the bottom";
}

TEST_F(StampTest, PixelsWithThePaintColourKeepTheirGlitter) {
  rig.Build(1024);
  rig.Stamp({100, 100});  // red, no glitter
  Farbanje::isGlitter = true;
  rig.farbanje->SetBrushColor(Color32{200, 0, 0, 17});  // same r, g, b; alpha is not compared
  // In row 100 the first disc covers columns 81 to 119 and this one 91 to 129. Column 100 lies in
  // both and column 129 only in the second, which tells a skipped pixel from a new one.
  rig.Stamp({110, 100});
  EXPECT_EQ(rig.Glitter(100, 100), kClear) << "already red: skipped";
  EXPECT_EQ(rig.Pixel(100, 100), kRed);
  EXPECT_EQ(rig.Glitter(129, 100), kWhite) << "newly painted: glitter";
  EXPECT_EQ(rig.Pixel(129, 100), (Color32{200, 0, 0, 17})) << "open stencil: the brush alpha is written";
  Farbanje::isGlitter = false;
}

TEST_F(StampTest, ClosedStencilPixels) {
  // A stencil pixel is closed when its red is 255, whatever its alpha, or when its alpha is 255.
  // Red 254 with alpha 0 is still open.
  struct Case { Color32 t; bool paints; } cases[] = {
      {{255, 0, 0, 0}, false}, {{255, 9, 9, 128}, false}, {{0, 0, 0, 255}, false},
      {{254, 0, 0, 0}, true},  {{0, 255, 0, 0}, true},
  };
  for (auto c : cases) {
    rig.Build(128);
    rig.SetStencilPicture(c.t);
    rig.Stamp({60, 60});
    EXPECT_EQ(rig.Pixel(60, 60), c.paints ? kRed : kBase) << int(c.t.r) << "," << int(c.t.a);
    // The next case builds its rig in an emptied world.
    eng::World::Get().Reset();
  }
}

TEST_F(StampTest, HalfOpenPixelsBlendOnceUntilTheStencilChanges) {
  rig.Build(256, Color32{0, 255, 0, 128});
  // weight (255 - 128) / 255 towards red, truncated; alpha 255
  auto mix = [](int a, int b) { return static_cast<uint8_t>(static_cast<int>(a + (b - a) * (127.0f / 255.0f))); };
  // Worked through, once is 104, 10, 15 and twice is 151, 5, 7. Each blend starts from the
  // truncated bytes of the one before, so twice must be computed from once.
  const Color32 once{mix(10, 200), mix(20, 0), mix(30, 0), 255};
  const Color32 twice{mix(once.r, 200), mix(once.g, 0), mix(once.b, 0), 255};
  rig.Stamp({100, 100});
  EXPECT_EQ(rig.Pixel(100, 100), once);
  EXPECT_EQ(rig.Pixel(100 + 32, 100), once) << "a copy";
  rig.Stamp({100, 100});
  // Moving the centre by one column puts the pixel under another brush offset. It still must not
  // blend again, because the set remembers target pixels and not stamps.
  rig.Stamp({101, 100});
  EXPECT_EQ(rig.Pixel(100, 100), once) << "passing again does not blend again";
  // Emptying the dirty set is what lets the same pixel take a second blend.
  rig.farbanje->PositionStencilChange();
  EXPECT_EQ(rig.farbanje->dicPixelDirty->Count(), 0u);
  rig.Stamp({100, 100});
  EXPECT_EQ(rig.Pixel(100, 100), twice);
}

// Runs the same stroke through StampBlend twice, once with DirtyPixelSet and once with the
// text-keyed set, and requires equal colours, glitter, keys and warning counts. A change to the
// fast set must keep the text-keyed behaviour even where keys collide.
TEST_F(StampTest, DirtySetBehavesAsTheTextKeyedMap) {
  // Strokes over a mottled half-open stencil, with copy counts that make keys collide (D = 0)
  // and points far left of the seam (negative columns).
  struct Case { int copies; bool farLeft; } cases[] = {{8, false}, {3, false}, {40, false}, {8, true}};
  for (auto cs : cases) {
    SCOPED_TRACE(testing::Message() << cs.copies << " copies" << (cs.farLeft ? ", far left" : ""));
    rig.Build(32);
    std::mt19937 rnd(7);
    for (auto& p : *rig.stencil->arrayFarbe.GetArray()) p = Color32{0, 0, 0, static_cast<uint8_t>(rnd() % 256)};
    PixelArray a, b, ga, gb;
    auto start = rig.farbanje->arrayFarbe.GetArray();
    // Each run gets its own copy of the starting pixels, as a shared buffer would let the first
    // run change what the second one blends over.
    a.SetArray(32, std::make_shared<PixelVector>(*start));
    b.SetArray(32, std::make_shared<PixelVector>(*start));
    ga.SetArray(32, std::make_shared<PixelVector>(32 * 32));
    gb.SetArray(32, std::make_shared<PixelVector>(32 * 32));
    int brushSize = 5;
    PixelArray brush;
    rig.farbanje->SetCetkicu(brush, brushSize, kRed, true);
    std::vector<MyPoint> pts;
    // The far left case gives centre columns -36 .. -5, so some lie more than a whole width of 32
    // left of column 0.
    for (int i = 0; i < 40; ++i) pts.emplace_back(int(rnd() % 32) - (cs.farLeft ? 36 : 0), int(rnd() % 32));
    StencilLookup lookup = rig.stencil->Lookup();
    StampContext ctx{MyPoint(32, 32), 1, false, &lookup};
    StampRequest ra{pts, int(pts.size()), FarbanjeMode::BrushColor, &a, brushSize, kRed, &brush, true, &ga, cs.copies};
    // Only the two output buffers differ between the requests.
    StampRequest rb = ra;
    rb.tempArrayFarbe = &b;
    rb.tempArraySljokice = &gb;
    DirtyPixelSet fast;
    fast.EnsureSize(32, 32);
    TextKeyedDirtySet text;
    LogCapture la;
    StampBlend(ra, ctx, &fast);
    const int warnFast = la.Count("Same key already exsist!!!");
    // Without this the second count would include the warnings of the first run.
    la.Clear();
    StampBlend(rb, ctx, &text);
    const int warnText = la.Count("Same key already exsist!!!");
    EXPECT_EQ(*a.GetArray(), *b.GetArray());
    EXPECT_EQ(*ga.GetArray(), *gb.GetArray());
    EXPECT_EQ(fast.Keys(), text.Keys());
    EXPECT_EQ(warnFast, warnText);
    // 32 / 40 is 0 in integers, so all copies land on one spot. Equal counts alone would also pass
    // if neither set warned.
    if (cs.copies == 40) {
      EXPECT_GT(warnFast, 0) << "D = 0: every copy has the same key";
    }
    eng::World::Get().Reset();
  }
}

TEST_F(StampTest, PositionStencilChangeBeforeStartUpWarns) {
  auto* f = eng::GameObject::Create("Farbanje")->AddComponent<Farbanje>();
  LogCapture log;
  f->PositionStencilChange();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "-dicPixelDirty- jos nije kreiran!!!"));
}

// A 4 x 4 brush with one opaque, one half and one transparent pixel in row 0.
PixelArray ModeBrush() {
  PixelArray b;
  b.SetArray(4, std::make_shared<PixelVector>(16, Color32{0, 0, 0, 0}));
  // Alphas 255, 51 and 0 give weights 1, 0.2 and 0, and complements 0, 204 and 255.
  b.SetColor(0, 0, Color32{0, 0, 250, 255});
  b.SetColor(1, 0, Color32{0, 0, 250, 51});
  b.SetColor(2, 0, Color32{0, 0, 250, 0});
  return b;
}

TEST_F(StampTest, EveryModeOfTheBlend) {
  const Color32 h = kBase;
  auto lerp = [](int a, int b, float t) { return static_cast<uint8_t>(static_cast<int>(a + (b - a) * t)); };
  const float w = 51 / 255.0f;
  // StickerOnTex blends by the brush alpha, so p1 is 8, 16, 74 with alpha 255. StickerOnStencil
  // copies the brush pixel, alpha included. The other three keep the pixel's 10, 20, 30 and store
  // 255 minus the brush alpha.
  struct Case { FarbanjeMode mode; Color32 p0, p1, p2; Color32 g0; } cases[] = {
      {FarbanjeMode::StickerOnTex, {0, 0, 250, 255}, {lerp(10, 0, w), lerp(20, 0, w), lerp(30, 250, w), 255}, h, kClear},
      {FarbanjeMode::StickerOnStencil, {0, 0, 250, 255}, {0, 0, 250, 51}, {0, 0, 250, 0}, kWhite},
      {FarbanjeMode::PatternOnStencil, {10, 20, 30, 0}, {10, 20, 30, 204}, {10, 20, 30, 255}, kWhite},
      {FarbanjeMode::PatternOnTex, {10, 20, 30, 0}, {10, 20, 30, 204}, {10, 20, 30, 255}, kWhite},
      {FarbanjeMode::BrushColor, {10, 20, 30, 0}, {10, 20, 30, 204}, {10, 20, 30, 255}, kWhite},
  };
  for (auto c : cases) {
    SCOPED_TRACE(GlobalEnum::kFarbanjeModeNames[static_cast<int>(c.mode)]);
    rig.Build(64);
    Farbanje::isGlitter = true;
    PixelArray brush = ModeBrush();
    const MyPoint pts[1] = {MyPoint(10, 10)};  // brush (0, 0) lands on (8, 8) with half-size 2
    // the paint colour equals the egg here: only StickerOnTex ignores that
    rig.farbanje->NamestiListuBojaZaTexturu(pts, 1, c.mode, rig.farbanje->arrayFarbe, 2, Color32{0, 0, 0, 0}, brush,
                                            false, &rig.farbanje->arrayFarbeMaskaSljokice, 2);
    EXPECT_EQ(rig.Pixel(8, 8), c.p0);
    EXPECT_EQ(rig.Pixel(9, 8), c.p1);
    EXPECT_EQ(rig.Pixel(10, 8), c.p2);
    EXPECT_EQ(rig.Pixel(8 + 32, 8), c.p0) << "second copy";
    EXPECT_EQ(rig.Glitter(8, 8), c.g0);
    if (c.mode == FarbanjeMode::StickerOnTex) {
      EXPECT_EQ(rig.Glitter(10, 8), kClear) << "transparent: not written";
    }
    // the same with the paint colour equal to the egg's: skipped except when laying a sticker
    rig.farbanje->arrayFarbe.SetAllColors(kBase);
    // Glitter is still switched on while the mask is null, so a mode that paints here has to
    // manage without a mask.
    rig.farbanje->NamestiListuBojaZaTexturu(pts, 1, c.mode, rig.farbanje->arrayFarbe, 2, kBase, brush, false, nullptr, 2);
    EXPECT_EQ(rig.Pixel(8, 8), c.mode == FarbanjeMode::StickerOnTex ? c.p0 : kBase);
    Farbanje::isGlitter = false;
    eng::World::Get().Reset();
  }
}

TEST_F(StampTest, NoCopiesWritesNothing) {
  rig.Build(64);
  EXPECT_FALSE(rig.Stamp({30, 30}, 0));
  EXPECT_EQ(rig.Pixel(30, 30), kBase);
}

TEST_F(StampTest, GetEnumTypeByName) {
  EXPECT_EQ(GlobalEnum::GetEnumType<FarbanjeMode>("StickerOnTex"), 4);
  EXPECT_EQ(GlobalEnum::GetEnumType<FarbanjeMode>("BrushColor"), 0);
  LogCapture log;
  // An unknown name gives 5, one past StickerOnTex, and logs an error.
  EXPECT_EQ(GlobalEnum::GetEnumType<FarbanjeMode>("Glue"), 5);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "GetEnumType : _Glue_"));
}

}  // namespace
