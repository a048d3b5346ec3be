// Cost of the interface per frame with a long list: the layout pass, a press raycast and the
// draw list over a canvas with 500 buttons in a scrolled row.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

using namespace eng;

namespace {

// Handles to the parts of a built interface that a benchmark may want to drive. The objects belong
// to the world, so these plain pointers hold only until the next World::Reset.
struct Scene {
  EventSystem* events = nullptr;
  HorizontalLayoutGroup* row = nullptr;
};

// Starts from an empty world, so each benchmark measures only its own canvas. At the sizes set
// here, 500 items span 500 * 180 + 499 * 20 = 99980 units inside a view 1000 wide, so nearly the
// whole row lies outside the mask.
Scene Build(int items) {
  World::Get().Reset();
  Screen::Set(1080, 1920, 320);
  Scene s;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  s.events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* view = GameObject::Create("Mask", canvas);
  auto* vrt = view->AddComponent<RectTransform>();
  vrt->sizeDelta = {1000, 300};
  view->AddComponent<Image>();
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Scroll", view);
  auto* crt = content->AddComponent<RectTransform>();
  // Pinned to the view's left edge and stretched over its height; with the pivot on the left, the
  // width the fitter gives it grows to the right.
  crt->SetAnchors({0, 0}, {0, 1});
  crt->pivot = {0, 0.5f};
  crt->sizeDelta = {0, 0};
  s.row = content->AddComponent<HorizontalLayoutGroup>();
  s.row->spacing = 20;
  content->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
  scroll->content = crt;
  for (int i = 0; i < items; ++i) {
    GameObject* b = GameObject::Create("Item" + std::to_string(i), content);
    b->AddComponent<RectTransform>()->sizeDelta = {180, 300};
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    GameObject* label = GameObject::Create("Text", b);
    label->AddComponent<RectTransform>()->Stretch();
    label->AddComponent<Text>()->text = "x" + std::to_string(i);
  }
  // Settles sizes and positions once, since the raycast and draw list benchmarks run no layout of
  // their own.
  ui::RunLayoutPass();
  return s;
}

// Build has already laid the tree out, so this times repeated passes over an unchanged tree, not
// the first one.
void BM_LayoutPass(benchmark::State& state) {
  Build(static_cast<int>(state.range(0)));
  for (auto _ : state) ui::RunLayoutPass();
  World::Get().Reset();
}
BENCHMARK(BM_LayoutPass)->Arg(500);

void BM_RaycastTop(benchmark::State& state) {
  Scene s = Build(static_cast<int>(state.range(0)));
  // The point is the centre of the 1080 x 1920 screen that Build sets.
  for (auto _ : state) benchmark::DoNotOptimize(s.events->RaycastTop({540, 960}));
  World::Get().Reset();
}
BENCHMARK(BM_RaycastTop)->Arg(500);

void BM_BuildDrawList(benchmark::State& state) {
  Build(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ui::BuildDrawList().commands.size());
  World::Get().Reset();
}
BENCHMARK(BM_BuildDrawList)->Arg(500);

// A whole frame with a tap: input, event routing (two raycasts), layout and the draw list.
void BM_FrameWithTap(benchmark::State& state) {
  Build(static_cast<int>(state.range(0)));
  // Registered after Build, which begins by resetting the world.
  World::Get().AddSystem(FramePhase::Input, [] { Input::BeginFrame(); });
  World::Get().AddSystem(FramePhase::Render, [] { benchmark::DoNotOptimize(ui::BuildDrawList().commands.size()); });
  for (auto _ : state) {
    // Press and release are both queued ahead of the frame, so one iteration carries a complete
    // tap.
    Input::Queue({InputEvent::Kind::PointerDown, {540, 960}, 0, KeyCode::None});
    Input::Queue({InputEvent::Kind::PointerUp, {540, 960}, 0, KeyCode::None});
    // The fixed step keeps simulated time independent of how fast the benchmark runs.
    World::Get().Frame(1.0f / 60);
  }
  World::Get().Reset();
}
BENCHMARK(BM_FrameWithTap)->Arg(500);

}  // namespace
