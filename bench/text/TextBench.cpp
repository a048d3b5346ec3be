// Cost of laying out the app's texts with the real fonts: a caption that must shrink to fit its
// pill (best fit searches sizes), the privacy text wrapped at the card's width, and a wrapped
// Arabic question (turned into reading order and back per line). Glyph quads included.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/ArabicShaper.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

using namespace eng;

namespace {

struct Layout {
  FontLibrary fonts;
  GlyphAtlas atlas{2048};
  TextLayout layout{fonts, atlas};
};

void BM_CaptionShrinksToItsPill(benchmark::State& state) {
  Layout l;
  TextStyle style;
  style.pixelSize = 46;
  style.minPixelSize = 28;
  style.bestFit = true;
  style.wrap = true;
  for (auto _ : state) benchmark::DoNotOptimize(l.layout.Layout("ENREGISTRER", style, {0, 0, 250, 80}));
}
BENCHMARK(BM_CaptionShrinksToItsPill)->Unit(benchmark::kMicrosecond);

void BM_PrivacyTextWrapped(benchmark::State& state) {
  Layout l;
  std::string body;
  for (int i = 0; i < 30; ++i) body += "The eggs you decorate and their pictures are stored only on this device. ";
  TextStyle style;
  style.pixelSize = 34;
  style.wrap = true;
  for (auto _ : state) benchmark::DoNotOptimize(l.layout.Arrange(body, style, {840, 1e9f}));
}
BENCHMARK(BM_PrivacyTextWrapped)->Unit(benchmark::kMicrosecond);

void BM_ArabicQuestionWrapped(benchmark::State& state) {
  Layout l;
  const std::string shaped = ArabicShaper::Shape("هل تريد إزالة كل الزينة والبدء من جديد ببيضة بيضاء؟");
  TextStyle style;
  style.pixelSize = 40;
  style.wrap = true;
  style.bestFit = true;
  style.minPixelSize = 24;
  for (auto _ : state) benchmark::DoNotOptimize(l.layout.Layout(shaped, style, {0, 0, 600, 200}));
}
BENCHMARK(BM_ArabicQuestionWrapped)->Unit(benchmark::kMicrosecond);

}  // namespace
