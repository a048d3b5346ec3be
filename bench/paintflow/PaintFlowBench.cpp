// Speed of painting by pointer on a 1024 x 1024 egg: the whole per-frame handling of one drag
// sample (facade refresh, hit test on the egg's collider, stroke points, stamps and both
// uploads), and rebuilding the pattern stencil at both scales. Reported as medians.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "input/Input.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Collider.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"

namespace {

constexpr int kTex = 1024;

eng::TexturePtr Filled(int size, eng::Color32 c) {
  auto t = std::make_shared<eng::Texture2D>(size, size);
  t->SetPixels32(std::vector<eng::Color32>(static_cast<size_t>(size) * size, c));
  return t;
}

// The egg as a 5 x 5 quad on layer 8 under an orthographic camera on a 540 x 960 screen; the
// stencil built from an opaque 128-pixel pattern (rows 0 .. 127 open).
struct Scene {
  Farbanje* farbanje = nullptr;
  StencilController* stencil = nullptr;

  explicit Scene(eng::SpritePtr pattern) {
    eng::Log::SetStderrEnabled(false);
    eng::Screen::Set(540, 960, 160);
    ::Input::ResetState();
    GlobalVariables::isFirstSceneLoaded = true;
    GlobalVariables::clickedOnGUI = false;
    auto& w = eng::World::Get();
    w.Reset();
    w.BeginBuild();
    auto* camera = eng::GameObject::Create("Main Camera");
    camera->transform().localPosition = {0, 0, 10};
    auto* cam = camera->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    auto* holder = eng::GameObject::Create("EggHolder");
    auto* egg = eng::GameObject::Create("Egg", holder);
    egg->layer = 8;
    egg->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshGen::Quad(5, 5);
    egg->AddComponent<eng::MeshRenderer>()->sharedMaterial = std::make_shared<eng::Material>("Egg");
    egg->AddComponent<eng::MeshCollider>();
    holder->AddComponent<Egg>();
    farbanje = eng::GameObject::Create("Farbanje")->AddComponent<Farbanje>();
    farbanje->kamera = cam;
    farbanje->teksturaFarbeStart = Filled(kTex, {255, 255, 255, 255});
    farbanje->teksturaSljokiceStart = Filled(kTex, {0, 0, 0, 0});
    farbanje->testSprite = pattern;
    farbanje->isPaintEnabled = true;
    auto* st = eng::GameObject::Create("Stencil");
    eng::GameObject::Create("Egg", st)->AddComponent<eng::MeshRenderer>()->sharedMaterial =
        std::make_shared<eng::Material>("Stencil");
    stencil = st->AddComponent<StencilController>();
    stencil->emptyTex = Filled(kTex, {255, 0, 0, 255});
    stencil->bojaCetkice = {1, 2, 3, 255};
    eng::GameObject::Create("Aplikacija")->AddComponent<Aplikacija>();
    w.EndBuild();
    w.Frame(0.5f);  // start-up, and the stencil's delayed first build
    w.Frame(0.5f);
  }
  ~Scene() { eng::World::Get().Reset(); }

  static eng::SpritePtr Opaque() {
    auto t = Filled(128, {255, 255, 255, 255});
    return eng::Sprite::Create(t, eng::Rect{0, 0, 128, 128});
  }
};

// Screen point over egg pixel (x, y): the quad spans screen x 30 .. 510, y 240 .. 720.
eng::Vector3 ScreenOf(float x, float y) { return {30 + (x + 0.5f) / kTex * 480, 240 + (y + 0.5f) / kTex * 480, 0}; }

void BM_DragSample(benchmark::State& state) {
  Scene scene(Scene::Opaque());
  Farbanje& f = *scene.farbanje;
  const eng::Color32 colours[2] = {{200, 30, 40, 255}, {30, 200, 40, 255}};
  eng::Input::Apply({eng::InputEvent::Kind::PointerDown, ScreenOf(100, 60), 0, {}});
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
    eng::Input::Apply({eng::InputEvent::Kind::PointerMove, ScreenOf(x, 60), 0, {}});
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
  Scene scene(Scene::Opaque());
  Farbanje::scaleTex = static_cast<int>(state.range(0));
  for (auto _ : state) scene.farbanje->RefreshPattern();
  Farbanje::scaleTex = 1;
  benchmark::DoNotOptimize(scene.stencil->arrayFarbe.GetColor(10, 10));
}
BENCHMARK(BM_RefreshPattern)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
