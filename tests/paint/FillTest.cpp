// The larger edits of the painting engine: the whole-egg dye, the band under the stencil, sticker
// laying through the stencil and the numbered bands and stripes, each with its undo snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "paint/PaintHost.h"
#include "platform/engine/Chance.h"
#include "tests/paint/PaintRig.h"
#include "tests/support/EngineFixture.h"

using namespace painttest;
using eng::LogCapture;

namespace {

class FillTest : public eggtest::EngineTest {
 protected:
  void TearDown() override {
    Farbanje::scaleTex = 1;
    Farbanje::isGlitter = false;
    EngineTest::TearDown();
  }
  // Pixels (x, y) of buffer a for which want(x, y) differs from a's pixel; the first is reported.
  static int Mismatches(const PixelArray& a, const std::function<Color32(int, int)>& want) {
    int bad = 0;
    for (int y = 0; y < a.n; ++y)
      for (int x = 0; x < a.n; ++x) {
        const Color32 got = a.GetColor(x, y), w = want(x, y);
        if (got != w && bad++ == 0)
          ADD_FAILURE() << "first mismatch at " << x << ", " << y << ": " << int(got.r) << "," << int(got.g) << ","
                        << int(got.b) << "," << int(got.a);
      }
    return bad;
  }
  // The shown texture holds exactly the working buffer.
  void ExpectUploaded() const {
    EXPECT_EQ(rig.farbanje->teksturaFarbe->GetPixels32(), *rig.farbanje->arrayFarbe.GetArray());
    EXPECT_EQ(rig.farbanje->teksturaSljokice->GetPixels32(), *rig.farbanje->arrayFarbeMaskaSljokice.GetArray());
    EXPECT_EQ(rig.egg->GetTexMain(), rig.farbanje->teksturaFarbe);
    EXPECT_EQ(rig.egg->GetTexMaskaSljokice(), rig.farbanje->teksturaSljokice);
  }
  // Undo brings back the egg as it was before the edit (kBase, no glitter) and hides the buttons.
  void ExpectUndoRestoresTheStart() {
    rig.farbanje->Undo();
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kBase; }), 0);
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, [](int, int) { return kClear; }), 0);
    ExpectUploaded();
    EXPECT_TRUE(rig.UndoHidden());
  }
  PaintRig rig;
};

// The live textures begin as the start pictures, in pixels of their own: painting changes
// neither start picture, and an edit's upload reaches the texture. A glitter start picture of
// another size than the colour one leaves the live glitter mask blank, and says so.
TEST_F(FillTest, TheLiveTexturesBeginAsTheStartPicturesInPixelsOfTheirOwn) {
  auto picture = [](int side, uint8_t salt) {
    auto t = std::make_shared<eng::Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        t->SetPixel32(x, y, {uint8_t(x * 4), uint8_t(y * 4), salt, uint8_t(255 - x - y)});
    return t;
  };
  rig.colourStart = picture(64, 1);
  rig.maskStart = picture(64, 2);
  const PixelVector colour = rig.colourStart->GetPixels32(), mask = rig.maskStart->GetPixels32();
  rig.Build(64);
  EXPECT_NE(rig.farbanje->teksturaFarbe, rig.colourStart);
  EXPECT_EQ(rig.farbanje->teksturaFarbe->GetPixels32(), colour);
  EXPECT_EQ(rig.farbanje->teksturaSljokice->GetPixels32(), mask);
  ExpectUploaded();
  rig.farbanje->bojaCetkice = kRed;
  rig.farbanje->FarbamoCeloJaje();
  ExpectUploaded();
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kRed; }), 0);
  EXPECT_EQ(rig.colourStart->GetPixels32(), colour);
  EXPECT_EQ(rig.maskStart->GetPixels32(), mask);

  rig.maskStart = picture(32, 3);
  LogCapture log;
  rig.Build(64);
  EXPECT_EQ(rig.farbanje->teksturaFarbe->GetPixels32(), colour);
  ASSERT_EQ(rig.farbanje->teksturaSljokice->width(), 64);
  EXPECT_EQ(rig.farbanje->teksturaSljokice->GetPixels32(), PixelVector(64 * 64, kClear));
  EXPECT_GT(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(FillTest, WholeEggDyeFillsBothTexturesAndUndoBringsTheEggBack) {
  struct Case { Color32 dye; bool glitter; } cases[] = {
      {{0, 0, 200, 128}, true},   // the dye keeps its own alpha
      {{90, 180, 20, 255}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glitter ? "glitter dye" : "plain dye");
    rig.Build(128);
    ASSERT_TRUE(rig.UndoHidden());
    Farbanje::isGlitter = c.glitter;
    rig.farbanje->bojaCetkice = c.dye;
    rig.farbanje->FarbamoCeloJaje();
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [&](int, int) { return c.dye; }), 0);
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, [&](int, int) { return c.glitter ? kWhite : kClear; }),
              0);
    ExpectUploaded();
    EXPECT_TRUE(rig.UndoShown());
    ExpectUndoRestoresTheStart();
    ExpectUndoRestoresTheStart();  // a second undo gives the same state again
    eng::World::Get().Reset();
  }
}

TEST_F(FillTest, StencilBandFillCoversTheRowsUnderTheOpenBand) {
  // 103/2048 and 101/2048 put the band start at exactly 972.5 and 973.5: halves go to the even row.
  struct Case { float offset; int scale; int first, end; } cases[] = {
      {1.0f, 1, 0, 128},     {1.0f, 2, 0, 64},      {0.05f, 1, 973, 1024}, {0.5f, 2, 512, 576},
      {103.0f / 2048, 1, 972, 1024}, {101.0f / 2048, 1, 974, 1024}, {0.0f, 1, 1024, 1024},
      {-0.01f, 1, 0, 0},     {1.01f, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " scale " << c.scale);
    rig.Build(1024, Color32{255, 0, 0, 255});  // the stencil's holes do not matter to the band fill
    Farbanje::scaleTex = c.scale;
    Farbanje::isGlitter = true;
    rig.stencil->offSet = eng::Vector2(0.3f, c.offset);
    rig.farbanje->FarbamoCeoStencil();
    auto inBand = [&](int y) { return y >= c.first && y < c.end; };
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [&](int, int y) { return inBand(y) ? kRed : kBase; }), 0);
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, [&](int, int y) { return inBand(y) ? kWhite : kClear; }),
              0);
    ExpectUploaded();
    EXPECT_TRUE(rig.UndoShown()) << "the snapshots are taken even when nothing is filled";
    ExpectUndoRestoresTheStart();
    eng::World::Get().Reset();
  }
}

// Sticker pixel (bx, by) of the stencil's first copy: opaque blue left, half-transparent blue in
// the middle, transparent right.
Color32 StickerPixel(int bx, int) {
  if (bx < 32) return Color32{0, 0, 250, 255};
  if (bx < 64) return Color32{0, 0, 250, 51};
  return Color32{0, 0, 0, 0};
}

Color32 Over(Color32 h, Color32 b) {
  if (b.a == 255) return b;
  const float w = b.a / 255.0f;
  auto ch = [w](int x, int y) { return static_cast<uint8_t>(static_cast<int>(x + (y - x) * w)); };
  return Color32{ch(h.r, b.r), ch(h.g, b.g), ch(h.b, b.b), 255};
}

TEST_F(FillTest, StickerLayingCompositesEveryCopyAndClearsTheirGlitter) {
  // The stencil at offset (0.25, 0.25) shows its picture square 0 .. 2s - 1 on egg pixels
  // (768 + bx, 768 + by); the copies follow every W / copies columns, wrapping at the seam.
  struct Case { int scale, slider, copies, spacing; } cases[] = {{1, 8, 8, 128}, {1, 3, 3, 341}, {2, 3, 6, 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", slider " << c.slider);
    rig.Build(1024, Color32{255, 0, 0, 255});
    PaintHost::stickerCount = [&] { return c.slider; };
    Farbanje::scaleTex = c.scale;
    const int s = 64 / c.scale;
    rig.stencil->sizeBrush = s;
    for (int by = 0; by < 2 * s; ++by)
      for (int bx = 0; bx < 2 * s; ++bx) rig.stencil->arrayFarbe.SetColor(bx, by, StickerPixel(bx, by));
    rig.stencil->offSet = eng::Vector2(0.25f, 0.25f);
    rig.farbanje->arrayFarbeMaskaSljokice.SetAllColors(kWhite);  // glitter everywhere before
    rig.farbanje->bojaCetkice = kBase;  // the egg's own colour: sticker laying skips nothing for it

    // Which sticker pixel lands on egg pixel (x, y), if any.
    auto source = [&](int x, int y, int& bx, int& by) {
      by = y - 768;
      if (by < 0 || by >= 2 * s) return false;
      for (int k = 0; k < c.copies; ++k) {
        bx = ((x - 768 - c.spacing * k) % 1024 + 1024) % 1024;
        if (bx < 2 * s) return true;
      }
      return false;
    };
    auto once = [&](int x, int y) {
      int bx, by;
      return source(x, y, bx, by) && StickerPixel(bx, by).a ? Over(kBase, StickerPixel(bx, by)) : kBase;
    };
    auto glitter = [&](int x, int y) {
      int bx, by;
      return source(x, y, bx, by) && StickerPixel(bx, by).a ? kClear : kWhite;
    };
    rig.farbanje->FarbamoCeoStencilSticker();
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, once), 0);
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, glitter), 0);
    ExpectUploaded();
    EXPECT_TRUE(rig.UndoShown());

    // Laid again at the same place, half-transparent pixels blend a second time.
    rig.farbanje->FarbamoCeoStencilSticker();
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe,
                         [&](int x, int y) {
                           int bx, by;
                           return source(x, y, bx, by) && StickerPixel(bx, by).a
                                      ? Over(Over(kBase, StickerPixel(bx, by)), StickerPixel(bx, by))
                                      : kBase;
                         }),
              0);
    // Undo takes back the second laying only; the first is still a step to undo.
    rig.farbanje->Undo();
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, once), 0);
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, glitter), 0);
    EXPECT_TRUE(rig.UndoShown());
    ExpectUndoRestoresTheStart();
    PaintHost::stickerCount = nullptr;
    eng::World::Get().Reset();
  }
}

eng::GameObject* SegmentButton(const char* parent, const char* name) {
  return eng::GameObject::Create(name, eng::GameObject::Create(parent));
}

TEST_F(FillTest, NumberedBandsAndStripesTakeOneRandomColour) {
  struct Case { const char* parent; const char* name; bool rows; int lo, hi; } cases[] = {
      {"Horizontal", "3", true, 384, 512},   {"Horizontal", "0", true, 0, 128},
      {"Horizontal", "7", true, 896, 1024},  {"Vertical", "3", false, 192, 256},
      {"Vertical", "0", false, 0, 64},       {"Buttons", "7", false, 448, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parent << "/" << c.name);
    rig.Build(1024);
    Farbanje::isGlitter = true;
    rig.farbanje->SelectHorizontalSegment(SegmentButton(c.parent, c.name));
    const Color32 colour = c.rows ? rig.Pixel(5, c.lo) : rig.Pixel(c.lo, 5);
    EXPECT_NE(colour, kBase);
    EXPECT_EQ(colour.a, 255);
    // a stripe comes with the stripe half a turn away (512 columns further)
    auto inside = [&](int x, int y) {
      return c.rows ? (y >= c.lo && y < c.hi) : ((x >= c.lo && x < c.hi) || (x >= c.lo + 512 && x < c.hi + 512));
    };
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [&](int x, int y) { return inside(x, y) ? colour : kBase; }), 0);
    EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, [](int, int) { return kClear; }), 0) << "no glitter";
    EXPECT_EQ(rig.farbanje->teksturaFarbe->GetPixels32(), *rig.farbanje->arrayFarbe.GetArray());
    EXPECT_TRUE(rig.UndoShown());
    eng::World::Get().Reset();
  }
}

// A replayed journey fixes the app's chance: the same seed gives the band the same colour.
TEST_F(FillTest, ABandsColourFollowsTheSeededChance) {
  Color32 picked[2];
  for (Color32& colour : picked) {
    rig.Build(256);
    eng::Chance::Seed(7);
    rig.farbanje->SelectHorizontalSegment(SegmentButton("Horizontal", "1"));
    colour = rig.Pixel(5, 40);
    eng::World::Get().Reset();
  }
  eng::Chance::Unforeseeable();
  EXPECT_NE(picked[0], kBase);
  EXPECT_EQ(picked[0], picked[1]);
}

TEST_F(FillTest, SegmentButtonsThatAreNoBandNumber) {
  rig.Build(256);
  LogCapture log;
  rig.farbanje->SelectHorizontalSegment(SegmentButton("Horizontal", "x3"));
  rig.farbanje->SelectHorizontalSegment(SegmentButton("Horizontal", ""));
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kBase; }), 0);
  EXPECT_TRUE(rig.UndoHidden()) << "no number: no snapshot";
  EXPECT_EQ(rig.farbanje->history().UndoSteps(), 0);

  rig.farbanje->SelectHorizontalSegment(SegmentButton("Horizontal", "8"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Index 8 veci od faktora 8"));
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kBase; }), 0);
  EXPECT_TRUE(rig.UndoShown()) << "a number of 8 or more still takes the colour snapshot";
}

TEST_F(FillTest, UndoAfterASegmentTakesBackTheBandAndLeavesTheDyesGlitter) {
  rig.Build(256);
  // First step: a glitter dye (both textures). Second: a band (the colour texture only).
  Farbanje::isGlitter = true;
  rig.farbanje->bojaCetkice = kRed;
  rig.farbanje->FarbamoCeloJaje();
  rig.farbanje->SelectHorizontalSegment(SegmentButton("Horizontal", "2"));
  ASSERT_NE(rig.Pixel(0, 64), kRed);
  rig.farbanje->Undo();
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kRed; }), 0) << "the band is gone";
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, [](int, int) { return kWhite; }), 0)
      << "the band did not touch the glitter: it stays as the dye left it";
  EXPECT_TRUE(rig.UndoShown()) << "the dye is still a step to undo";
  rig.farbanje->Undo();
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kBase; }), 0);
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, [](int, int) { return kClear; }), 0);
  EXPECT_TRUE(rig.UndoHidden());
}

TEST_F(FillTest, ASegmentAsTheFirstStepUndoesOnlyTheColour) {
  rig.Build(256);
  rig.farbanje->arrayFarbeMaskaSljokice.SetAllColors(kWhite);
  rig.farbanje->SelectHorizontalSegment(SegmentButton("Vertical", "1"));
  rig.farbanje->Undo();
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kBase; }), 0);
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbeMaskaSljokice, [](int, int) { return kWhite; }), 0)
      << "no glitter snapshot yet: the mask is left alone";
}

TEST_F(FillTest, UndoBeforeAnySnapshotChangesNothing) {
  rig.Build(64);
  rig.farbanje->EnablePaint(true);
  rig.app->EnableBtnUndo(true);
  rig.farbanje->Undo();
  EXPECT_EQ(Mismatches(rig.farbanje->arrayFarbe, [](int, int) { return kBase; }), 0);
  EXPECT_TRUE(rig.UndoHidden());
}

}  // namespace
