// Speed of painting by pointer on a 1024 x 1024 egg: the whole per-frame handling of one drag
// sample (facade refresh, hit test on the egg's collider, stroke points, stamps and both
// uploads), of the recorded stroke, and rebuilding the pattern stencil at both scales. Reported
// as medians.
#include <benchmark/benchmark.h>

#include "core/GlobalVariables.h"
#include "input/Input.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "tests/support/DecoratingScene.h"
#include "tests/support/RecordedStroke.h"

namespace {

// The shared decorating scene on a 540 x 960 screen; the stencil built from an opaque 128-pixel
// pattern (rows 0 .. 127 open).
struct Scene {
  Farbanje* farbanje = nullptr;
  StencilController* stencil = nullptr;

  Scene() {
    eng::Log::SetStderrEnabled(false);
    eng::Screen::Set(eggtest::kDecoratingScreenW, eggtest::kDecoratingScreenH, 160);
    ::Input::ResetState();
    GlobalVariables::isFirstSceneLoaded = true;
    GlobalVariables::clickedOnGUI = false;
    auto& w = eng::World::Get();
    w.Reset();
    w.BeginBuild();
    eggtest::BuildDecoratingScene();
    w.EndBuild();
    w.Frame(0.5f);  // start-up, and the stencil's delayed first build
    w.Frame(0.5f);
    const eggtest::DecoratingScene parts = eggtest::DecoratingScene::Find();
    farbanje = parts.farbanje;
    stencil = parts.stencil;
  }
  ~Scene() { eng::World::Get().Reset(); }
};

using eggtest::ScreenOfTexel;

void BM_DragSample(benchmark::State& state) {
  Scene scene;
  Farbanje& f = *scene.farbanje;
  const eng::Color32 colours[2] = {{200, 30, 40, 255}, {30, 200, 40, 255}};
  eng::Input::Apply({eng::InputEvent::Kind::PointerDown, ScreenOfTexel(100, 60), 0, {}});
  ::Input::Refresh();
  f.LateUpdate();
  // Samples go back and forth along row 60, 24 texture pixels (about 11 screen pixels) apart:
  // ten stamps of eight copies each, in a colour the pixels do not have yet.
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Input::BeginFrame();
    f.SetBrushColor(colours[i & 1]);
    const float x = (i & 1) ? 124.0f : 100.0f;
    eng::Input::Apply({eng::InputEvent::Kind::PointerMove, ScreenOfTexel(x, 60), 0, {}});
    ++i;
    state.ResumeTiming();
    ::Input::Refresh();
    f.LateUpdate();
  }
  // 1 when the last sample really painted (its colour lies between the two sample points).
  state.counters["painted"] = i > 0 && f.arrayFarbe.GetColor(112, 60) == colours[(i - 1) & 1];
}
BENCHMARK(BM_DragSample)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RefreshPattern(benchmark::State& state) {
  Scene scene;
  Farbanje::scaleTex = static_cast<int>(state.range(0));
  for (auto _ : state) scene.farbanje->RefreshPattern();
  Farbanje::scaleTex = 1;
  benchmark::DoNotOptimize(scene.stencil->arrayFarbe.GetColor(10, 10));
}
BENCHMARK(BM_RefreshPattern)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The recorded stroke (tests/support) through the whole per-frame handling, press to release:
// each sample through the input facade into the touch handler, over the same texels of this
// scene's egg; per_sample is one frame's share.
void BM_RecordedStroke(benchmark::State& state) {
  Scene scene;
  Farbanje& f = *scene.farbanje;
  f.SetFreePaint();
  const eggtest::RecordedStroke& stroke = eggtest::CommittedStrokeOrExit();
  const eng::Color32 colours[2] = {{200, 30, 40, 255}, {30, 200, 40, 255}};
  int i = 0;
  for (auto _ : state) {
    f.SetBrushColor(colours[i++ & 1]);
    for (const eggtest::StrokeSample& sample : stroke.samples) {
      eng::Input::BeginFrame();
      eng::Input::Apply(eggtest::OnDecoratingEggEvent(sample));
      ::Input::Refresh();
      f.LateUpdate();
    }
  }
  const double samples = static_cast<double>(stroke.samples.size());
  state.counters["samples"] = samples;
  state.counters["per_sample"] =
      benchmark::Counter(samples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordedStroke)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
