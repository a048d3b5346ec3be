// Speed of the painting engine: single stamps, the recorded stroke (tests/support) with its
// uploads, the dirty-pixel set against the plain text-keyed map, the whole-egg dye, sticker
// laying, undo and redo with the memory twenty recorded strokes hold, and the pattern outline
// (1024 x 1024).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/GlobalVariables.h"
#include "paint/Farbanje.h"
#include "paint/StampBlendReference.h"
#include "paint/StencilController.h"
#include "paint/StencilGuide.h"
#include "paint/TextKeyedDirtySet.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "tests/support/DecoratingScene.h"
#include "tests/support/RecordedStroke.h"

using eng::Color32;

namespace {

constexpr int kSize = 1024;
const Color32 kBase{10, 20, 30, 255};
const Color32 kRed{200, 0, 0, 255};

eng::TexturePtr Solid(Color32 c) {
  auto t = std::make_shared<eng::Texture2D>(kSize, kSize);
  t->SetPixels32(PixelVector(size_t(kSize) * kSize, c));
  return t;
}

// The shared decorating scene in kBase with a kRed brush, after its first frame, its stencil
// picture set to one pixel everywhere.
struct Scene {
  Farbanje* f = nullptr;
  StencilController* st = nullptr;
  explicit Scene(Color32 stencilPixel) {
    eng::Log::SetStderrEnabled(false);
    auto& w = eng::World::Get();
    w.Reset();
    w.BeginBuild();
    eggtest::DecoratingOptions options;
    options.colourStart = Solid(kBase);
    options.brush = kRed;
    eggtest::BuildDecoratingScene(options);
    w.EndBuild();
    w.Frame(1.0f / 60);
    const eggtest::DecoratingScene parts = eggtest::DecoratingScene::Find();
    f = parts.farbanje;
    st = parts.stencil;
    st->arrayFarbe.SetArray(kSize, std::make_shared<PixelVector>(size_t(kSize) * kSize, stencilPixel));
  }
  bool Stamp(const MyPoint* pts, int n) {
    return f->NamestiListuBojaZaTexturu(std::span<const MyPoint>(pts, n), n, FarbanjeMode::BrushColor, f->arrayFarbe,
                                        f->poludimenzija, f->bojaCetkice, f->arrayCetkice, true,
                                        &f->arrayFarbeMaskaSljokice, 8);
  }
};

// Alternates two colours so that no stamp is skipped for having the paint colour already.
void Flip(Scene& s, int i) { s.f->bojaCetkice = (i & 1) ? kRed : Color32{0, 200, 0, 255}; }

// Arguments: scale (1: 8 copies, 2: 16) and brush half-size (10, 20, 40: the three sizes).
void BM_Stamp_Open(benchmark::State& state) {
  Scene s({0, 0, 0, 0});
  Farbanje::scaleTex = static_cast<int>(state.range(0));
  s.f->SetBrushSize(static_cast<int>(state.range(1)));
  const MyPoint p[1] = {MyPoint(300, 500)};
  int i = 0;
  for (auto _ : state) {
    Flip(s, i++);
    benchmark::DoNotOptimize(s.Stamp(p, 1));
  }
  Farbanje::scaleTex = 1;
  state.SetLabel(std::string(state.range(0) == 1 ? "8 copies" : "16 copies") + ", half-size " +
                 std::to_string(state.range(1)));
}
BENCHMARK(BM_Stamp_Open)->ArgsProduct({{1, 2}, {10, 20, 40}});

// The same open-stencil stamp (8 copies) through the pixel-by-pixel reference, for the ratio.
void BM_Stamp_Open_Reference(benchmark::State& state) {
  Scene s({0, 0, 0, 0});
  const MyPoint p[1] = {MyPoint(300, 500)};
  StencilLookup lookup = s.st->Lookup();
  StampContext ctx{s.f->dimenzijeFarbe, 1, false, &lookup};
  StampRequest r{p, 1, FarbanjeMode::BrushColor, &s.f->arrayFarbe, 20, kRed, &s.f->arrayCetkice, true,
                 &s.f->arrayFarbeMaskaSljokice, 8};
  int i = 0;
  for (auto _ : state) {
    r.colorBrush = (i++ & 1) ? kRed : Color32{0, 200, 0, 255};
    benchmark::DoNotOptimize(StampBlendReference(r, ctx, &*s.f->dicPixelDirty));
  }
}
BENCHMARK(BM_Stamp_Open_Reference);

// Half-open stencil: each iteration empties the set first (a stencil change), as both forms must.
template <class Dirty>
void HalfOpenStamp(benchmark::State& state, Dirty& dirty) {
  Scene s({0, 255, 0, 128});
  const MyPoint p[1] = {MyPoint(300, 500)};
  StencilLookup lookup = s.st->Lookup();
  StampContext ctx{s.f->dimenzijeFarbe, 1, false, &lookup};
  StampRequest r{p, 1, FarbanjeMode::BrushColor, &s.f->arrayFarbe, 20, kRed, &s.f->arrayCetkice, true,
                 &s.f->arrayFarbeMaskaSljokice, 8};
  dirty.EnsureSize(kSize, kSize);
  int i = 0;
  for (auto _ : state) {
    r.colorBrush = (i++ & 1) ? kRed : Color32{0, 200, 0, 255};
    dirty.Clear();
    benchmark::DoNotOptimize(StampBlend(r, ctx, &dirty));
  }
}
void BM_Stamp_HalfOpen(benchmark::State& state) {
  DirtyPixelSet d;
  HalfOpenStamp(state, d);
}
void BM_Stamp_HalfOpen_TextKeyedMap(benchmark::State& state) {
  TextKeyedDirtySet d;
  HalfOpenStamp(state, d);
}
BENCHMARK(BM_Stamp_HalfOpen);
BENCHMARK(BM_Stamp_HalfOpen_TextKeyedMap);

// The set alone: one stamp's worth of keys (1225 pixels x 8 copies), checked, added and emptied.
template <class Dirty>
void DirtySetRound(benchmark::State& state) {
  Dirty d;
  d.EnsureSize(kSize, kSize);
  for (auto _ : state) {
    for (int j = -20; j < 20; ++j)
      for (int c = -20; c < 20; ++c) {
        if (c * c + j * j > 391) continue;
        const int px = 300 + c, py = 500 + j;
        if (d.Contains(px, py)) continue;
        for (int k = 0; k < 8; ++k) d.Add((px + 128 * k) % kSize, py);
      }
    benchmark::DoNotOptimize(d.Count());
    d.Clear();
  }
}
BENCHMARK(DirtySetRound<DirtyPixelSet>)->Name("DirtySet/bitplane");
BENCHMARK(DirtySetRound<TextKeyedDirtySet>)->Name("DirtySet/text_keyed_map");

// The recorded stroke as the engine stamps it, press to release, with the uploads of every
// sample, at each brush half-size; per_sample is the time of one frame's sample. The goal: well
// inside a frame at 60 Hz (under 2 ms a sample) at the largest size.
void BM_RecordedStroke(benchmark::State& state) {
  Scene s({0, 0, 0, 0});
  s.f->SetBrushSize(static_cast<int>(state.range(0)));
  const eggtest::RecordedStroke& stroke = eggtest::CommittedStrokeOrExit();
  int i = 0;
  for (auto _ : state) {
    Flip(s, i++);
    eggtest::StampRecordedStroke(*s.f, stroke);
  }
  const double samples = static_cast<double>(stroke.samples.size());
  state.counters["samples"] = samples;
  state.counters["per_sample"] =
      benchmark::Counter(samples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordedStroke)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_WholeEggDye(benchmark::State& state) {
  Scene s({0, 0, 0, 0});
  int i = 0;
  for (auto _ : state) {
    Flip(s, i++);
    s.f->FarbamoCeloJaje();
  }
}
BENCHMARK(BM_WholeEggDye)->Unit(benchmark::kMicrosecond);

// Sticker laying: a 128 x 128 half-transparent sticker from the stencil picture, 8 copies.
void BM_StickerLaying8(benchmark::State& state) {
  Scene s({0, 0, 0, 0});
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) s.st->arrayFarbe.SetColor(x, y, Color32{250, 200, 0, uint8_t((x + y) % 256)});
  s.st->sizeBrush = 64;
  for (auto _ : state) s.f->FarbamoCeoStencilSticker();
}
BENCHMARK(BM_StickerLaying8)->Unit(benchmark::kMicrosecond);

// The recorded stroke, moved up or down the egg by a different number of rows each time (kept
// within the texture), in alternating colours.
void OrdinaryStroke(Scene& s, int i) {
  const eggtest::RecordedStroke& stroke = eggtest::CommittedStrokeOrExit();
  int lowest = kSize, highest = 0;
  for (const eggtest::StrokeSample& sample : stroke.samples)
    if (sample.texel) lowest = std::min(lowest, sample.texel->y), highest = std::max(highest, sample.texel->y);
  const int room = std::max(1, kSize - 80 - (highest - lowest));
  Flip(s, i);
  eggtest::StampRecordedStroke(*s.f, eggtest::ShiftedUp(stroke, 40 + (i * 37) % room - lowest));
}

// Undo of a whole-egg dye (every row of both textures), then its redo, per iteration.
void BM_Undo_WholeEgg(benchmark::State& state) {
  Scene s({0, 0, 0, 0});
  s.f->FarbamoCeloJaje();
  for (auto _ : state) {
    s.f->Undo();
    s.f->Redo();
  }
  state.counters["history_MB"] = static_cast<double>(s.f->history().Bytes()) / (1 << 20);
}
BENCHMARK(BM_Undo_WholeEgg)->Unit(benchmark::kMicrosecond);

// Twenty recorded strokes in the history: the memory they hold, and the time of one undo (with
// the redo that puts the step back, so every iteration undoes the same stroke).
void BM_Undo_OrdinaryStroke(benchmark::State& state) {
  Scene s({0, 0, 0, 0});
  for (int i = 0; i < UndoHistory::kMaxSteps; ++i) OrdinaryStroke(s, i);
  const double mb = static_cast<double>(s.f->history().Bytes()) / (1 << 20);
  for (auto _ : state) {
    s.f->Undo();
    s.f->Redo();
  }
  state.counters["steps"] = s.f->history().UndoSteps();
  state.counters["history_MB"] = mb;
}
BENCHMARK(BM_Undo_OrdinaryStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

// The pattern's outline on the stencil surface, made whenever a pattern is chosen (and 0.3 s
// after the decorating scene opens): a 1024 x 1024 picture with eight rows of round holes.
void BM_PatternOutline(benchmark::State& state) {
  PixelVector pixels(size_t(kSize) * kSize, Color32{255, 255, 255, 255});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int dx = x % 128 - 64, dy = y % 128 - 64;
      if (dx * dx + dy * dy < 40 * 40) pixels[size_t(y) * kSize + x] = Color32{0, 0, 0, 0};
    }
  PixelArray picture;
  picture.SetArray(kSize, std::make_shared<PixelVector>(std::move(pixels)));
  PixelVector out;
  for (auto _ : state) {
    stencil_guide::PatternOutline(picture, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PatternOutline)->Unit(benchmark::kMillisecond);
