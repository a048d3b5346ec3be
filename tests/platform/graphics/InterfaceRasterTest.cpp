// Interface triangles composed in memory: which pixels a triangle draws (shared edges once,
// centres on an edge by the rule), the linear filter at a picture's edges, the blend, the
// scissor. The comparison with the GL drawing of whole frames is in the window backend's tests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/graphics/InterfaceRaster.h"

namespace {
using namespace eng;

void Quad(std::vector<InterfaceVertex>& out, float x0, float y0, float x1, float y1, Color c, float u0 = 0,
          float u1 = 1) {
  const InterfaceVertex k[4] = {{x0, y0, u0, 0, c.r, c.g, c.b, c.a},
                                {x0, y1, u0, 1, c.r, c.g, c.b, c.a},
                                {x1, y1, u1, 1, c.r, c.g, c.b, c.a},
                                {x1, y0, u1, 0, c.r, c.g, c.b, c.a}};
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(k[i]);
}

// The box of pixels that differ from the clear colour, and whether they are all alike.
struct Drawn {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
  bool uniform = true;
};
Drawn Find(const InterfaceRaster& r, Color32 clear) {
  Drawn d;
  Color32 first{};
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      const Color32 c = r.At(x, y);
      if (c == clear) continue;
      if (d.count++ == 0) first = c;
      d.uniform = d.uniform && c == first;
      d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y), d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
    }
  return d;
}

TEST(InterfaceRaster, TrianglesDrawEachPixelWhoseCentreTheyCoverOnce) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    RasterBox scissor;
    int px0, py0, px1, py1;  // pixels drawn, inclusive; px1 < px0: none
  } cases[] = {
      // A square's diagonal runs through pixel centres: both triangles meet there, once.
      {"whole pixels", 10, 10, 30, 30, {0, 0, 64, 64}, 10, 10, 29, 29},
      // A centre on the left or top edge is drawn, on the right or bottom one not.
      {"half pixels", 10.5f, 20.5f, 20.5f, 30.5f, {0, 0, 64, 64}, 10, 21, 19, 30},
      {"thinner than a pixel between centres", 5.6f, 5, 6.4f, 9, {0, 0, 64, 64}, 1, 1, 0, 0},
      {"cut by the scissor", 10, 10, 30, 30, {15, 0, 64, 20}, 15, 10, 29, 19},
      {"past the picture's sides", -10, -5, 70, 3, {0, 0, 64, 64}, 0, 0, 63, 2},
      {"from millions of pixels away", -5e6f, -5, 70, 3, {0, 0, 64, 64}, 0, 0, 63, 2},
      {"not a number", std::nanf(""), 0, 70, 3, {0, 0, 64, 64}, 1, 1, 0, 0},
  };
  const Color32 clear{51, 102, 153, 255};
  for (const Case& c : cases) {
    InterfaceRaster r;
    r.Begin(64, 64);
    r.Clear({0, 0, 64, 64}, Color(clear));
    std::vector<InterfaceVertex> v;
    Quad(v, c.x0, c.y0, c.x1, c.y1, {1, 1, 1, 0.5f});
    r.Triangles(v.data(), v.size(), {}, false, c.scissor);
    const Drawn d = Find(r, clear);
    if (c.px1 < c.px0) {
      EXPECT_EQ(d.count, 0) << c.what;
      continue;
    }
    EXPECT_EQ(d.count, (c.px1 - c.px0 + 1) * (c.py1 - c.py0 + 1)) << c.what;
    EXPECT_TRUE(d.uniform) << c.what;  // none blended twice
    EXPECT_EQ(d.x0, c.px0) << c.what;
    EXPECT_EQ(d.y0, c.py0) << c.what;
    EXPECT_EQ(d.x1, c.px1) << c.what;
    EXPECT_EQ(d.y1, c.py1) << c.what;
  }
}

TEST(InterfaceRaster, PicturesFilterLinearlyToTheirEdgesAndBlendOverWhatIsThere) {
  // Black and white texels stretched over 100 pixels: each end keeps its own colour (clamped,
  // never the far side's), and the grey rises steadily between.
  const Color32 texels[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
  InterfaceRaster r;
  r.Begin(100, 4);
  std::vector<InterfaceVertex> v;
  Quad(v, 0, 0, 100, 4, {1, 1, 1, 1});
  r.Triangles(v.data(), v.size(), {texels, nullptr, 2, 1}, true, {0, 0, 100, 4});
  EXPECT_EQ(r.At(0, 1).r, 0);
  EXPECT_EQ(r.At(99, 1).r, 255);
  EXPECT_NEAR(r.At(50, 1).r, 128, 3);
  for (int x = 1; x < 100; ++x) EXPECT_GE(r.At(x, 1).r, r.At(x - 1, 1).r) << x;
  EXPECT_EQ(r.At(50, 1).a, 255);

  // Red at half strength over blue; glyph coverage as alpha; an opaque picture replaces.
  struct Case {
    const char* what;
    const Color32* rgba;
    const uint8_t* coverage;
    Color tint;
    bool opaque;
    Color32 want;
  };
  const Color32 red{255, 0, 0, 255}, seeThrough{0, 255, 0, 64};
  const uint8_t half = 128;
  const Case cases[] = {
      {"tinted", &red, nullptr, {1, 1, 1, 0.5f}, false, {128, 0, 127, 255}},
      {"glyph", nullptr, &half, {1, 1, 0, 1}, false, {128, 128, 127, 255}},
      {"plain", nullptr, nullptr, {0, 0, 0, 0.25f}, false, {0, 0, 191, 255}},
      {"opaque", &seeThrough, nullptr, {1, 1, 1, 1}, true, {0, 255, 0, 64}},
  };
  for (const Case& c : cases) {
    InterfaceRaster b;
    b.Begin(8, 8);
    b.Clear({0, 0, 8, 8}, {0, 0, 1, 1});
    std::vector<InterfaceVertex> q;
    Quad(q, 0, 0, 8, 8, c.tint);
    b.Triangles(q.data(), q.size(), {c.rgba, c.coverage, 1, 1}, c.opaque, {0, 0, 8, 8});
    const Color32 got = b.At(4, 4);
    EXPECT_NEAR(got.r, c.want.r, 1) << c.what;
    EXPECT_NEAR(got.g, c.want.g, 1) << c.what;
    EXPECT_NEAR(got.b, c.want.b, 1) << c.what;
    EXPECT_EQ(got.a, c.want.a) << c.what;
  }
}

}  // namespace
