// Cost of composing interface pictures in memory, as a start's first frame does while the GL
// driver builds its shading: a full-window backdrop drawn as it stands (opaque) and scaled down
// from a larger sheet (blended), and a line of glyphs, at 540 x 960 and 1080 x 1920.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics/InterfaceRaster.h"

using namespace eng;

namespace {
std::vector<Color32> Picture(int w, int h) {
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                             static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(128 + (x & 127))};
  return px;
}

// Two triangles over the box, uv over the texture's box.
void Quad(std::vector<InterfaceVertex>& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
          float v1) {
  const InterfaceVertex c[4] = {{x0, y0, u0, v0, 1, 1, 1, 1},
                                {x0, y1, u0, v1, 1, 1, 1, 1},
                                {x1, y1, u1, v1, 1, 1, 1, 1},
                                {x1, y0, u1, v0, 1, 1, 1, 1}};
  for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(c[k]);
}

void BM_ComposeBackdrop(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
  const bool scaled = state.range(1) != 0;
  const int tw = scaled ? 2048 : w, th = scaled ? 1246 : h;
  const std::vector<Color32> px = Picture(tw, th);
  const InterfaceTexels texels{px.data(), nullptr, tw, th};
  std::vector<InterfaceVertex> quad;
  Quad(quad, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0, 1, 1);
  InterfaceRaster raster;
  raster.Begin(w, h);
  for (auto _ : state) {
    raster.Triangles(quad.data(), quad.size(), texels, !scaled, {0, 0, w, h});
    benchmark::DoNotOptimize(raster.pixels());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w) * h);
}
BENCHMARK(BM_ComposeBackdrop)->Args({540, 0})->Args({540, 1})->Args({1080, 0})->Args({1080, 1});

void BM_ComposeGlyphs(benchmark::State& state) {
  const int size = 1024;
  std::vector<uint8_t> atlas(static_cast<size_t>(size) * size);
  for (size_t i = 0; i < atlas.size(); ++i) atlas[i] = static_cast<uint8_t>(i * 7);
  const InterfaceTexels texels{nullptr, atlas.data(), size, size};
  // Forty glyphs of 24 x 32 pixels in a row.
  std::vector<InterfaceVertex> quads;
  for (int i = 0; i < 40; ++i) {
    const float x = 10.0f + i * 26.0f, u = i * 24.0f / size;
    Quad(quads, x, 100, x + 24, 132, u, 0, u + 24.0f / size, 32.0f / size);
  }
  InterfaceRaster raster;
  raster.Begin(1080, 1920);
  for (auto _ : state) {
    raster.Triangles(quads.data(), quads.size(), texels, false, {0, 0, 1080, 1920});
    benchmark::DoNotOptimize(raster.pixels());
  }
  state.SetItemsProcessed(state.iterations() * 40 * 24 * 32);
}
BENCHMARK(BM_ComposeGlyphs);
}  // namespace
