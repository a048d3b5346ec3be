// Cost of one block of the sound device's callback (1024 stereo frames) with N sounds playing:
// the sound thread pays it some 43 times a second, with nothing playing too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/ChannelMixer.h"

using namespace eng;

static void BM_MixBlock(benchmark::State& state) {
  const int playing = static_cast<int>(state.range(0));
  ChannelMixer mixer(32);
  std::vector<int16_t> tone(44100 * 2);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(12000 * std::sin(i * 0.03));
  for (int i = 0; i < playing; ++i) mixer.Play({tone.data(), tone.size()}, true, 0.7f);
  std::vector<int16_t> out(1024 * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_MixBlock)->Arg(0)->Arg(1)->Arg(4)->Arg(32);
