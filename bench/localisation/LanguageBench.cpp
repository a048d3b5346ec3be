// What a language switch costs: reading a shipped language file into the table, with and
// without the Arabic reshaping, and shaping one sentence.
#include <benchmark/benchmark.h>

#include "localisation/LanguageManager.h"
#include "platform/text/ArabicShaper.h"

namespace {

void RefreshTexts(benchmark::State& state, const char* code) {
  LanguageManager::ResetToDefaults();
  LanguageManager::chosenLanguage = code;
  for (auto _ : state) benchmark::DoNotOptimize(LanguageManager::RefreshTexts());
  LanguageManager::ResetToDefaults();
}
BENCHMARK_CAPTURE(RefreshTexts, english, "_eng")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RefreshTexts, arabic, "_ar")->Unit(benchmark::kMicrosecond);

void ShapeSentence(benchmark::State& state) {
  const std::string sentence = "\u0647\u0644 \u062A\u0631\u064A\u062F \u062D\u0630\u0641 \u0647\u0630\u0647 "
                               "\u0627\u0644\u0628\u064A\u0636\u0629 12 Egg?";
  for (auto _ : state) benchmark::DoNotOptimize(eng::ArabicShaper::Shape(sentence));
}
BENCHMARK(ShapeSentence)->Unit(benchmark::kMicrosecond);

}  // namespace
