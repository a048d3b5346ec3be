// Speed of the picture services the save and share paths use: PNG encode and decode of a
// 1024 x 1024 RGBA texture at several zlib levels, and the thumbnail shrink 1080² → 270².
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/graphics/ImageResize.h"
#include "platform/graphics/Png.h"
#include "platform/graphics/Texture2D.h"

using namespace eng;

namespace {
// Something like a painted egg texture: smooth bands of colour with a few sharp strokes, so the
// compressor sees what it will see in use (neither noise nor a flat fill).
Texture2D PaintedTexture(int size) {
  Texture2D t(size, size);
  Color32* p = t.data();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float band = 0.5f + 0.5f * std::sin(y * 0.02f);
      bool stroke = ((x / 37 + y / 53) % 7) == 0;
      p[y * size + x] = stroke ? Color32(250, 240, 20, 255)
                               : Color32(uint8_t(200 * band), uint8_t(80 + 60 * band), uint8_t(120), 255);
    }
  return t;
}
}  // namespace

static void BM_PngEncode1024(benchmark::State& state) {
  Texture2D t = PaintedTexture(1024);
  size_t bytes = 0;
  for (auto _ : state) {
    auto png = t.EncodeToPNG(static_cast<int>(state.range(0)));
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PngEncode1024)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

static void BM_PngDecode1024(benchmark::State& state) {
  auto png = PaintedTexture(1024).EncodeToPNG(static_cast<int>(state.range(0)));
  Texture2D t(1024, 1024);
  for (auto _ : state) {
    bool ok = t.LoadImage(png);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_PngDecode1024)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

static void BM_ResizeThumbnail(benchmark::State& state) {
  Texture2D src = PaintedTexture(1080);
  for (auto _ : state) {
    Texture2D t = src;
    ImageResize::Bilinear(t, 270, 270);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_ResizeThumbnail)->Unit(benchmark::kMillisecond);
