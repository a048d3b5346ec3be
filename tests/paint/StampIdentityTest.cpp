// The fast stamp blend against the pixel-by-pixel reference: random strokes in every mode, over
// mottled stencils and targets, near the seam, the top and bottom rows and outside the buffers,
// with copies far apart and overlapping. Pixels, glitter, dirty keys, results and log lines agree.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "paint/DirtyPixelSet.h"
#include "paint/StampBlendReference.h"
#include "platform/log/Log.h"

using eng::Color32;

namespace {

// One random set-up: a target with its glitter mask, a brush, a stencil and a stroke.
struct World {
  int W = 0, H = 0;
  PixelArray target, glitter, brush, picture;
  StencilLookup lookup;
  std::vector<MyPoint> points;
  StampRequest req;
  StampContext ctx;
};

// A colour from a few values, so that equal colours (the skip test) and the special alphas
// (0, 255) and red 255 (closed) come up often.
Color32 Pick(std::mt19937& rnd, Color32 brush) {
  static const uint8_t vals[] = {0, 1, 17, 128, 200, 254, 255};
  auto v = [&] { return vals[rnd() % 7]; };
  if (rnd() % 5 == 0) return Color32{brush.r, brush.g, brush.b, v()};
  return Color32{v(), v(), v(), v()};
}

// calm: most pixels take the usual path (an open stencil pixel, a set brush pixel, a target
// pixel without the paint colour), so long runs alternate with the odd exception.
PixelArray Random(std::mt19937& rnd, int n, int rows, Color32 brush, Color32 calm = {}, bool useCalm = false) {
  PixelArray a;
  auto v = std::make_shared<PixelVector>(size_t(n) * rows);
  for (auto& p : *v) p = useCalm && rnd() % 12 != 0 ? calm : Pick(rnd, brush);
  a.SetArray(n, v);
  return a;
}

World Make(std::mt19937& rnd, FarbanjeMode mode, bool parametric) {
  World w;
  const int sizes[] = {16, 32, 64, 100};
  w.W = w.H = sizes[rnd() % 4];
  const int s = 1 + int(rnd() % 12);
  const Color32 brushColour = Pick(rnd, Color32{200, 0, 0, 255});
  const bool calm = rnd() % 2 == 0;
  const Color32 otherColour{uint8_t(brushColour.r ^ 1), brushColour.g, brushColour.b, 255};
  w.target = Random(rnd, w.W, w.H, brushColour, otherColour, calm);
  w.glitter = Random(rnd, w.W, w.H, brushColour);
  // a brush a little larger or smaller than 2s + 1 now and then, to read past its rows
  const int bn = 2 * s + 1 - (rnd() % 6 == 0 ? 2 : 0);
  w.brush = Random(rnd, bn, bn, brushColour, Color32{9, 9, 9, 255}, calm);
  // a stencil picture that is sometimes smaller than the egg (out-of-range lookups)
  const int sn = rnd() % 6 == 0 ? w.W / 2 : w.W;
  w.picture = Random(rnd, sn, sn, brushColour, Color32{254, 0, 0, 0}, calm);
  w.lookup.picture = &w.picture;
  w.lookup.width = w.W;
  w.lookup.shiftX = int(rnd() % (2 * w.W)) - (rnd() % 8 == 0 ? w.W : 0);
  w.lookup.shiftY = int(rnd() % w.W);
  const int n = 1 + int(rnd() % 6);
  for (int i = 0; i < n; ++i) {
    int x = int(rnd() % (3 * w.W)) - w.W;   // mostly inside, sometimes beyond the seam either way
    int y = int(rnd() % (w.H + 2 * s)) - s;  // including rows below 0 and above the top
    if (rnd() % 4 == 0) x = int(rnd() % w.W);
    w.points.emplace_back(x, y);
  }
  const int repeats[] = {1, 2, 3, 4, 8, 8, 16, 40};
  w.req = StampRequest{w.points, n - int(rnd() % 2), mode, &w.target, s, brushColour, &w.brush, parametric,
                       rnd() % 5 == 0 ? nullptr : &w.glitter, repeats[rnd() % 8]};
  w.ctx = StampContext{MyPoint(w.W, w.H), 1 + int(rnd() % 2), rnd() % 2 == 0, rnd() % 7 == 0 ? nullptr : &w.lookup};
  return w;
}

std::vector<std::string> Lines(const eng::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& e : log.entries()) out.push_back(std::to_string(int(e.level)) + " " + e.text);
  return out;
}

TEST(StampIdentity, FastBlendMatchesTheReferenceOnRandomStrokes) {
  struct Mode { FarbanjeMode mode; bool parametric; } modes[] = {
      {FarbanjeMode::BrushColor, true},        {FarbanjeMode::BrushColor, false},
      {FarbanjeMode::PatternOnStencil, false}, {FarbanjeMode::PatternOnTex, false},
      {FarbanjeMode::StickerOnStencil, false}, {FarbanjeMode::StickerOnTex, false},
      {FarbanjeMode::StickerOnTex, true},
  };
  eng::Log::SetStderrEnabled(false);
  std::mt19937 rnd(20240601);
  int differences = 0;
  for (const Mode& m : modes)
    for (int round = 0; round < 300 && differences == 0; ++round) {
      World a = Make(rnd, m.mode, m.parametric);
      World b = a;  // deep copies of every buffer, then re-pointed
      for (World* w : {&a, &b}) {
        w->target.SetArray(w->W, std::make_shared<PixelVector>(*w->target.GetArray()));
        w->glitter.SetArray(w->W, std::make_shared<PixelVector>(*w->glitter.GetArray()));
        w->lookup.picture = &w->picture;
        w->req.arrayOfPozicije = w->points;
        w->req.tempArrayFarbe = &w->target;
        w->req.arrayBrush = &w->brush;
        if (w->req.tempArraySljokice) w->req.tempArraySljokice = &w->glitter;
        if (w->ctx.stencil) w->ctx.stencil = &w->lookup;
      }
      DirtyPixelSet da, db;
      da.EnsureSize(a.W, a.H);
      db.EnsureSize(b.W, b.H);
      const bool useDirty = rnd() % 4 != 0;
      bool ra, rb;
      std::vector<std::string> la, lb;
      {
        eng::LogCapture log;
        ra = StampBlend(a.req, a.ctx, useDirty ? &da : nullptr);
        la = Lines(log);
      }
      {
        eng::LogCapture log;
        rb = StampBlendReference(b.req, b.ctx, useDirty ? &db : nullptr);
        lb = Lines(log);
      }
      SCOPED_TRACE(testing::Message() << "mode " << int(m.mode) << (m.parametric ? " parametric" : "") << ", round "
                                      << round << ", W " << a.W << ", s " << a.req.sizeBrush << ", copies "
                                      << a.ctx.scaleTex * a.req.numOfRepeat);
      EXPECT_EQ(ra, rb);
      EXPECT_TRUE(*a.target.GetArray() == *b.target.GetArray()) << "target pixels";
      EXPECT_TRUE(*a.glitter.GetArray() == *b.glitter.GetArray()) << "glitter pixels";
      EXPECT_EQ(da.Keys(), db.Keys());
      EXPECT_EQ(la, lb) << "log lines";
      differences += ::testing::Test::HasFailure();
    }
  eng::Log::SetStderrEnabled(true);
}

// The benchmark's case exactly: the default brush, 8 and 16 copies, an open stencil on 1024^2.
TEST(StampIdentity, OpenStencilStampOnTheFullTexture) {
  for (int scale : {1, 2}) {
    PixelArray brush;
    brush.SetArray(41, std::make_shared<PixelVector>(41 * 41, Color32{200, 0, 0, 0}));
    for (int y = 0; y < 41; ++y)
      for (int x = 0; x < 41; ++x)
        if ((x - 20) * (x - 20) + (y - 20) * (y - 20) <= 391) brush.SetColor(x, y, Color32{200, 0, 0, 255});
    PixelArray picture;
    picture.SetArray(1024, std::make_shared<PixelVector>(1024 * 1024, Color32{0, 0, 0, 0}));
    StencilLookup lookup{&picture, 1024, 0, 0};
    PixelArray ta, tb, ga, gb;
    for (PixelArray* t : {&ta, &tb}) t->SetArray(1024, std::make_shared<PixelVector>(1024 * 1024, Color32{10, 20, 30, 255}));
    for (PixelArray* g : {&ga, &gb}) g->SetArray(1024, std::make_shared<PixelVector>(1024 * 1024));
    const MyPoint pts[] = {MyPoint(300, 500), MyPoint(5, 1010), MyPoint(1020, 3), MyPoint(302, 501)};
    StampContext ctx{MyPoint(1024, 1024), scale, true, &lookup};
    StampRequest r{pts, 4, FarbanjeMode::BrushColor, &ta, 20, Color32{200, 0, 0, 255}, &brush, true, &ga, 8};
    StampRequest q = r;
    q.tempArrayFarbe = &tb;
    q.tempArraySljokice = &gb;
    DirtyPixelSet d;
    d.EnsureSize(1024, 1024);
    EXPECT_TRUE(StampBlend(r, ctx, &d));
    EXPECT_TRUE(StampBlendReference(q, ctx, &d));
    EXPECT_TRUE(*ta.GetArray() == *tb.GetArray()) << scale;
    EXPECT_TRUE(*ga.GetArray() == *gb.GetArray()) << scale;
  }
}

}  // namespace
